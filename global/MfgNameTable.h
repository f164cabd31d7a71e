#pragma once

// The built-in manufacturer list behind GetMfgIDandDevType. Kept apart from the look-up so that
// the list can grow without touching the rules.

#include "platform/WinTypes.h"

#include <cstddef>

struct MfgName {
    BYTE code;
    const char* name;
};

struct DevTypeName {
    BYTE mfgCode;
    BYTE devType;
    const char* name;
};

extern const MfgName kMfgNames[];
extern const std::size_t kMfgNameCount;
extern const DevTypeName kDevTypeNames[];
extern const std::size_t kDevTypeNameCount;

// Our own manufacturer identification and the name shown for it whatever the manufacturer code.
inline constexpr WORD kOwnMfgId = 0x61D2;
inline constexpr const char* kOwnMfgName = "PELVAR";
