/*
 * Declares handlers of one common signature, so that a parser set can hold them by command number
 * and call whichever matches an answer. Each gets the shared context, the answer's data bytes and
 * their count, which as a BYTE tops out at 255. They take effect once EnterUniversalParsers has
 * put them into the set builder, so a parser declared here but not entered there is not reached
 * through the set.
 */
#pragma once

// The response parsers of the universal commands 0 to 3, 6 to 8, 11 to 20, 22 and 33.

#include "fieldlink/HartRspRegistry.h"

BYTE RspReadUniqueIdentifier(HartRspContext& ctx, const BYTE* data, BYTE count);          // 0
BYTE RspReadPrimaryVariable(HartRspContext& ctx, const BYTE* data, BYTE count);           // 1
BYTE RspReadLoopCurrentAndPercent(HartRspContext& ctx, const BYTE* data, BYTE count);     // 2
BYTE RspReadDynamicVariables(HartRspContext& ctx, const BYTE* data, BYTE count);          // 3
BYTE RspWritePollingAddress(HartRspContext& ctx, const BYTE* data, BYTE count);           // 6
BYTE RspReadLoopConfiguration(HartRspContext& ctx, const BYTE* data, BYTE count);         // 7
BYTE RspReadVariableClassifications(HartRspContext& ctx, const BYTE* data, BYTE count);   // 8
// Command 11 answers with the same identity data as command 0, so a change to how that layout is
// read concerns both parsers.
BYTE RspReadUniqueIdentifierByTag(HartRspContext& ctx, const BYTE* data, BYTE count);     // 11
BYTE RspReadMessage(HartRspContext& ctx, const BYTE* data, BYTE count);                   // 12
BYTE RspReadTagDescriptorDate(HartRspContext& ctx, const BYTE* data, BYTE count);         // 13
BYTE RspReadTransducerInformation(HartRspContext& ctx, const BYTE* data, BYTE count);     // 14
BYTE RspReadDeviceInformation(HartRspContext& ctx, const BYTE* data, BYTE count);         // 15
BYTE RspReadFinalAssemblyNumber(HartRspContext& ctx, const BYTE* data, BYTE count);       // 16
BYTE RspWriteMessage(HartRspContext& ctx, const BYTE* data, BYTE count);                  // 17
BYTE RspWriteTagDescriptorDate(HartRspContext& ctx, const BYTE* data, BYTE count);        // 18
BYTE RspWriteFinalAssemblyNumber(HartRspContext& ctx, const BYTE* data, BYTE count);      // 19
// Registered for two commands, the read and the write of the long tag, so any change here affects
// both answers.
BYTE RspLongTag(HartRspContext& ctx, const BYTE* data, BYTE count);                       // 20, 22
BYTE RspReadDeviceVariables(HartRspContext& ctx, const BYTE* data, BYTE count);           // 33

// Enters the parsers above under their command numbers, in the order of the base set.
void EnterUniversalParsers(HartParserSetBuilder& set);
