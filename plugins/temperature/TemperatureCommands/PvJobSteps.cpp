/*
 * Holds the steps that several page jobs share, each running on a conversation the caller has
 * already opened. ExchangeAccepted is the base for writes and for setting a range end, while
 * ReadInOrder reports its replies itself.
 */
#include "PvJobSteps.h"

#include "TemperatureCommandIds.h"

#include "device/PageConversation.h"
#include "platform/Prompts.h"

namespace tempcmd {

bool ExchangeAccepted(device::PageConversation& talk, BYTE command, const QByteArray& data, int sends)
{
    const HartReply reply = talk.Exchange(command, data, sends);
    // Accepted comes first so that it is called for a silent device too; swapping the two would
    // skip it.
    return talk.Accepted(reply) && reply.Answered();
}

bool WriteOrTell(device::PageConversation& talk, BYTE command, const QByteArray& data, int sends,
                 const QString& failure)
{
    if (talk.Stopped())
        return false;
    const bool accepted = ExchangeAccepted(talk, command, data, sends);
    // A job stopped during the exchange ends without a message.
    if (!accepted && !talk.Stopped())
        platform::MessageBox(talk.Page(), failure, QString(), MB_OK | MB_ICONERROR);
    return accepted;
}

// Without stopAtSilence the remaining reads still go out, but one silent command makes the result
// false.
bool ReadInOrder(device::PageConversation& talk, std::span<const std::pair<BYTE, int>> reads, bool stopAtSilence)
{
    bool allAnswered = true;
    for (const auto& [command, progress] : reads) {
        if (talk.Stopped())
            return false;
        talk.Progress(progress);
        const HartReply reply = talk.Exchange(command, {}, device::kUntilWindowEnds);
        talk.Report(reply);
        allAnswered = allAnswered && reply.Answered();
        if (!reply.Answered() && stopAtSilence)
            return false;
    }
    return allAnswered;
}

bool SetRangeEnd(device::PageConversation& talk, BYTE command)
{
    talk.Progress(0);
    talk.Progress(50);
    const bool set = ExchangeAccepted(talk, command, {}, device::kUntilWindowEnds);
    if (talk.Stopped())
        return false;
    talk.Progress(100);
    // The read-back goes out even if the set command was not accepted; success needs both.
    const bool readBack = ExchangeAccepted(talk, kReadOutputInformation, {}, device::kUntilWindowEnds);
    return set && readBack;
}

} // namespace tempcmd
