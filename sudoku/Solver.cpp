#include "sudoku/Solver.h"

#include "sudoku/BandBoard.h"
#include "sudoku/Random.h"

#include <array>
#include <span>
#include <utility>

namespace {

class Search {
public:
    Search(BandBoard::Rules rules, int limit, Grid* solution, Random* random)
        : rules_(rules), limit_(limit), solution_(solution), random_(random)
    {
    }

    int run(const Grid& grid)
    {
        BandBoard board(grid);
        descend(board);
        return count_;
    }

    long guesses() const { return guesses_; }

private:
    void descend(BandBoard& board)
    {
        if (!board.propagate(rules_)) {
            return;
        }
        if (board.solved()) {
            record(board);
            return;
        }
        const int mass = board.branchMass(rules_);
        // Where the board has many solutions the search ends sooner when it tries first the
        // digit with most places in the mass's row and box: placing it takes the most from them,
        // so the rules carry it furthest. (A board with one solution is searched whole either way.)
        const int first = random_ ? 0 : board.mostSeenCandidate(mass, rules_);
        std::array<int, 9> digits{first};
        int options = first ? 1 : 0;
        for (unsigned left = board.candidatesAt(mass); left; left &= left - 1) {
            if (const int digit = __builtin_ctz(left) + 1; digit != first) {
                digits[options++] = digit;
            }
        }
        if (random_) {
            random_->shuffle(std::span(digits.data(), options));
        }
        for (int i = 0; i + 1 < options && count_ < limit_; ++i) {
            ++guesses_;
            BandBoard next = board;
            next.place(mass, digits[i]);
            descend(next);
        }
        // The last choice needs no copy: this board is not looked at again.
        if (count_ < limit_) {
            board.place(mass, digits[options - 1]);
            descend(board);
        }
    }

    void record(const BandBoard& board)
    {
        if (++count_ == 1 && solution_) {
            *solution_ = board.toGrid();
        }
    }

    const BandBoard::Rules rules_;
    const int limit_;
    Grid* const solution_;
    Random* const random_;
    int count_ = 0;
    long guesses_ = 0;
};

// How many of the nine digits the grid holds.
int digitsGiven(const Grid& grid)
{
    unsigned digits = 0;
    for (int mass = 0; mass < 81; ++mass) {
        digits |= 1u << grid.at(mass);
    }
    return __builtin_popcount(digits >> 1);
}

}  // namespace

int Solver::countSolutions(const Grid& grid, int limit, Grid* solution, long* guesses, BandBoard::Rules rules)
{
    if (limit <= 0) {
        return 0;
    }
    // Two digits that no given holds can trade places in a solution, which makes another one:
    // such a board has none or more than one, and "is it unique?" ends at the first.
    const bool twins = limit == 2 && digitsGiven(grid) <= 7;
    Search search(rules, twins ? 1 : limit, solution, nullptr);
    const int count = search.run(grid);
    if (guesses) {
        *guesses = search.guesses();
    }
    return twins ? 2 * count : count;
}

bool Solver::solveRandomly(const Grid& grid, Random& random, Grid& solution, BandBoard::Rules rules)
{
    return Search(rules, 1, &solution, &random).run(grid) == 1;
}
