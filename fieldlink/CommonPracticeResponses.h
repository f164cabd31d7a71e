/*
 * Offers one parser for each answer form, all with the same signature so that a parser set can
 * hold them by command number. A parser receives the answer's data bytes and their count, and
 * takes the response code and the record from the context. Callers normally need only
 * EnterCommonPracticeParsers, which puts them all into a set.
 */
#pragma once

// The response parsers of the common-practice commands 34 to 51, 108 and 109, and of command 188
// (product type).

#include "fieldlink/HartRspRegistry.h"

BYTE RspWriteDamping(HartRspContext& ctx, const BYTE* data, BYTE count);              // 34
BYTE RspWriteRangeValues(HartRspContext& ctx, const BYTE* data, BYTE count);          // 35
// Uses neither data nor count, and sets only the response text; the same goes for 37, 38, 39, 41,
// 42 and 43.
BYTE RspSetUpperRangeValue(HartRspContext& ctx, const BYTE* data, BYTE count);        // 36
BYTE RspSetLowerRangeValue(HartRspContext& ctx, const BYTE* data, BYTE count);        // 37
BYTE RspResetConfigurationChanged(HartRspContext& ctx, const BYTE* data, BYTE count); // 38
BYTE RspEepromControl(HartRspContext& ctx, const BYTE* data, BYTE count);             // 39
BYTE RspFixedCurrentMode(HartRspContext& ctx, const BYTE* data, BYTE count);          // 40
BYTE RspSelfTestOrReset(HartRspContext& ctx, const BYTE* data, BYTE count);           // 41, 42
BYTE RspSetPvZero(HartRspContext& ctx, const BYTE* data, BYTE count);                 // 43
BYTE RspWritePvUnits(HartRspContext& ctx, const BYTE* data, BYTE count);              // 44
BYTE RspTrimLoopCurrent(HartRspContext& ctx, const BYTE* data, BYTE count);           // 45, 46
BYTE RspWriteTransferFunction(HartRspContext& ctx, const BYTE* data, BYTE count);     // 47
// Besides storing the status, it calls the additional-status notifier on the calling thread, so
// that notifier must not block.
BYTE RspReadAdditionalStatus(HartRspContext& ctx, const BYTE* data, BYTE count);      // 48
BYTE RspWriteTransducerSerial(HartRspContext& ctx, const BYTE* data, BYTE count);     // 49
BYTE RspReadVariableAssignments(HartRspContext& ctx, const BYTE* data, BYTE count);   // 50
BYTE RspWriteVariableAssignments(HartRspContext& ctx, const BYTE* data, BYTE count);  // 51
BYTE RspWriteBurstCommand(HartRspContext& ctx, const BYTE* data, BYTE count);         // 108
BYTE RspBurstModeControl(HartRspContext& ctx, const BYTE* data, BYTE count);          // 109
BYTE RspReadProductType(HartRspContext& ctx, const BYTE* data, BYTE count);           // 188

// Enters the parsers above under their command numbers, in the order of the base set.
void EnterCommonPracticeParsers(HartParserSetBuilder& set);
