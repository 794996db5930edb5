/*
 * Turns the inputs, the move history and the check states into compact JSON text and back. The
 * writers append directly to a string, while the readers parse the whole text through parseAs and
 * then pick out members one at a time. A reader fails only when the text does not parse to the
 * expected object or array; below that level, unusable parts are dropped or read as empty.
 * isWholeInputs uses the same key and digit helpers but strictly, so a caller can tell a complete
 * text from one that was merely readable.
 */
#include "play/rules/playJson.h"

#include <picojson.h>

#include <algorithm>
#include <stdexcept>

namespace playJson {
namespace {

constexpr int kMassCount = static_cast<int>(std::tuple_size_v<MassInputs>);

// "1".."9" for 1..9, "" for 0.
std::string digitText(int digit) { return digit > 0 ? std::to_string(digit) : std::string(); }

// 1..9 for the texts "1".."9", 0 for "", -1 for any other value.
int digitOf(const picojson::value& value)
{
    if (!value.is<std::string>())
        return -1;
    const std::string& text = value.get<std::string>();
    if (text.empty())
        return 0;
    return text.size() == 1 && text[0] >= '1' && text[0] <= '9' ? text[0] - '0' : -1;
}

// The mass index of a key, or -1 when the text is no index 0..80 written without leading zeros.
int massFromKey(const std::string& key)
{
    // Refusing "07" keeps one spelling per mass, so two keys cannot name the same one. Two
    // characters at most also keep the sum small: "99" becomes 99 and fails the limit below.
    if (key.empty() || key.size() > 2 || (key.size() == 2 && key[0] == '0'))
        return -1;
    int mass = 0;
    for (char c : key) {
        if (c < '0' || c > '9')
            return -1;
        mass = mass * 10 + (c - '0');
    }
    return mass <= 80 ? mass : -1;
}

// The text's JSON value when it is one of `Kind` (an object or an array).
template <typename Kind>
std::optional<Kind> parseAs(const std::string& text)
{
    picojson::value parsed;
    try {
        // The parser returns its error message, so an empty string means success.
        if (!picojson::parse(parsed, text).empty())
            return std::nullopt;
    } catch (const std::overflow_error&) {
        return std::nullopt;  // a number beyond a double, such as 1e400
    }
    if (!parsed.is<Kind>())
        return std::nullopt;
    // The move is needed because get returns a reference into the local value; without it the
    // whole object or array would be copied.
    return std::move(parsed.get<Kind>());
}

const picojson::value* memberOf(const picojson::object& object, const char* name)
{
    // The pointer leads into the object itself and is good only as long as that object lives
    // unchanged.
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &found->second;
}

// The texts hold only digits, so they are written as they are, with no escapes: a history of
// thousands of steps is written at every move.
void writeDigit(std::string& out, int digit)
{
    out += '"';
    out += digitText(digit);
    out += '"';
}

void writeMemo(std::string& out, const MemoDigits& memo)
{
    out += '[';
    for (int digit : memo.digits()) {
        // A written digit ends in a quote, so the bracket is last only before the first element,
        // which takes no comma.
        if (out.back() != '[')
            out += ',';
        writeDigit(out, digit);
    }
    out += ']';
}

void writeSide(std::string& out, const MassSide& side)
{
    if (const MemoDigits* memo = std::get_if<MemoDigits>(&side)) {
        writeMemo(out, *memo);
    } else {
        writeDigit(out, std::get<int>(side));
    }
}

// The masses in the byte order of their keys ("0", "1", "10", ... "19", "2", "20", ...).
std::vector<int> massesInKeyOrder()
{
    std::vector<int> masses(kMassCount);
    for (int mass = 0; mass < kMassCount; ++mass)
        masses[mass] = mass;
    // Compared as text, "10" comes before "2". That is also the order in which a picojson object,
    // a map keyed by string, lists its members.
    std::sort(masses.begin(), masses.end(), [](int a, int b) { return std::to_string(a) < std::to_string(b); });
    return masses;
}

// The digits of a memo array, in order; -1 for an element that is no digit text.
std::vector<int> memoDigitsOf(const picojson::array& memo)
{
    std::vector<int> digits;
    for (const picojson::value& element : memo) {
        const int digit = digitOf(element);
        // An empty text is a valid number (none) but not a memo digit. A bad element keeps its
        // place as -1, so the comparisons in isWholeMember and readSide see it instead of a
        // shortened list.
        digits.push_back(digit == 0 ? -1 : digit);
    }
    return digits;
}

// {"memo":[...],"number":"..."} and nothing else: a number "" or a digit, memo digits each once.
bool isWholeMember(const picojson::value& stored)
{
    if (!stored.is<picojson::object>())
        return false;
    const picojson::object& member = stored.get<picojson::object>();
    const picojson::value* number = memberOf(member, "number");
    const picojson::value* memo = memberOf(member, "memo");
    // Two members, with both names found, leaves no room for a third. The pointers are tested
    // before they are followed.
    if (member.size() != 2 || !number || !memo || digitOf(*number) < 0 || !memo->is<picojson::array>())
        return false;
    const std::vector<int> digits = memoDigitsOf(memo->get<picojson::array>());
    // The list has to come through MemoDigits unchanged. 3, 1 does; 3, 1, 3 does not, as a memo
    // holds a digit once.
    return MemoDigits(digits).digits() == digits;
}

MassInput readMember(const picojson::value& stored)
{
    MassInput input;
    if (!stored.is<picojson::object>())
        return input;
    const picojson::object& member = stored.get<picojson::object>();
    // Number and memo are read independently: a bad number leaves 0 but the memo is still taken,
    // and the other way round.
    if (const picojson::value* number = memberOf(member, "number"); number && digitOf(*number) >= 0)
        input.number = digitOf(*number);
    if (const picojson::value* memo = memberOf(member, "memo"); memo && memo->is<picojson::array>())
        input.memo = MemoDigits(memoDigitsOf(memo->get<picojson::array>()));
    return input;
}

// A number text, or a memo array of digit texts without repeats.
std::optional<MassSide> readSide(const picojson::value& value)
{
    if (!value.is<picojson::array>()) {
        const int digit = digitOf(value);
        return digit >= 0 ? std::optional<MassSide>(digit) : std::nullopt;
    }
    const std::vector<int> digits = memoDigitsOf(value.get<picojson::array>());
    const MemoDigits memo(digits);
    // Stricter than readMember: a memo that is not whole refuses the side altogether, and
    // readEntry then refuses the entry.
    if (memo.digits() != digits)
        return std::nullopt;
    return memo;
}

std::optional<HistoryEntry> readEntry(const picojson::value& value)
{
    if (!value.is<picojson::object>())
        return std::nullopt;
    const picojson::object& object = value.get<picojson::object>();
    const picojson::value* selectMass = memberOf(object, "selectMass");
    const picojson::value* after = memberOf(object, "newNumber");
    const picojson::value* before = memberOf(object, "oldNumber");
    if (!selectMass || !after || !before || !selectMass->is<std::string>())
        return std::nullopt;
    const int mass = massFromKey(selectMass->get<std::string>());
    std::optional<MassSide> afterSide = readSide(*after);
    std::optional<MassSide> beforeSide = readSide(*before);
    // An entry needs its mass and both sides, since undo uses one side and redo the other.
    if (mass < 0 || !afterSide || !beforeSide)
        return std::nullopt;
    return HistoryEntry{mass, *afterSide, *beforeSide};
}

HistoryStep readStep(const picojson::value& value)
{
    HistoryStep step;
    if (!value.is<picojson::array>())
        return step;
    for (const picojson::value& element : value.get<picojson::array>()) {
        // A bad entry is left out but its step stays, even if empty, so the number of steps
        // matches the stored text.
        if (std::optional<HistoryEntry> entry = readEntry(element))
            step.push_back(*entry);
    }
    return step;
}

CheckState readState(const picojson::object& checks, int digit)
{
    const picojson::value* state = memberOf(checks, digitText(digit).c_str());
    if (!state || !state->is<double>())
        return CheckState::None;
    const double number = state->get<double>();
    // The range is tested before the cast, because converting a double too large for an int is
    // undefined. 2.7 is cut to state 2, while 0.5 and 3 read as none.
    return number >= 1.0 && number < 3.0 ? static_cast<CheckState>(static_cast<int>(number)) : CheckState::None;
}

}  // namespace

std::string inputsText(const PuzzleInputs& puzzle)
{
    // Sorted once and kept, as the order does not depend on the puzzle.
    static const std::vector<int> kKeyOrder = massesInKeyOrder();
    std::string out = "{";
    for (int mass : kKeyOrder) {
        if (!puzzle.isInputEnableMass(mass))
            continue;
        // Given masses are skipped, so the loop position cannot tell the first member; the length
        // can, being 1 while only the brace is there.
        out += out.size() > 1 ? ",\"" : "\"";
        out += std::to_string(mass) + "\":{\"memo\":";
        // Memo goes before number to keep the keys in byte order. Mass 5 with memo 3, 1 and number
        // 4 becomes "5":{"memo":["3","1"],"number":"4"}.
        writeMemo(out, puzzle.getMemo(mass));
        out += ",\"number\":";
        writeDigit(out, puzzle.getNumberFromMass(mass));
        out += '}';
    }
    return out + "}";
}

std::optional<MassInputs> readInputs(const std::string& text)
{
    const std::optional<picojson::object> stored = parseAs<picojson::object>(text);
    if (!stored)
        return std::nullopt;
    MassInputs inputs{};
    for (const auto& [key, member] : *stored) {
        // A key that names no mass is skipped, and a mass the text does not mention keeps the
        // empty input it started with.
        if (const int mass = massFromKey(key); mass >= 0)
            inputs[mass] = readMember(member);
    }
    return inputs;
}

bool isWholeInputs(const std::string& text)
{
    const std::optional<picojson::object> stored = parseAs<picojson::object>(text);
    // An empty object passes, having no member to fail. Whether the masses are the blank ones of a
    // question is not checked here.
    return stored && std::all_of(stored->begin(), stored->end(), [](const auto& member) {
               return massFromKey(member.first) >= 0 && isWholeMember(member.second);
           });
}

std::string historiesText(const std::vector<HistoryStep>& steps)
{
    std::string out = "[";
    for (const HistoryStep& step : steps) {
        out += out.size() > 1 ? ",[" : "[";
        for (const HistoryEntry& entry : step) {
            // Within a step the bracket is last only before the first entry; later entries follow
            // a closing brace.
            out += out.back() == '[' ? "{\"newNumber\":" : ",{\"newNumber\":";
            writeSide(out, entry.after);
            out += ",\"oldNumber\":";
            writeSide(out, entry.before);
            out += ",\"selectMass\":\"" + std::to_string(entry.mass) + "\"}";
        }
        out += ']';
    }
    return out + "]";
}

std::optional<std::vector<HistoryStep>> readHistories(const std::string& text)
{
    const std::optional<picojson::array> stored = parseAs<picojson::array>(text);
    if (!stored)
        return std::nullopt;
    std::vector<HistoryStep> steps;
    // Steps are added in stored order, which is the order historiesText wrote them in.
    for (const picojson::value& element : *stored)
        steps.push_back(readStep(element));
    return steps;
}

std::string checksText(const CheckStates& states)
{
    std::string out = "{";
    for (int digit = 1; digit <= 9; ++digit) {
        out += digit > 1 ? ",\"" : "\"";
        // Digit 1 sits in slot 0, so digit 9 reads slot 8, the last one used.
        out += digitText(digit) + "\":" + std::to_string(static_cast<int>(states[digit - 1]));
    }
    return out + "}";
}

std::optional<CheckStates> readChecks(const std::string& text)
{
    const std::optional<picojson::object> stored = parseAs<picojson::object>(text);
    if (!stored)
        return std::nullopt;
    CheckStates states{};
    // Keys other than "1" to "9" are never looked up, so extra members do no harm, and a missing
    // digit reads as none.
    for (int digit = 1; digit <= 9; ++digit)
        states[digit - 1] = readState(*stored, digit);
    return states;
}

}  // namespace playJson
