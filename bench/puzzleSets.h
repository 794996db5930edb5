#pragma once

#include <cstdlib>
#include <string>

// Where the benchmarks find a public puzzle set by file name: in the folder named by the
// environment variable NP_PUZZLE_SETS (the whole sets), else in the tests' copy in tests/data.
inline std::string puzzleSetPath(const std::string& fileName)
{
    const char* folder = std::getenv("NP_PUZZLE_SETS");
    return (folder && *folder ? std::string(folder) : std::string(NP_TEST_PUZZLE_DIR)) + "/" + fileName;
}
