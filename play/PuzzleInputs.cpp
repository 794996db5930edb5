#include "play/PuzzleInputs.h"

#include "board/boardGeometry.h"
#include "play/memoRule.h"
#include "play/playJson.h"

#include <algorithm>

namespace {

constexpr int kMassCount = boardGeometry::kMassCount;

bool isDigitString(const std::string& text, char lowest)
{
    return text.size() == static_cast<size_t>(kMassCount) &&
           std::all_of(text.begin(), text.end(), [lowest](char c) { return c >= lowest && c <= '9'; });
}

picojson::object freshMember()
{
    picojson::object member;
    member["memo"] = picojson::value(picojson::array());
    member["number"] = picojson::value(std::string());
    return member;
}

// The usable part of a restored member: a number that is "" or a digit, memo digits without
// repeats; what is not usable is left out.
picojson::object repairedMember(const picojson::value& restored)
{
    picojson::object member = freshMember();
    if (!restored.is<picojson::object>())
        return member;
    const picojson::object& fields = restored.get<picojson::object>();
    const auto number = fields.find("number");
    if (number != fields.end() && playJson::isNumberValue(number->second))
        member["number"] = number->second;
    const auto memo = fields.find("memo");
    if (memo != fields.end() && memo->second.is<picojson::array>()) {
        picojson::array digits;
        for (const picojson::value& element : memo->second.get<picojson::array>()) {
            if (!element.is<std::string>() || !playJson::isDigitText(element.get<std::string>()))
                continue;
            if (std::find(digits.begin(), digits.end(), element) == digits.end())
                digits.push_back(element);
        }
        member["memo"] = picojson::value(digits);
    }
    return member;
}

const std::string kNoText;
const picojson::array kNoMemo;

}  // namespace

void PuzzleInputs::setQuestion(const std::string& newQuestion, const std::string& newAnswer)
{
    question = isDigitString(newQuestion, '0') ? newQuestion : std::string();
    answer = isDigitString(newAnswer, '1') ? newAnswer : std::string();
}

std::string PuzzleInputs::inputsText() const { return playJson::compactText(picojson::value(inputs)); }

void PuzzleInputs::createData()
{
    for (int mass = 0; mass < kMassCount; ++mass) {
        if (isInputEnableMass(mass))
            inputs[playJson::massKey(mass)] = picojson::value(freshMember());
    }
}

void PuzzleInputs::repairInputs()
{
    picojson::object repaired;
    for (int mass = 0; mass < kMassCount; ++mass) {
        if (!isInputEnableMass(mass))
            continue;
        const std::string key = playJson::massKey(mass);
        const auto found = inputs.find(key);
        repaired[key] = picojson::value(found == inputs.end() ? freshMember() : repairedMember(found->second));
    }
    inputs = std::move(repaired);
}

bool PuzzleInputs::isInputEnableMass(int mass) const
{
    return mass >= 0 && mass < static_cast<int>(question.size()) && question[mass] == '0';
}

int PuzzleInputs::getNumberFromMass(int mass) const
{
    if (mass < 0 || mass >= static_cast<int>(question.size()))
        return 0;
    if (question[mass] != '0')
        return question[mass] - '0';
    const std::string& number = getNumberText(mass);
    return playJson::isDigitText(number) ? number[0] - '0' : 0;
}

int PuzzleInputs::countBlankMass() const
{
    int count = 0;
    for (int mass = 0; mass < kMassCount; ++mass) {
        if (isInputEnableMass(mass) && getNumberText(mass).empty())
            ++count;
    }
    return count;
}

const std::string& PuzzleInputs::getNumberText(int mass) const
{
    const picojson::object& member = memberOf(mass);
    const auto number = member.find("number");
    return number != member.end() && number->second.is<std::string>() ? number->second.get<std::string>() : kNoText;
}

const picojson::array& PuzzleInputs::getMemo(int mass) const
{
    const picojson::object& member = memberOf(mass);
    const auto memo = member.find("memo");
    return memo != member.end() && memo->second.is<picojson::array>() ? memo->second.get<picojson::array>() : kNoMemo;
}

std::vector<int> PuzzleInputs::getExistsCrossMemoNumberMassIds(const std::vector<int>& peers, int number) const
{
    const picojson::value digit(playJson::digitText(number));
    std::vector<int> holders;
    for (int peer : peers) {
        if (!isInputEnableMass(peer))
            continue;
        const picojson::array& memo = getMemo(peer);
        if (std::find(memo.begin(), memo.end(), digit) != memo.end())
            holders.push_back(peer);
    }
    return holders;
}

void PuzzleInputs::saveInputNumber(const std::vector<int>& masses, bool memo, int number)
{
    const std::string digit = playJson::digitText(number);
    for (size_t i = 0; i < masses.size(); ++i) {
        if (!isInputEnableMass(masses[i]))
            continue;
        picojson::object& member = memberOf(masses[i]);
        if (memo || i > 0) {
            member["memo"] = picojson::value(applyMemoRule(getMemo(masses[i]), digit));
        } else {
            member["number"] = picojson::value(digit);
        }
    }
}

void PuzzleInputs::saveInputNumber(int mass, bool memo) { saveInputNumber(std::vector<int>{mass}, memo, 0); }

void PuzzleInputs::saveInputNumber(int mass, bool memo, const picojson::value& value)
{
    if (!isInputEnableMass(mass))
        return;
    memberOf(mass)[memo ? "memo" : "number"] = value;
}

bool PuzzleInputs::isClear() const
{
    if (question.empty())
        return false;
    if (answer.empty())
        return isSolvedByRules();
    for (int mass = 0; mass < kMassCount; ++mass) {
        if (isInputEnableMass(mass) && getNumberText(mass) != answer.substr(mass, 1))
            return false;
    }
    return true;
}

bool PuzzleInputs::isSolvedByRules() const
{
    for (int mass = 0; mass < kMassCount; ++mass) {
        const int number = getNumberFromMass(mass);
        if (number == 0)
            return false;
        for (int peer : boardGeometry::getCrossMassNumber(mass)) {
            if (getNumberFromMass(peer) == number)
                return false;
        }
    }
    return true;
}

picojson::object& PuzzleInputs::memberOf(int mass)
{
    picojson::value& member = inputs[playJson::massKey(mass)];
    if (!member.is<picojson::object>())
        member = picojson::value(freshMember());
    return member.get<picojson::object>();
}

const picojson::object& PuzzleInputs::memberOf(int mass) const
{
    static const picojson::object kNoMember;
    const auto found = inputs.find(playJson::massKey(mass));
    return found != inputs.end() && found->second.is<picojson::object>() ? found->second.get<picojson::object>()
                                                                         : kNoMember;
}
