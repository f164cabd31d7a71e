#pragma once

#include "sim/CommandRegistry.h"

namespace hartsim {

// Profile "burst-config" (on top of "guarded-access", so command 190 reports its access state): a
// HART 7 device with three burst messages (0 to 2), each with its own command, update period,
// trigger and eight device-variable variables.
//   103 {msg, period u32, max period u32}   write the update period (1/32 ms units)
//   104 {msg, mode, class, units, level f}  write the trigger
//   105 {msg}                               read a message's configuration (29 bytes)
//   107 {slot 0..7, msg}                    write the variables
//   108 {command u16, msg}                  write the burst command
//   109 {control, msg}                      burst mode off (0) or on (1)
// Each message is kept in extra["burst.N"]. The device bursts the lowest message that is on, with
// its command every period. extra["burst.delay"] lists response codes (33, 34, ...) that command
// 109 answers, one per request, before it does its work: a delayed response on request. While
// the access state is locked the writes are refused with response code 16.
inline constexpr const char* kBurstConfigProfile = "burst-config";

// One burst message as the device keeps it.
struct BurstMessageState {
    std::uint8_t control = 0;              // 0 off, 1 on
    std::uint16_t command = 1;
    std::uint32_t period = 32000;          // 1/32 ms: 1 s
    std::uint32_t maxPeriod = 115200000;   // 3600 s
    std::uint8_t triggerMode = 0;
    std::uint8_t classification = 0;
    std::uint8_t units = 250;
    Bytes level{0x7F, 0xA0, 0x00, 0x00};   // big-endian float; this pattern: not a number
    Bytes variables = Bytes(8, 250);
};

BurstMessageState burstMessage(const Device& device, std::uint8_t message);
// Keeps the message and lets the device burst what its messages now say.
void setBurstMessage(Device& device, std::uint8_t message, const BurstMessageState& state);

void registerBurstConfigCommands(CommandRegistry& registry);

} // namespace hartsim
