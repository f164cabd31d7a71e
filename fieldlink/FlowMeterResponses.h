#pragma once

// The response parsers of the vortex flow meters (type code 0x00FF): the device-specific commands
// 216 to 240 and the meter's forms of the loop-current trim commands 45 and 46. Each answer has
// one exact data count.

#include "fieldlink/HartRspRegistry.h"

BYTE RspFlow216(HartRspContext& ctx, const BYTE* data, BYTE count); // 216, 217
BYTE RspFlow218(HartRspContext& ctx, const BYTE* data, BYTE count); // 218, 219
BYTE RspFlow220(HartRspContext& ctx, const BYTE* data, BYTE count); // 220, 221
BYTE RspFlow222(HartRspContext& ctx, const BYTE* data, BYTE count); // the three groups
BYTE RspFlow223(HartRspContext& ctx, const BYTE* data, BYTE count); // group 1
BYTE RspFlow224(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspFlow225(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspFlow226(HartRspContext& ctx, const BYTE* data, BYTE count); // 226, 227
BYTE RspFlow228(HartRspContext& ctx, const BYTE* data, BYTE count); // 228, 229
BYTE RspFlow230(HartRspContext& ctx, const BYTE* data, BYTE count); // 230, 231
BYTE RspFlow232(HartRspContext& ctx, const BYTE* data, BYTE count); // 232, 233
BYTE RspFlow234(HartRspContext& ctx, const BYTE* data, BYTE count); // 234, 235
BYTE RspFlow236(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspFlowDeviceId(HartRspContext& ctx, const BYTE* data, BYTE count); // 237
BYTE RspFlow238(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspFlow239(HartRspContext& ctx, const BYTE* data, BYTE count); // group 2
BYTE RspFlow240(HartRspContext& ctx, const BYTE* data, BYTE count); // group 3
BYTE RspFlowZeroTrim(HartRspContext& ctx, const BYTE* data, BYTE count); // 45
BYTE RspFlowGainTrim(HartRspContext& ctx, const BYTE* data, BYTE count); // 46
