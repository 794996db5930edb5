#include "web/gameDatabaseCheck.h"

#include "store/databaseHealth.h"

std::string gameDatabaseProblem(const std::string& path)
{
    switch (databaseHealth(path)) {
        case DatabaseHealth::Sound:
            return "";
        case DatabaseHealth::Damaged:
            return "damaged";
        case DatabaseHealth::Foreign:
            return "foreign";
        case DatabaseHealth::Unknown:
            return "unreadable";
    }
    return "unreadable";
}
