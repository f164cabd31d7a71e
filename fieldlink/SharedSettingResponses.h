#pragma once

// The response parsers that several families share for commands 213, 214, 217 to 222, 224 and 241.
// Each family's set enters those of them it answers.

#include "fieldlink/HartRspRegistry.h"

#include <initializer_list>

BYTE RspSharedValues213(HartRspContext& ctx, const BYTE* data, BYTE count);      // 213, 214
BYTE RspSharedSetting217(HartRspContext& ctx, const BYTE* data, BYTE count);     // 217
BYTE RspSharedSetting218(HartRspContext& ctx, const BYTE* data, BYTE count);     // 218, 241
BYTE RspSharedFloatPair219(HartRspContext& ctx, const BYTE* data, BYTE count);   // 219
BYTE RspSharedFloatPair220(HartRspContext& ctx, const BYTE* data, BYTE count);   // 220
BYTE RspSharedNothing221(HartRspContext& ctx, const BYTE* data, BYTE count);     // 221, 222
BYTE RspSharedValues224(HartRspContext& ctx, const BYTE* data, BYTE count);      // 224

// Enters the shared parser of each listed command (213, 214, 217 to 222, 224, 241); other numbers
// are not these parsers' and are left alone.
void EnterSharedSettingParsers(HartParserSetBuilder& set, std::initializer_list<WORD> commands);
