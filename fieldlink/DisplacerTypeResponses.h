#pragma once

// The device-specific parsers of the displacer level transmitters of type codes 0x1304 and
// 0xE0E1: commands 128, 130, 132, 134, 139, 142, 144, 145, 150, 170 and 172, which fill the
// tables of the record's area 820 to 1427 and the device id.

#include "fieldlink/HartRspRegistry.h"

#include <initializer_list>

// Enters the parsers of the given commands under their numbers.
void EnterDisplacerTypeResponses(HartParserSetBuilder& set, std::initializer_list<WORD> commands);
