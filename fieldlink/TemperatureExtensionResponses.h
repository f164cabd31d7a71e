#pragma once

// The response parsers of the 0xE635 and 0xE71F temperature transmitters that fill the tail of the
// record: commands 139, 140, 146 to 154, 190, 191, 231, 232, 250 to 252, 523 and 524.

#include "fieldlink/HartRspRegistry.h"

BYTE RspTempExt139(HartRspContext& ctx, const BYTE* data, BYTE count); // 139, 140
BYTE RspTempExt146(HartRspContext& ctx, const BYTE* data, BYTE count); // 146, 147
BYTE RspTempExt148(HartRspContext& ctx, const BYTE* data, BYTE count); // 148, 149
BYTE RspTempExt150(HartRspContext& ctx, const BYTE* data, BYTE count); // 150, 151
BYTE RspTempExt152(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspTempExt153(HartRspContext& ctx, const BYTE* data, BYTE count); // 153, 154
BYTE RspTempExt190(HartRspContext& ctx, const BYTE* data, BYTE count); // read an item
BYTE RspTempExt191(HartRspContext& ctx, const BYTE* data, BYTE count); // write an item
BYTE RspTempExt231(HartRspContext& ctx, const BYTE* data, BYTE count); // 231, 232
BYTE RspTempExt250(HartRspContext& ctx, const BYTE* data, BYTE count); // 250, 251
BYTE RspTempExt252(HartRspContext& ctx, const BYTE* data, BYTE count);
// Expanded commands 523 and 524: 4-bit values, one parser per type code.
BYTE RspTempNibblesE635(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspTempNibblesE71F(HartRspContext& ctx, const BYTE* data, BYTE count);
