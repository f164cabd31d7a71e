#include "fieldlink/HartComm.h"

#include "fieldlink/FieldlinkModule.h"

BYTE HartSendCmd(WORD command, BYTE index, const BYTE* data, BYTE length)
{
    // The link timer steps the line even when the port never opened.
    fieldlink::LinkTimer().Start();
    return fieldlink::SendPath().SendCmd(command, index, data, length);
}

BYTE HartRcvBurstCmd(BYTE& command)
{
    return fieldlink::SendPath().RcvBurstCmd(command);
}

void set_cmd_show(void (*callback)())
{
    fieldlink::Core().SetCmdShow(callback);
}

BYTE HartGetRspCmd(BYTE* buffer, int length)
{
    if (!buffer || length < 0 || static_cast<std::size_t>(length) > kMonitorBlockSize)
        return 0xFF;
    fieldlink::Core().CopyMonitor(buffer, static_cast<std::size_t>(length));
    return 0xF0;
}

void SpecialRcv(WORD typeCode, WORD deviceRevision, WORD softwareRevision)
{
    fieldlink::Core().SpecialRcv(typeCode, deviceRevision, softwareRevision);
}
