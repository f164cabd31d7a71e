#pragma once

// The response parsers of the pressure display build, types 0xE2E1 and 0xE2E2: the logo (138),
// the decimal digits (139), the settings of 201, 203 and 204, and the count of 207.

#include "fieldlink/HartRspRegistry.h"

BYTE RspDisplayLogo138(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspDisplayDecimalDigits139(HartRspContext& ctx, const BYTE* data, BYTE count);
// Sub-code 0 is this build's own; sub-codes 1 to 19 are the maker set's command-201 answers.
BYTE RspDisplaySettings201(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspDisplaySetting203(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspDisplaySettings204(HartRspContext& ctx, const BYTE* data, BYTE count);
BYTE RspDisplayCount207(HartRspContext& ctx, const BYTE* data, BYTE count);

// The device's selection code as the page's list index: 2 -> 0, 10 -> 1, 3 -> 2, else 0.
BYTE DisplayMappedSelection(BYTE received);

void EnterPressureDisplaySet(HartParserSetBuilder& set, const HartTypeSetContext& ctx);
