#pragma once

// The response parsers of the temperature transmitter settings: commands 139, 141, 153, 154, 185,
// 186, 227 to 229, 234 and 235 of the 0xE185 group (0xE185, 0xE3E0, 0xE575, 0xEE98) and, for
// some of them, of 0xE635 and 0xE71F.

#include "fieldlink/HartRspRegistry.h"

BYTE RspTemp139(HartRspContext& ctx, const BYTE* data, BYTE count);          // 0xE185 group
BYTE RspTemp141(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspTemp153(HartRspContext& ctx, const BYTE* data, BYTE count);          // 153, 154 of the 0xE185 group
BYTE RspTemp185(HartRspContext& ctx, const BYTE* data, BYTE count);          // 185, 186
BYTE RspTemp227(HartRspContext& ctx, const BYTE* data, BYTE count);          // 227, 228
BYTE RspTemp229(HartRspContext& ctx, const BYTE* data, BYTE count);          // first form
BYTE RspTemp229Second(HartRspContext& ctx, const BYTE* data, BYTE count);    // 0xE71F
BYTE RspTemp234(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspTemp235(HartRspContext& ctx, const BYTE* data, BYTE count);
