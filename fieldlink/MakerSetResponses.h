#pragma once

// The maker-set parsers of commands 189 to 192, 199 to 202, 211, 213 and 215 to 217 that the
// maker's own instruments share: display and local-operation settings, the command-201 table, the
// wireless network settings, two values and the identity of command 215.

#include "fieldlink/HartRspRegistry.h"

#include <initializer_list>

// Enters the parsers of the given commands under their numbers.
void EnterMakerSetResponses(HartParserSetBuilder& set, std::initializer_list<WORD> commands);
