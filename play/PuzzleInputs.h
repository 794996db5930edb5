#pragma once

#include <picojson.h>

#include <string>
#include <vector>

// The question, its answer and what the player has entered in each blank mass: the inputs
// object, one member {"memo":[...],"number":"..."} per blank mass, keyed by the mass index.
// Pure rules of play; the board view is told about changes by the play screen.
class PuzzleInputs {
public:
    // Keeps a question only when it is 81 digits and an answer only when it is 81 digits 1..9;
    // anything else counts as absent (no mass can be played, or the board is judged by the rules).
    void setQuestion(const std::string& question, const std::string& answer);
    const std::string& getQuestion() const { return question; }
    const std::string& getAnswer() const { return answer; }

    picojson::object& getInputs() { return inputs; }
    const picojson::object& getInputs() const { return inputs; }
    void setInputs(picojson::object restored) { inputs = std::move(restored); }
    std::string inputsText() const;

    // Fresh members for every blank mass.
    void createData();
    // Brings restored inputs back to the shape the rules rely on: usable parts of each member are
    // kept, unusable ones count as absent, members of given masses or unknown keys are dropped.
    void repairInputs();

    bool isInputEnableMass(int mass) const;
    int getNumberFromMass(int mass) const;
    int countBlankMass() const;
    const std::string& getNumberText(int mass) const;
    const picojson::array& getMemo(int mass) const;

    // The peers (in the order given) that are blank and hold memo digit `number`.
    std::vector<int> getExistsCrossMemoNumberMassIds(const std::vector<int>& peers, int number) const;

    // One input: the first mass takes the number rule (or the memo rule when `memo`), every
    // further mass is a peer whose memo loses or gains `number`; 0 erases.
    void saveInputNumber(const std::vector<int>& masses, bool memo, int number);
    void saveInputNumber(int mass, bool memo);
    // Replaces the "memo" (when `memo`) or the "number" member of a mass, as undo and redo do.
    void saveInputNumber(int mass, bool memo, const picojson::value& value);

    // Every blank mass holds the answer's digit (without an answer: the full board obeys the rules).
    bool isClear() const;

private:
    picojson::object& memberOf(int mass);
    const picojson::object& memberOf(int mass) const;
    bool isSolvedByRules() const;

    std::string question;
    std::string answer;
    picojson::object inputs;
};
