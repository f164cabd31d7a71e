#pragma once

// The converter-block parsers of commands 131, 133, 136, 138, 139, 143, 225 and 226: the selector
// bytes of the converter blocks, the short value of 138/139 and the record fields 1538 to 1547.

#include "fieldlink/HartRspRegistry.h"

#include <initializer_list>

// Enters the parsers of the given commands under their numbers.
void EnterConverterBlockResponses(HartParserSetBuilder& set, std::initializer_list<WORD> commands);
