#pragma once

// The response parsers of the level meters: type 0xE0D3 (commands 184, 188, 201 to 203, 206 to
// 208) and type 0xE0D1 (command 201). The command-188 parser is shared with temperature families.

#include "fieldlink/HartRspRegistry.h"

BYTE RspLevelCalibration184(HartRspContext& ctx, const BYTE* data, BYTE count);
// 188: a 13-byte answer fills record 1524 to 1535; a 3-byte answer marked 0xF9 the product type.
BYTE RspProductTypeOrBlock188(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspLevelSettings201(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspLevelLimits202(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspLevelLimit203(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspLevelPeriod206(HartRspContext& ctx, const BYTE* data, BYTE count); // 206, 207
BYTE RspLevelText208(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspDisplaySettingsE0D1_201(HartRspContext& ctx, const BYTE* data, BYTE count);

// Type 0xE0D3: the commands above; the maker set's part (191) is entered beside them.
void EnterLevelMeterE0D3Set(HartParserSetBuilder& set, const HartTypeSetContext& ctx);
// Type 0xE0D1: command 201 only.
void EnterLevelMeterE0D1Set(HartParserSetBuilder& set, const HartTypeSetContext& ctx);
