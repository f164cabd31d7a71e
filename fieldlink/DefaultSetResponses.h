#pragma once

// The device-specific parsers of the default set that several transmitter families share:
// commands 128, 130, 132, 134, 135, 137, 141, 148, 179 to 188, 194, 205 and 206. They fill the
// converter blocks and the sensor and setting fields of the record.

#include "fieldlink/HartRspRegistry.h"

#include <initializer_list>

// Enters the parsers of the given commands under their numbers.
void EnterDefaultSetResponses(HartParserSetBuilder& set, std::initializer_list<WORD> commands);
