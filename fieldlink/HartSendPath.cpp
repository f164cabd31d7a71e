#include "fieldlink/HartSendPath.h"

#include "fieldlink/FieldlinkLog.h"

#include "platform/Thread.h"

#include <algorithm>
#include <unistd.h>
#include <sys/syscall.h>

namespace {

int threadId()
{
    return static_cast<int>(::syscall(SYS_gettid));
}

void sleepOneMs()
{
    platform::Sleep(1);
}

} // namespace

HartSendPath::HartSendPath(HartLinkCore& core) : core_(core)
{
    core_.SetObserver(this);
}

HartSendPath::~HartSendPath()
{
    core_.SetObserver(nullptr);
}

void HartSendPath::waitForLink()
{
    HartLinkFlags& flags = core_.Flags();
    int sleeps = 0;
    while (!flags.mayTransmit.load()) {
        const BYTE state = core_.ParserState();
        // A parser that is not inside a frame counts as idle.
        const bool parserIdle = state == RCV_IDLE || state == RCV_DONE;
        if (flags.burstPlus.load() == 0 && parserIdle && !flags.burstSeen.load())
            return;
        if (platform::StopRequested())
            return;
        sleepOneMs();
        if (++sleeps > linkWaitSleeps_.load()) {
            FieldlinkLog().Write(5, "%d HartSendCmd 2500 Time !!!", threadId());
            return;
        }
    }
}

BYTE HartSendPath::SendCmd(WORD command, BYTE index, const BYTE* data, BYTE length)
{
    if (index >= kHartDevTableCount)
        return HART_SEND_REFUSED;
    HartTxFrame probe;
    // A request that cannot be framed (no data behind its length, too long for the transmit
    // buffer or for its byte count) is refused before it touches the link.
    if (!HartFrameBuilder::Build(command, index, {}, data, length, probe))
        return HART_SEND_REFUSED;

    std::lock_guard exchange(exchangeMutex_);
    const int tid = threadId();
    FieldlinkLog().Write(5, "%d HartSendCmd Prepare !!!", tid);
    HartLinkFlags& flags = core_.Flags();
    while (flags.inFlight.load() && !platform::StopRequested())
        sleepOneMs();
    FieldlinkLog().Write(5, "%d HartSendCmd SendInterval OK !!!", tid);
    waitForLink();

    responseEvent_.Reset();
    flags.mayTransmit.store(false);
    FieldlinkLog().Write(5, "%d HartSendCmd start !!!", tid);
    HartTxFrame frame;
    if (!core_.PrepareRequest(command, index, data, length, frame))
        return HART_SEND_REFUSED;
    const auto start = HartLinkCore::Clock::now();
    HartPortWriter* writer = writer_.load();
    const bool written = writer && writer->Write(frame.bytes.data(), frame.length);
    core_.MarkWritten(start, HartLinkCore::Clock::now());
    core_.CallCmdShow();
    FieldlinkLog().Write(5, "%d HartSendCmd End !!!", tid);
    // A dropped frame (no port, or a port that would not open) can have no answer.
    const std::int64_t timeout = written ? std::max<std::int64_t>(answerTimeout_.load(), 0) : 0;
    return waitCmdRsp(static_cast<DWORD>(timeout));
}

BYTE HartSendPath::waitCmdRsp(DWORD timeoutMs)
{
    HartLinkFlags& flags = core_.Flags();
    const bool came = responseEvent_.Wait(timeoutMs);
    BYTE result = HART_SEND_NO_ANSWER;
    if (came) {
        result = flags.exchange.load() == ExchangeState::Answered ? HART_SEND_ANSWERED : HART_SEND_LATE_EVENT;
        flags.exchange.store(ExchangeState::Built);
        flags.answerPending.store(false);
        flags.foreignFrames.store(0);
        flags.rt1.Stop();
        flags.enable.Stop();
    }
    core_.EndRequest();
    flags.inFlight.store(false);
    FieldlinkLog().Write(5, "%d WaitCmdRsp dbResult is %d !!!", threadId(), came ? 0 : 258);
    return result;
}

BYTE HartSendPath::RcvBurstCmd(BYTE& command)
{
    burstEvent_.Reset();
    if (!burstEvent_.Wait()) {
        command = 0; // asked to stop before a burst frame came
        return 0;
    }
    const HartRcvRecord answer = core_.AnswerCopy();
    command = static_cast<BYTE>(answer.command);
    return answer.index;
}
