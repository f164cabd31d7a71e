#pragma once

// The response parsers that fill the two sensor blocks (HartSensorConfig) of the dual-sensor
// temperature transmitters: commands 130 to 138, 155, 156, 223, 224 and 242 to 245. Commands 130
// and 138 write beside the blocks.

#include "fieldlink/HartRspRegistry.h"

BYTE RspTemp130(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspTemp131(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspTemp132(HartRspContext& ctx, const BYTE* data, BYTE count); // the whole sensor setting
BYTE RspTemp133(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspTemp134(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspTemp135(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspTemp136(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspTemp137(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspTemp138(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspTempCoefficients(HartRspContext& ctx, const BYTE* data, BYTE count); // 155, 156

// Commands 223 and 224, per-sensor values in four forms.
BYTE RspTempSensorThreeValues(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspTempSensorFourValues(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspTempSensorFiveValues(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspTempSensorSixValues(HartRspContext& ctx, const BYTE* data, BYTE count);

// Commands 242 to 245: 242 and 243 write sensor 0, 244 and 245 sensor 1. The read forms (242,
// 244) and the write forms (243, 245) in the first form (0xE185 group, 0xE635) and the second
// (0xE71F).
BYTE RspTemp242(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspTemp243(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspTemp244(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspTemp245(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspTemp242Second(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspTemp243Second(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspTemp244Second(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspTemp245Second(HartRspContext& ctx, const BYTE* data, BYTE count);
