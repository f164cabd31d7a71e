#pragma once

// What the parsers of the default set, the maker set, the converter answers, the KW5530 family and
// the displacer family share: their response-code lists and the readings of answer data.

#include "fieldlink/ErrCodeText.h"
#include "fieldlink/HartRspCodes.h"
#include "fieldlink/HartRspRegistry.h"
#include "fieldlink/HartWireData.h"

#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace maker {

inline constexpr RspCodeText kInvalidSelection{2, ErrCodeId::InvalidSelection};
inline constexpr RspCodeText kTooLarge{3, ErrCodeId::ParameterTooLarge};
inline constexpr RspCodeText kTooSmall{4, ErrCodeId::ParameterTooSmall};
inline constexpr RspCodeText kTooFewDataBytes{5, ErrCodeId::TooFewDataBytes};
inline constexpr RspCodeText kDeviceSpecific{6, ErrCodeId::DeviceSpecificError};
inline constexpr RspCodeText kWriteProtected{7, ErrCodeId::WriteProtected};
inline constexpr RspCodeText kAccessRestricted{16, ErrCodeId::AccessRestricted};
inline constexpr RspCodeText kBusy{32, ErrCodeId::DeviceBusy};

inline constexpr RspCodeText kFiveCodes[] = {kInvalidSelection, kTooFewDataBytes, kDeviceSpecific, kWriteProtected,
                                             kAccessRestricted};
inline constexpr RspCodeText kTwoCodes[] = {kDeviceSpecific, kAccessRestricted};
inline constexpr RspCodeText kBusyCodes[] = {kTooFewDataBytes, kDeviceSpecific, kWriteProtected, kAccessRestricted,
                                             kBusy};
inline constexpr RspCodeText kRangeCodes[] = {kInvalidSelection, kTooLarge, kTooSmall, kTooFewDataBytes,
                                              kDeviceSpecific, kWriteProtected, kAccessRestricted};
inline constexpr RspCodeText kWriteCodes[] = {kTooFewDataBytes, kWriteProtected};
inline constexpr RspCodeText kWriteOrDeviceCodes[] = {kTooFewDataBytes, kDeviceSpecific, kWriteProtected};
inline constexpr RspCodeText kTooFewOnly[] = {kTooFewDataBytes};

inline constexpr BYTE kNoRecord = 64;

inline bool Found(BYTE index)
{
    return index < kNoRecord;
}

// A big-endian 32-bit number of the answer, in host order.
inline DWORD WireU32(const BYTE* p)
{
    return DWORD{p[0]} << 24 | DWORD{p[1]} << 16 | DWORD{p[2]} << 8 | DWORD{p[3]};
}

// The value of commands 138, 139, 225 and 226: data 2 alone, 2-3 or 2-4 (counts 3, 4 and 5) read
// as one big-endian unsigned number; none for any other count.
inline std::optional<DWORD> ShortValue(const BYTE* data, BYTE count)
{
    if (!data || count < 3 || count > 5)
        return std::nullopt;
    DWORD v = 0;
    for (BYTE i = 2; i < count; ++i)
        v = v << 8 | data[i];
    return v;
}

struct CommandParser {
    WORD command;
    HartRspParser parser;
};

// Enters the parsers of the named commands from a family's table. A command the family has no
// parser for is a mistake in a set's list, caught by the registry tests.
inline void EnterFromTable(HartParserSetBuilder& set, std::span<const CommandParser> table,
                           std::initializer_list<WORD> commands)
{
    for (WORD command : commands) {
        const CommandParser* row = nullptr;
        for (const CommandParser& r : table) {
            if (r.command == command)
                row = &r;
        }
        if (!row)
            throw std::invalid_argument("no parser of this family for command " + std::to_string(command));
        set.Enter(command, row->parser);
    }
}

} // namespace maker
