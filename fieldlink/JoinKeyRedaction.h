#pragma once

// The wireless join key travels in command 211: in the request that writes it (sub-code 7) and in
// the answer that reads it back (sub-code 6). The frame monitor shows every frame and can copy it
// out, so the key is blanked in the monitor's copy of such a frame.

#include "platform/WinTypes.h"

#include <cstddef>

// Blanks the 16 key bytes after the sub-code (as far as the frame holds them) in a frame laid out
// as on the wire: preambles, delimiter, address, command, byte count, [status bytes], data and
// check byte. The check byte is computed anew over the blanked bytes so that nothing derived from
// the key remains. Any other frame is left as it is.
void RedactJoinKey(BYTE* frame, std::size_t length);

inline constexpr BYTE kJoinKeyRedactedByte = 0x00;
