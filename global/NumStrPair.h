#pragma once

#include <cstdint>

// One row of a code table: the code an instrument or a setting carries, and the text the user
// sees for it. Texts are UTF-8 literals with static storage, so rows are trivially copyable
// constants that any thread may read without locks.
struct NumStrPair
{
    int32_t code;          // left unset by default construction
    const char* str = "";  // UTF-8, never null
};
