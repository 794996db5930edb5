#pragma once

#include <string>
#include <vector>

#include "store/record/ColumnDefinition.h"

// The game database's tables, written once. Everything that makes a game database (the
// puzzle generator, the test fixtures, the benchmarks) makes it from these statements.

// "id INTEGER PRIMARY KEY, type TEXT NOT NULL, ...": a column list as a table definition
// writes it.
std::string columnDefinitionsText(const ColumnDefinitions& columns);

// "id, type, ...": the columns' names, for a statement's column list.
std::string columnNamesText(const ColumnDefinitions& columns);

// "?, ?, ?": one bound value for each of `count` columns.
std::string placeholdersText(size_t count);

// The game's tables by name with their columns, in the order of the statements below.
struct GameTable {
    std::string name;
    ColumnDefinitions columns;
};
const std::vector<GameTable>& gameTables();

// "CREATE TABLE questions (...)", or "CREATE TABLE schema.questions (...)" in an attached schema.
std::string createTableStatement(const GameTable& table, const std::string& schema = "");

// "CREATE TABLE questions (...)" and the same for "questions_data", "question_inputs" and
// "question_results", in that order and without a closing semicolon: the very texts the shipped
// file holds, made from the tables' own column lists.
const std::vector<std::string>& gameTableStatements();

// The same statements as one script, each ended by a semicolon.
std::string gameSchemaScript();
