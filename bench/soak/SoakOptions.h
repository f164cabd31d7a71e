#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Command line of the soak program.
struct SoakOptions {
    long transactions = 1000;
    double faultRate = 0.1;     // share of transactions with one injected fault, 0..1
    std::uint32_t seed = 1;
    int answerWaitMs = 3000;    // the link's answer wait; the product default unless told
    int devices = 8;
    int callers = 4;            // threads sending at once, each to devices of its own
    bool paced = false;         // the simulator answers at 1200 baud
    bool verbose = false;

    // nullopt and a message in error on a mistake; help is set for --help.
    static std::optional<SoakOptions> Parse(int argc, char** argv, std::string& error, bool& help);
    static const char* Usage();
};
