#pragma once

// The response parsers of the totaliser (type code 0xE186): its forms of the common-practice
// commands 35 to 37, 40, 45, 46 and 188, and the device-specific commands 128, 133, 134, 137 to
// 140, 142, 146 and 149 to 151. They store into the totaliser area of the record instead of the
// fields the common parsers write.

#include "fieldlink/HartRspRegistry.h"

BYTE RspTotaliserRange(HartRspContext& ctx, const BYTE* data, BYTE count);        // 35
BYTE RspTotaliserTextOnly(HartRspContext& ctx, const BYTE* data, BYTE count);     // 36, 37
BYTE RspTotaliserFixedCurrent(HartRspContext& ctx, const BYTE* data, BYTE count); // 40
BYTE RspTotaliserTrim(HartRspContext& ctx, const BYTE* data, BYTE count);         // 45, 46
BYTE RspTotaliser128(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspTotaliser133(HartRspContext& ctx, const BYTE* data, BYTE count);          // 133, 134
BYTE RspTotaliser137(HartRspContext& ctx, const BYTE* data, BYTE count);          // 137, 138
BYTE RspTotaliser139(HartRspContext& ctx, const BYTE* data, BYTE count);          // 139, 140
BYTE RspTotaliser142(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspTotaliser146(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspTotaliser149(HartRspContext& ctx, const BYTE* data, BYTE count);          // 149, 150
BYTE RspTotaliser151(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspTotaliser188(HartRspContext& ctx, const BYTE* data, BYTE count);
