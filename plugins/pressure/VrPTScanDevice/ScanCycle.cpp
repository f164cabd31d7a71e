/*
 * Runs one scan cycle through the callbacks of CycleLink and keeps no state beyond the caller's
 * counters. RunCycle walks the first commandCount entries of the checked list, so the count must
 * not exceed 3; CheckedCommandCount supplies it. Whether the checks pass or fail, two closing
 * exchanges follow, unless a stop ends the cycle early.
 */
#include "ScanCycle.h"

#include "device/HartRetry.h"

namespace scandevice {

namespace {

constexpr BYTE kCheckedCommands[] = {2, 3, 48};
constexpr BYTE kSensorCommand = 132;
constexpr BYTE kSensorSelector = 0;
constexpr BYTE kClassificationCommand = 8;

} // namespace

int CheckedCommandCount(WORD typeCode, int hartVersion)
{
    if (typeCode == kTypeWithoutStatusA || typeCode == kTypeWithoutStatusB || hartVersion < 7)
        return 2;
    return 3;
}

int SendProgress(int command, int send, int commandCount)
{
    // With 3 commands the first send gives 100 * 1 * 1 / 9 = 11, the third send of the last
    // command 100.
    return 100 * (command + 1) * (send + 1) / (kSendsPerCommand * commandCount);
}

bool RunCycle(const CycleLink& link, int commandCount, Counters& counters)
{
    bool allGood = true;
    for (int c = 0; c < commandCount; ++c) {
        link.beginWindow();
        HartReply reply;
        for (int j = 0; j < kSendsPerCommand; ++j) {
            link.progress(SendProgress(c, j, commandCount));
            reply = link.transact(kCheckedCommands[c], nullptr, 0);
            ++counters.sends;
            // A stop leaves at once: the send stays counted, but neither good nor errors moves.
            if (!link.sleep(kPauseAfterSendMs))
                return false;
            if (!device::IsRetryResult(reply.result))
                break;
            // Counted after the last send too, so three unanswered sends make three retries.
            ++counters.retries;
            if (link.windowOver())
                break;
        }
        const BYTE judged = link.judge(reply);
        if (reply.result == HART_SEND_ANSWERED && judged == HART_SEND_ANSWERED) {
            ++counters.good;
            continue;
        }
        allGood = false;
        ++counters.errors;
        break;
    }
    const BYTE selector = kSensorSelector;
    link.transact(kSensorCommand, &selector, 1);
    link.transact(kClassificationCommand, nullptr, 0);
    return allGood;
}

} // namespace scandevice
