#include "tools/puzzlegen/Options.h"

#include <charconv>
#include <limits>

namespace {

template <typename Number>
bool readNumber(const std::string& text, Number min, Number max, Number& value)
{
    Number parsed{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc{} || end != text.data() + text.size() || parsed < min || parsed > max) {
        return false;
    }
    value = parsed;
    return true;
}

}  // namespace

std::variant<Options, Options::Error> Options::parse(const std::vector<std::string>& arguments)
{
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        if (flag == "--help" || flag == "-h") {
            options.help = true;
            continue;
        }
        const bool takesValue = flag == "--seed" || flag == "--output" || flag == "--threads" ||
                                flag == "--per-level" || flag == "--built-in";
        if (!takesValue) {
            return Error{"unknown option '" + flag + "'"};
        }
        if (i + 1 == arguments.size()) {
            return Error{flag + " needs a value"};
        }
        const std::string& value = arguments[++i];
        bool ok = true;
        if (flag == "--seed") {
            ok = readNumber<std::uint64_t>(value, 0, std::numeric_limits<std::uint64_t>::max(), options.seed);
        } else if (flag == "--output") {
            ok = !value.empty();
            options.output = value;
        } else if (flag == "--threads") {
            ok = readNumber(value, 1, 1024, options.threads);
        } else if (flag == "--per-level") {
            ok = readNumber(value, 1, 100000, options.perLevel);
        } else {
            ok = readNumber(value, 0, 100000, options.builtIn);
        }
        if (!ok) {
            return Error{"bad value '" + value + "' for " + flag};
        }
    }
    if (options.builtIn > options.perLevel) {
        return Error{"--built-in (" + std::to_string(options.builtIn) + ") cannot exceed --per-level (" +
                     std::to_string(options.perLevel) + ")"};
    }
    return options;
}

std::string Options::usage()
{
    return "usage: puzzlegen [options]\n"
           "Builds the puzzle database of the game: graded puzzles of the five levels and the\n"
           "built-in question list of each, the same file for the same seed.\n"
           "\n"
           "  --seed N        seed of every puzzle (default 20261223)\n"
           "  --output PATH   database file to write, replaced if it exists (default gamedata.db)\n"
           "  --threads N     worker threads (default: one per core); the file does not depend on it\n"
           "  --per-level N   puzzles in each level's pool (default 1000)\n"
           "  --built-in N    built-in questions per level, drawn from the pool (default 120)\n"
           "  --help          show this text\n";
}
