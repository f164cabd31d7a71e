#pragma once

// The whole device-type sets of the temperature transmitters (with their burst configuration),
// the totaliser and the flow meter: each enters, on top of the default set, the commands the type
// shares with other families and then its own.

#include "fieldlink/HartRspRegistry.h"

// 0xE185, 0xE3E0, 0xE575, 0xEE98.
void EnterTemperatureE185Set(HartParserSetBuilder& set, const HartTypeSetContext& ctx);
// 0xE40B, 0xE4A8: commands 223 and 224 by device revision.
void EnterTemperatureE40BSet(HartParserSetBuilder& set, const HartTypeSetContext& ctx);
void EnterTemperatureE635Set(HartParserSetBuilder& set, const HartTypeSetContext& ctx);
// The commands of 0xE635, with the 0xE71F forms of 223, 224, 229, 242 to 245, 523 and 524.
void EnterTemperatureE71FSet(HartParserSetBuilder& set, const HartTypeSetContext& ctx);
// 0xE186.
void EnterTotaliserSet(HartParserSetBuilder& set, const HartTypeSetContext& ctx);
// 0x00FF.
void EnterFlowMeterSet(HartParserSetBuilder& set, const HartTypeSetContext& ctx);
