#include "store/gameSchema.h"

#include "store/TableQuestionInputs.h"
#include "store/TableQuestionResults.h"
#include "store/TableQuestions.h"
#include "store/TableQuestionsData.h"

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

const std::vector<GameTable>& gameTables()
{
    static const std::vector<GameTable> tables = {
        {TableQuestions::table(), TableQuestions::field()},
        {TableQuestionsData::table(), TableQuestionsData::field()},
        {TableQuestionInputs::table(), TableQuestionInputs::field()},
        {TableQuestionResults::table(), TableQuestionResults::field()},
    };
    return tables;
}

std::string createTableStatement(const GameTable& table, const std::string& schema)
{
    const std::string name = schema.empty() ? table.name : schema + "." + table.name;
    return "CREATE TABLE " + name + " (" + columnDefinitionsText(table.columns) + ")";
}

const std::vector<std::string>& gameTableStatements()
{
    static const std::vector<std::string> statements = [] {
        std::vector<std::string> made;
        for (const GameTable& table : gameTables()) {
            made.push_back(createTableStatement(table));
        }
        return made;
    }();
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
