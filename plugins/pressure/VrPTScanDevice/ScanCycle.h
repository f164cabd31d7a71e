#pragma once

// One cycle of the cyclic scan, apart from the page and the link: which commands go out, the
// progress of each send, the retry rule and the four counters.

#include "fieldlink/HartReply.h"
#include "platform/WinTypes.h"

#include <atomic>
#include <functional>

namespace scandevice {

inline constexpr WORD kTypeWithoutStatusA = 0xE40B;
inline constexpr WORD kTypeWithoutStatusB = 0xE4A8;
inline constexpr int kSendsPerCommand = 3;
inline constexpr DWORD kPauseAfterSendMs = 100;

// Counts of the page, kept since the last activation. The worker counts, the page shows.
struct Counters {
    std::atomic<int> sends{0};
    std::atomic<int> retries{0};
    std::atomic<int> errors{0};
    std::atomic<int> good{0};
    void Clear() { sends = 0; retries = 0; errors = 0; good = 0; }
};

// Commands 2 and 3, and 48 for HART 7 devices other than the two types that have none.
int CheckedCommandCount(WORD typeCode, int hartVersion);
// 100 * (c + 1) * (j + 1) / (3n) before send j of checked command c, in whole percent.
int SendProgress(int command, int send, int commandCount);

// What a cycle needs of its surroundings; the page gives the link, tests give fakes.
struct CycleLink {
    // One exchange of the command with the device.
    std::function<HartReply(BYTE command, const BYTE* data, BYTE length)> transact;
    // The acceptance test of an answer (VrInfo::ProcessRspCode): 0xF0 accepts.
    std::function<BYTE(const HartReply&)> judge;
    std::function<void(int percent)> progress;
    // Sleeps; false when the worker was asked to stop.
    std::function<bool(DWORD ms)> sleep;
    // Starts the retry window of a command; then true once it is over.
    std::function<void()> beginWindow;
    std::function<bool()> windowOver;
};

// Sends the checked commands (2, 3, then 48 when commandCount is 3), each up to three times while
// the answer is missing, stopping at the first that fails; then 132 {0} and 8 once each, their
// results not looked at. Counts into counters; a command that ends without an accepted answer
// is an error, whether the device refused it or never answered. Returns whether every checked
// command was accepted; false too when the worker was asked to stop.
bool RunCycle(const CycleLink& link, int commandCount, Counters& counters);

} // namespace scandevice
