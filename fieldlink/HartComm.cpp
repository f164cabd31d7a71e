#include "fieldlink/HartComm.h"

#include "fieldlink/FieldlinkModule.h"

#include <algorithm>

namespace {

// What the getters answer from: the last exchange of the thread that calls them, so that no
// caller ever reads another's answer.
thread_local HartReply t_lastExchange;

} // namespace

HartReply HartTransact(WORD command, BYTE index, const BYTE* data, BYTE length)
{
    // The link's clock thread runs even when the port never opened.
    fieldlink::LinkDriver().Start();
    return fieldlink::SendPath().Transact(command, index, data, length);
}

BYTE HartSendCmd(WORD command, BYTE index, const BYTE* data, BYTE length)
{
    t_lastExchange = HartTransact(command, index, data, length);
    return t_lastExchange.result;
}

void HartSetLastExchange(const HartReply& reply)
{
    t_lastExchange = reply;
}

HartReply HartLastExchange()
{
    return t_lastExchange;
}

QString HartResponseText(const HartReply& reply)
{
    return ErrCodeText(reply.textId).left(static_cast<qsizetype>(kRspTextSize - 1));
}

BYTE HartRcvBurstCmd(BYTE& command)
{
    HartRcvRecord burst;
    if (!fieldlink::Core().WaitForBurst(burst)) {
        command = 0; // asked to stop before a burst frame came
        return 0;
    }
    command = static_cast<BYTE>(burst.command);
    return burst.index;
}

void set_cmd_show(void (*callback)())
{
    fieldlink::Core().SetCmdShow(callback);
}

void SetHartFrameMonitor(HartFrameMonitorFn monitor)
{
    fieldlink::Core().SetFrameMonitor(monitor);
}

BYTE HartGetRspCmd(BYTE* buffer, int length)
{
    if (!buffer || length < 0 || static_cast<std::size_t>(length) > kMonitorBlockSize)
        return 0xFF;
    if (!HartLinkCore::CopyAnnounced(buffer, static_cast<std::size_t>(length)))
        fieldlink::Core().CopyMonitor(buffer, static_cast<std::size_t>(length));
    return 0xF0;
}

void SpecialRcv(WORD typeCode, WORD deviceRevision, WORD softwareRevision)
{
    fieldlink::Core().SpecialRcv(typeCode, deviceRevision, softwareRevision);
}

BYTE HartGetRspCode(BYTE* buffer, BYTE length)
{
    if (!buffer || length != 2)
        return 0xFF;
    buffer[0] = t_lastExchange.responseCode;
    buffer[1] = t_lastExchange.deviceStatus;
    return 0xF0;
}

int HartGetRspData(BYTE* buffer, std::size_t capacity)
{
    if (!buffer)
        return 0;
    const std::size_t n = std::min<std::size_t>(t_lastExchange.dataCount, capacity);
    std::copy_n(t_lastExchange.data.begin(), n, buffer);
    return static_cast<int>(n);
}

int HartGetRspData(BYTE* buffer)
{
    // Callers hold 253 bytes: the most a byte count of 255 leaves for data.
    return HartGetRspData(buffer, 253);
}

BYTE HartGetRspCodeResultString(char16_t* buffer)
{
    if (!buffer)
        return 0xFF;
    std::fill_n(buffer, kRspTextSize, u'\0');
    const QString text = HartResponseText(t_lastExchange);
    std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), buffer);
    return 0xF0;
}
