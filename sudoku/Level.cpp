#include "sudoku/Level.h"

bool LevelRule::fits(const Grade& grade, int givens) const
{
    return grade.solved && grade.hardest >= easiest && grade.hardest <= hardest && givens >= minGivens &&
           givens <= maxGivens;
}
