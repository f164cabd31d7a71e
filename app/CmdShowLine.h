#pragma once

// One line of the frame monitor, made from the link's 336-byte monitor block: a header with the
// two time stamps and the direction, and the frame's bytes in hexadecimal.

#include "platform/WinTypes.h"

#include <QString>

#include <cstddef>
#include <cstdint>

struct CmdShowLine {
    QString header;
    QString bytes;
};

namespace CmdShowTag {
inline constexpr char16_t Send[] = u"    Send";
inline constexpr char16_t Recv[] = u"    Recv";
inline constexpr char16_t Back[] = u"    BACK";
} // namespace CmdShowTag

// "%02d:%02d:%02d:%03d " of the local time of seconds since the epoch plus millis; empty when
// the local-time conversion fails.
QString FormatCmdShowStamp(std::int64_t seconds, int millis);

// The line of a monitor block of size bytes (the link's is 336; a shorter block gives an empty
// line). Sent frames carry their sending stamps, received ones their reception stamps.
CmdShowLine FormatCmdShowLine(const BYTE* block, std::size_t size);
