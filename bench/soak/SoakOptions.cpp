/*
 * Turns the soak program's arguments into a checked set of options, an error message or a request
 * for help. Parse walks the arguments once: flags stand alone, while other options take the next
 * argument, which ParseNumber must read in full before its range is tested. Options not given keep
 * the defaults of SoakOptions, and a repeated option takes its last value.
 */
#include "SoakOptions.h"

#include <cstdlib>
#include <cstring>

namespace {

bool ParseNumber(const char* text, double& out)
{
    char* end = nullptr;
    out = std::strtod(text, &end);
    // The whole text must be used up, with one percent sign allowed at its end: "10" and "10%"
    // both give 10, while "10x" and an empty text fail.
    return end != text && (*end == '\0' || (*end == '%' && end[1] == '\0'));
}

} // namespace

const char* SoakOptions::Usage()
{
    return "usage: talvik_soak [--transactions N] [--fault-rate P] [--seed S] [--answer-wait MS]\n"
           "                   [--devices D] [--callers C] [--paced] [--verbose]\n"
           "  --fault-rate P   share of transactions with an injected fault: 0.1, or 10%\n"
           "  --answer-wait MS the link's answer wait (default 3000)\n"
           "  --callers C      threads sending at once (default 4), each to its own devices\n";
}

std::optional<SoakOptions> SoakOptions::Parse(int argc, char** argv, std::string& error, bool& help)
{
    SoakOptions o;
    help = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            help = true;
            return std::nullopt;
        }
        if (arg == "--paced") {
            o.paced = true;
            continue;
        }
        if (arg == "--verbose") {
            o.verbose = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        const char* value = argv[++i];
        double n = 0;
        if (!ParseNumber(value, n)) {
            error = arg + ": not a number: " + value;
            return std::nullopt;
        }
        if (arg == "--transactions" && n >= 1) {
            o.transactions = static_cast<long>(n);
        } else if (arg == "--fault-rate" && n >= 0) {
            // A percent sign or a number above 1 means percent, so "10%" and "10" both give 0.1
            // and "1%" gives 0.01, but a bare "1" is the share 1.0.
            const bool percent = std::strchr(value, '%') != nullptr || n > 1;
            o.faultRate = percent ? n / 100.0 : n;
            if (o.faultRate > 1) {
                error = "--fault-rate above 100 %";
                return std::nullopt;
            }
        } else if (arg == "--seed" && n >= 0) {
            o.seed = static_cast<std::uint32_t>(n);
        } else if (arg == "--answer-wait" && n >= 1 && n <= 60000) {
            o.answerWaitMs = static_cast<int>(n);
        } else if (arg == "--devices" && n >= 2 && n <= 15) {
            o.devices = static_cast<int>(n);
        } else if (arg == "--callers" && n >= 1 && n <= 15) {
            o.callers = static_cast<int>(n);
        } else {
            // An unknown name and a known one with its number out of range both end here, since
            // each branch tests the two together.
            error = "bad option or value: " + arg + " " + value;
            return std::nullopt;
        }
    }
    if (o.callers > o.devices) {
        error = "--callers above --devices: every caller needs a device of its own";
        return std::nullopt;
    }
    return o;
}
