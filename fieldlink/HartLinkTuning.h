#pragma once

// The link's waits and port settings that the program leaves at their defaults and that tests and
// benchmarks shorten, and what they may ask of the port. None of it reaches the link's records,
// requests or answers.

#include <chrono>

namespace fieldlink {

inline constexpr std::chrono::milliseconds kDefaultAnswerWait{3000};
inline constexpr std::chrono::milliseconds kDefaultLinkWait{2000};
inline constexpr int kDefaultUsbOpenDelayMs = 1000;

// The answer wait of every request (3000 ms) and the longest wait for the line (2000 ms).
void SetAnswerWait(std::chrono::milliseconds wait);
void SetLinkWait(std::chrono::milliseconds wait);
// The pause after a USB adapter's port opened (1000 ms).
void SetUsbOpenDelay(int milliseconds);

// The port's state, and the end of its reader thread (link initialisation starts it again).
bool PortIsOpen();
bool PortUsbMode();
void EndPortReader();

} // namespace fieldlink
