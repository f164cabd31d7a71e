#include "fieldlink/HartSendPath.h"

#include "fieldlink/FieldlinkLog.h"

#include <unistd.h>
#include <sys/syscall.h>

namespace {

int threadId()
{
    return static_cast<int>(::syscall(SYS_gettid));
}

} // namespace

HartReply HartSendPath::Transact(WORD command, BYTE index, const BYTE* data, BYTE length)
{
    HartReply refused;
    refused.result = HART_SEND_REFUSED;
    refused.index = index;
    if (index >= kHartDevTableCount)
        return refused;
    HartTxFrame probe;
    // A request that cannot be framed (no data behind its length, or a byte count above 255) is
    // refused before it touches the link.
    if (!HartFrameBuilder::Build(command, index, {}, data, length, probe))
        return refused;

    const int tid = threadId();
    if (!queue_.Enter(ExchangeWait().count())) {
        FieldlinkLog().Write(5, "%d HartSendCmd turn not reached !!!", tid);
        HartReply unanswered;
        unanswered.result = HART_SEND_NO_ANSWER;
        unanswered.index = index;
        core_.CopyDevTable(index, unanswered.record.data());
        return unanswered;
    }
    struct Turn {
        HartExchangeQueue& queue;
        ~Turn() { queue.Leave(); }
    } turn{queue_};
    FieldlinkLog().Write(5, "%d HartSendCmd Prepare !!!", tid);
    // The turn keeps a request from starting while the previous one is in flight.
    FieldlinkLog().Write(5, "%d HartSendCmd SendInterval OK !!!", tid);
    if (!core_.WaitForLine(linkWait_.load()))
        FieldlinkLog().Write(5, "%d HartSendCmd 2500 Time !!!", tid);

    core_.ClearMayTransmit();
    FieldlinkLog().Write(5, "%d HartSendCmd start !!!", tid);
    HartTxFrame frame;
    if (!core_.PrepareRequest(command, index, data, length, frame))
        return refused;
    const auto start = HartLinkCore::WallClock::now();
    HartPortWriter* writer = writer_.load();
    const bool written = writer && writer->Write(frame.bytes.data(), frame.length);
    const MonitorBlock sent = core_.MarkWritten(start, HartLinkCore::WallClock::now());
    core_.Announce(sent);
    FieldlinkLog().Write(5, "%d HartSendCmd End !!!", tid);

    // A dropped frame (no port, or a port that would not open) can have no answer.
    const bool came = core_.WaitForAnswer(written ? answerTimeout_.load() : 0);
    HartReply reply = core_.EndRequest();
    FieldlinkLog().Write(5, "%d WaitCmdRsp dbResult is %d !!!", tid, came ? 0 : 258);
    return reply;
}
