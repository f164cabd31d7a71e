#pragma once

// A tone on the loudspeaker, as the system's pages sound it when something they wait for has
// happened. The desktop has no tone generator of its own: the window system's bell sounds
// instead. Tests install a sink that records the tones.

#include "platform/WinTypes.h"

#include <functional>

namespace platform {

using BeepSink = std::function<void(DWORD frequencyHz, DWORD durationMs)>;

// Sounds the tone (any thread; the bell rings on the UI thread).
void Beep(DWORD frequencyHz, DWORD durationMs);

// Replaces the bell for the whole process; an empty sink restores it.
void SetBeepSink(BeepSink sink);

} // namespace platform
