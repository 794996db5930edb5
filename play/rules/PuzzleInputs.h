#pragma once

#include "play/rules/MemoDigits.h"
#include "sudoku/Grid.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// What the player entered in a blank mass: a number (0 for none) and the memo kept under it.
struct MassInput {
    int number = 0;
    MemoDigits memo;

    bool operator==(const MassInput& other) const = default;
};

// One input per mass, in mass order; only those of blank masses are ever read or written.
using MassInputs = std::array<MassInput, 81>;

// The question, its answer and what the player has entered in each blank mass.
// Pure rules of play; the board view is told about changes by the play screen.
class PuzzleInputs {
public:
    // Keeps a question only when it is 81 digits and an answer only when it is 81 digits 1..9;
    // anything else counts as absent (no mass can be played, or the board is judged by the rules).
    void setQuestion(const std::string& question, const std::string& answer);
    bool hasQuestion() const { return question.has_value(); }
    // The question as the board shows it: 81 digits, "0" for a blank mass; "" when absent.
    std::string questionText() const;

    const MassInputs& getInputs() const { return inputs; }
    void setInputs(const MassInputs& restored) { inputs = restored; }

    bool isInputEnableMass(int mass) const;
    // The given digit, or the number entered in a blank mass; 0 for none.
    int getNumberFromMass(int mass) const;
    int countBlankMass() const;
    // The memo of a blank mass (empty for any other mass).
    const MemoDigits& getMemo(int mass) const;

    // The blank peers of `mass` (row, column, box order) whose memo holds `number`.
    std::vector<int> peersHoldingMemo(int mass, int number) const;

    // One input: the first mass takes the number rule (or the memo rule when `memo`), every
    // further mass is a peer whose memo loses or gains `number`; 0 erases.
    void saveInputNumber(const std::vector<int>& masses, bool memo, int number);
    // Replaces the number or the memo of a blank mass, as undo and redo do.
    void setNumber(int mass, int number);
    void setMemo(int mass, const MemoDigits& memo);

    // Every blank mass holds the answer's digit (without an answer: the full board obeys the rules).
    bool isClear() const;

private:
    bool isSolvedByRules() const;

    std::optional<Grid> question;
    std::optional<Grid> answer;
    MassInputs inputs{};
};
