/*
 * Derives from a device's stored state what it shows on the wire: its long address, loop current
 * and status byte. The current follows from the PV's place in the range unless it is fixed or
 * disabled, and the status byte follows from that current.
 */
#include "sim/Device.h"

#include "sim/HartConstants.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hartsim {

namespace {
constexpr float kLowSaturation = 3.8f;
constexpr float kHighSaturation = 20.5f;
}

std::array<std::uint8_t, 5> Device::longAddress() const
{
    std::array<std::uint8_t, 5> a{};
    // From revision 7 on, the first two bytes come from the 16-bit device type; before that, from
    // the manufacturer and the type's low byte.
    if (hartRevision >= 7) {
        a[0] = static_cast<std::uint8_t>((deviceType >> 8) & kAddressLowMask);
        a[1] = static_cast<std::uint8_t>(deviceType & 0xFF);
    } else {
        a[0] = static_cast<std::uint8_t>(manufacturerId & kAddressLowMask);
        a[1] = static_cast<std::uint8_t>(deviceType & 0xFF);
    }
    a[2] = static_cast<std::uint8_t>(deviceId >> 16);
    a[3] = static_cast<std::uint8_t>(deviceId >> 8);
    a[4] = static_cast<std::uint8_t>(deviceId);
    return a;
}

float Device::percentOfRange() const
{
    const float span = upperRange - lowerRange;
    // A zero span would divide by zero, so it counts as 0 %.
    if (span == 0.0f)
        return 0.0f;
    return (pv.value - lowerRange) / span * 100.0f;
}

static float unclampedCurrent(const Device& d)
{
    // Maps 0 % to 4 mA and 100 % to 20 mA, so 50 % gives 12 mA.
    return 4.0f + 0.16f * d.percentOfRange();
}

float Device::loopCurrent() const
{
    if (fixedCurrent)
        return *fixedCurrent;
    if (!loopCurrentEnabled)
        return 4.0f;
    return std::clamp(unclampedCurrent(*this), kLowSaturation, kHighSaturation);
}

bool Device::loopCurrentSaturated() const
{
    if (fixedCurrent || !loopCurrentEnabled)
        return false;
    // Judged before clamping: -5 % gives 3.2 mA, which is flagged here and sent as 3.8.
    const float raw = unclampedCurrent(*this);
    return raw < kLowSaturation || raw > kHighSaturation;
}

std::uint8_t Device::statusByte() const
{
    std::uint8_t s = status;
    // Added to a copy, so these bits vanish once their cause does.
    if (fixedCurrent)
        s |= status::kLoopCurrentFixed;
    if (loopCurrentSaturated())
        s |= status::kLoopCurrentSaturated;
    return s;
}

void Device::markConfigChanged()
{
    status |= status::kConfigChanged;
    ++configChangeCounter;
}

void Device::swingPrimaryVariable(std::chrono::milliseconds sinceStart)
{
    if (pvSwingPeriodMs == 0 || pvSwingAmplitude == 0.0f)
        return;
    // Taken once, or each step would swing around the previous result and drift.
    if (!pvSwingCentre)
        pvSwingCentre = pv.value;
    // With a period of 4000 ms, 5000 ms gives phase 0.25, the positive peak.
    const double phase = static_cast<double>(sinceStart.count() % pvSwingPeriodMs) / pvSwingPeriodMs;
    pv.value = *pvSwingCentre + pvSwingAmplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
}

} // namespace hartsim
