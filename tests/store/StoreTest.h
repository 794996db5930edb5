#pragma once

#include <gtest/gtest.h>

#include "TestDatabase.h"
#include "store/DatabaseExtra.h"

// A game database in a fresh writable directory, holding a few questions of every kind:
//   puzzles:   1 beginner, 2 beginner, 3 basic, 4 expert (the only one), none for advanced
//   questions: 1, 2, 3, 7 beginner (7 points at a missing puzzle), 4 basic,
//              5 beginner_c, 6 basic_c
//   results:   1 cleared in 100 s, 2 started at 30 s, 5 cleared with no time; 6 started
//   inputs:    2, 5, 6 (6 with no checks)
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DatabaseExtra::setPlaces(directory.path(), "");
        path = DatabaseExtra::getDbPath();
        createGameDatabase(path);
        sql("INSERT INTO questions_data VALUES"
            " (1, 'beginner', '" +
            puzzleText('1') + "', '" + puzzleText('2') +
            "'),"
            " (2, 'beginner', '" +
            puzzleText('3') + "', '" + puzzleText('4') +
            "'),"
            " (3, 'basic', '" +
            puzzleText('5') + "', '" + puzzleText('6') +
            "'),"
            " (4, 'expert', '" +
            puzzleText('7') + "', '" + puzzleText('8') +
            "');"
            "INSERT INTO questions VALUES (1, 'beginner', 1), (2, 'beginner', 2),"
            " (3, 'beginner', 1), (4, 'basic', 3), (5, 'beginner_c', 2), (6, 'basic_c', 3),"
            " (7, 'beginner', 99);"
            "INSERT INTO question_results VALUES (1, 100, 2), (2, 30, 1), (5, NULL, 2), (6, 5, 1);"
            "INSERT INTO question_inputs VALUES (2, '{\"2\":1}', '[]', '{}', 0),"
            " (5, '{\"5\":1}', '[]', '{}', 0), (6, '{\"6\":1}', '[[]]', NULL, 1);");
    }

    std::vector<std::string> sql(const std::string& statement) { return sqlRows(path, statement); }

    TemporaryDirectory directory;
    std::string path;
};
