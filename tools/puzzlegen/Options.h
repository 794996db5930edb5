#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// What the command line asks for.
struct Options {
    std::uint64_t seed = 20261223;
    std::string output = "gamedata.db";
    int threads = 0;  // 0: one per core
    int perLevel = 1000;
    int builtIn = 120;
    bool help = false;

    struct Error {
        std::string message;
    };
    // The options, or a message that says what is wrong with the command line.
    static std::variant<Options, Error> parse(const std::vector<std::string>& arguments);
    static std::string usage();
};
