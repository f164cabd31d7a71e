#include "fieldlink/HartSendPath.h"

#include "fieldlink/FieldlinkLog.h"

#include <thread>
#include <unistd.h>
#include <sys/syscall.h>

namespace {

int threadId()
{
    return static_cast<int>(::syscall(SYS_gettid));
}

void sleepOneMs()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
        sleepOneMs();
        if (++sleeps > kMaxLinkWaitSleeps) {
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
    while (flags.inFlight.load())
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
    if (HartPortWriter* writer = writer_.load())
        writer->Write(frame.bytes.data(), frame.length);
    core_.MarkWritten(start, HartLinkCore::Clock::now());
    core_.CallCmdShow();
    FieldlinkLog().Write(5, "%d HartSendCmd End !!!", tid);
    return waitCmdRsp();
}

BYTE HartSendPath::waitCmdRsp()
{
    HartLinkFlags& flags = core_.Flags();
    const bool came = responseEvent_.WaitFor(std::chrono::milliseconds(answerTimeout_.load()));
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
    burstEvent_.Wait();
    const HartRcvRecord answer = core_.AnswerCopy();
    command = static_cast<BYTE>(answer.command);
    return answer.index;
}
