#pragma once

// The response parsers of the HART 7 burst-message commands 103, 104, 105 and 107 and of the
// expanded command 774, entered for the 0xE635 and 0xE71F sets only.

#include "fieldlink/HartRspRegistry.h"

BYTE RspWriteBurstPeriod(HartRspContext& ctx, const BYTE* data, BYTE count);      // 103
BYTE RspWriteBurstTrigger(HartRspContext& ctx, const BYTE* data, BYTE count);     // 104
BYTE RspReadBurstConfiguration(HartRspContext& ctx, const BYTE* data, BYTE count); // 105
BYTE RspWriteBurstVariables(HartRspContext& ctx, const BYTE* data, BYTE count);   // 107
BYTE RspBurstExpanded774(HartRspContext& ctx, const BYTE* data, BYTE count);      // 774
