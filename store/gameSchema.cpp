#include "store/gameSchema.h"

#include "store/TableQuestionInputs.h"
#include "store/TableQuestionResults.h"
#include "store/TableQuestions.h"
#include "store/TableQuestionsData.h"

namespace {

std::string createStatement(const std::string& table, const ColumnDefinitions& columns)
{
    return "CREATE TABLE " + table + " (" + columnDefinitionsText(columns) + ")";
}

}  // namespace

std::string columnNamesText(const ColumnDefinitions& columns)
{
    std::string names;
    for (const ColumnDefinition& column : columns) {
        names += (names.empty() ? "" : ", ") + column.name;
    }
    return names;
}

std::string placeholdersText(size_t count)
{
    std::string list;
    for (size_t i = 0; i < count; ++i) {
        list += i ? ", ?" : "?";
    }
    return list;
}

std::string columnDefinitionsText(const ColumnDefinitions& columns)
{
    std::string text;
    for (const ColumnDefinition& column : columns) {
        if (!text.empty()) {
            text += ", ";
        }
        text += column.name + (column.type == ColumnType::Text ? " TEXT" : " INTEGER");
        if (column.flags & PrimaryKey) {
            text += " PRIMARY KEY";
        }
        if (column.flags & NotNull) {
            text += " NOT NULL";
        }
    }
    return text;
}

const std::vector<std::string>& gameTableStatements()
{
    static const std::vector<std::string> statements = {
        createStatement(TableQuestions::table(), TableQuestions::field()),
        createStatement(TableQuestionsData::table(), TableQuestionsData::field()),
        createStatement(TableQuestionInputs::table(), TableQuestionInputs::field()),
        createStatement(TableQuestionResults::table(), TableQuestionResults::field()),
    };
    return statements;
}

std::string gameSchemaScript()
{
    std::string script;
    for (const std::string& statement : gameTableStatements()) {
        script += statement + ";";
    }
    return script;
}
