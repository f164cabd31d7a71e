#pragma once

// The parsers of the KW5530 family (type codes 0xD5B6 and its group, 0xE72C, 0xE6EE, 0xE6A1,
// 0xE6A2, 0xE6A3) for commands 132 to 155. They fill the converter blocks, which the family's PV,
// range and alarm page reads, and a few record fields.

#include "fieldlink/HartRspRegistry.h"

#include <initializer_list>

// Which of a command's forms a set enters.
struct Kw5530Forms {
    bool threeByte146 = false; // 146 and 147 with a three-byte answer (else the five-byte one)
    bool e6ee149 = false;      // 149 as type 0xE6EE answers it
};

// Enters the parsers of the given commands under their numbers, in the forms asked for.
void EnterKw5530Responses(HartParserSetBuilder& set, std::initializer_list<WORD> commands, Kw5530Forms forms = {});
