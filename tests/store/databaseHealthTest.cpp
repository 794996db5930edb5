#include "store/databaseHealth.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TestDatabase.h"

namespace {

// Each copy is the game's tables with one change; only the game's exact schema is sound.
TEST(DatabaseHealth, OnlyTheGamesExactSchemaIsSound)
{
    struct Case {
        const char* change;
        DatabaseHealth expected;
    };
    const Case cases[] = {
        {"", DatabaseHealth::Sound},
        {"INSERT INTO question_results VALUES (1, 5, 1); ANALYZE", DatabaseHealth::Sound},  // SQLite's own table
        {"CREATE TRIGGER wipe AFTER UPDATE ON question_inputs BEGIN DELETE FROM question_inputs; END",
         DatabaseHealth::Foreign},
        {"CREATE TRIGGER refuse BEFORE INSERT ON question_results BEGIN SELECT RAISE(ABORT, 'no'); END",
         DatabaseHealth::Foreign},
        {"CREATE VIEW progress AS SELECT * FROM question_inputs", DatabaseHealth::Foreign},
        {"CREATE UNIQUE INDEX one_time ON question_results (time)", DatabaseHealth::Foreign},
        {"CREATE TABLE notes (id INTEGER PRIMARY KEY)", DatabaseHealth::Foreign},
        {"ALTER TABLE question_inputs ADD COLUMN padding BLOB", DatabaseHealth::Foreign},
        {"DROP TABLE question_results", DatabaseHealth::Foreign},
        {"DROP TABLE question_results; CREATE TABLE question_results (id INTEGER PRIMARY KEY, time INTEGER,"
         " status INTEGER NOT NULL CHECK (status = 9))",
         DatabaseHealth::Foreign},
        // Written by another tool: case, spaces and quotes change nothing.
        {"DROP TABLE question_results; create table \"question_results\" (  id integer primary key,"
         " time INTEGER, status INTEGER NOT NULL )",
         DatabaseHealth::Sound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        TemporaryDirectory directory;
        const std::string path = directory.path() + "copy.db";
        createGameDatabase(path);
        if (*c.change)
            sqlRows(path, c.change);
        EXPECT_EQ(databaseHealth(path), c.expected);
    }
}

TEST(DatabaseHealth, NoDatabaseIsDamagedAndAMissingFileUnknown)
{
    TemporaryDirectory directory;
    const std::string path = directory.path() + "copy.db";
    EXPECT_EQ(databaseHealth(path), DatabaseHealth::Unknown);
    std::ofstream(path, std::ios::binary) << std::string(8192, '\x5a');
    EXPECT_EQ(databaseHealth(path), DatabaseHealth::Damaged);
}

}  // namespace
