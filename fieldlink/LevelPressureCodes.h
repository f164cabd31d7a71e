#pragma once

// The response-code lists of the level, pressure and shared setting parsers.

#include "fieldlink/ErrCodeText.h"
#include "fieldlink/HartRspCodes.h"

namespace LevelPressureCodes {
// Codes 2, 5, 6, 7 and 16.
inline constexpr RspCodeText kFive[] = {{2, ErrCodeId::InvalidSelection},
                                        {5, ErrCodeId::TooFewDataBytes},
                                        {6, ErrCodeId::DeviceSpecificError},
                                        {7, ErrCodeId::WriteProtected},
                                        {16, ErrCodeId::AccessRestricted}};
// Codes 6 and 16.
inline constexpr RspCodeText kTwo[] = {{6, ErrCodeId::DeviceSpecificError}, {16, ErrCodeId::AccessRestricted}};
} // namespace LevelPressureCodes
