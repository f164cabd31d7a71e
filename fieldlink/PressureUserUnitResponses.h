#pragma once

// The response parsers of the pressure transmitters' user unit (130 to 133) and of their 16-point
// X-Y table (134 write, 135 read, one answer layout).

#include "fieldlink/HartRspRegistry.h"

BYTE RspUserUnit130(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspUserUnitSetup131(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspUserUnitAll132(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspUserValue133(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspXyTablePoint(HartRspContext& ctx, const BYTE* data, BYTE count); // 134, 135

// Enters 130 to 135.
void EnterPressureUserUnitParsers(HartParserSetBuilder& set);
