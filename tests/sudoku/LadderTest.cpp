#include "sudoku/Grader.h"
#include "sudoku/Technique.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ReadmeRung {
    std::string price;
    std::string name;
};

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// The rows of the ladder's table in sudoku/README.md: "| 1.0 | full house | ... |".
std::vector<ReadmeRung> readmeLadder()
{
    std::ifstream readme(std::string(NP_TEST_DATA_DIR) + "/../sudoku/README.md");
    std::vector<ReadmeRung> rungs;
    bool inTable = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with("| price | rung |")) {
            inTable = true;
        } else if (inTable && !line.starts_with("|")) {
            break;
        } else if (inTable && !line.starts_with("|---")) {
            std::istringstream cells(line.substr(1));
            ReadmeRung rung;
            std::getline(cells, rung.price, '|');
            std::getline(cells, rung.name, '|');
            rungs.push_back({trimmed(rung.price), trimmed(rung.name)});
        }
    }
    return rungs;
}

}  // namespace

TEST(Ladder, ReadmeTableIsTheGradersLadder)
{
    const auto rungs = readmeLadder();
    ASSERT_EQ(rungs.size(), static_cast<std::size_t>(kTechniqueCount)) << "one README row for each rung";
    for (int rung = 0; rung < kTechniqueCount; ++rung) {
        const auto technique = static_cast<Technique>(rung);
        EXPECT_EQ(rungs[rung].name, techniqueName(technique)) << "rung " << rung;
        EXPECT_EQ(rungs[rung].price, ratingText(techniquePrice(technique))) << techniqueName(technique);
    }
}
