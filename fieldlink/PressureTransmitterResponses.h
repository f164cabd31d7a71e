#pragma once

// The response parsers of the pressure transmitters, types 0xE0B3, 0xE0CF and 0xE71B: the text of
// 128, the table point count of 136/137, the values of 138/140 and 139/141, and the three setting
// blocks of 222 and 223.

#include "fieldlink/HartRspRegistry.h"

BYTE RspPressureText128(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspPressurePointCount(HartRspContext& ctx, const BYTE* data, BYTE count); // 136, 137
BYTE RspPressureValues(HartRspContext& ctx, const BYTE* data, BYTE count);     // 138, 140
BYTE RspPressureSlots(HartRspContext& ctx, const BYTE* data, BYTE count);      // 139, 141
BYTE RspPressureBlockA222(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspPressureBlocks223(HartRspContext& ctx, const BYTE* data, BYTE count);

// The pressure-transmitter set's own parsers: these and the user unit and X-Y table parsers. The
// maker set's part (201, 205, 206) is entered beside them.
void EnterPressureTransmitterSet(HartParserSetBuilder& set, const HartTypeSetContext& ctx);
