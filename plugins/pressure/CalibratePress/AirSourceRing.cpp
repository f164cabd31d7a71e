/*
 * Judges whether the last four pressures agree within a limit, decodes a pressure from reply
 * bytes, and turns a judgement into what the page shows. The ring lives in the object, while the
 * memory for the beep belongs to the caller and is updated through waitingShown.
 */
#include "AirSourceRing.h"

#include "CalibratePressIds.h"

#include <bit>
#include <cmath>

namespace calibratepress {

AirJudgement AirSourceRing::Add(float reading, float limit)
{
    // Overwrites the oldest slot. A first reading of 100 turns 0, 1, 2, 3 into 100, 1, 2, 3.
    ring_[static_cast<std::size_t>(position_)] = reading;
    position_ = (position_ + 1) % 4;
    ++readings_;

    AirJudgement j;
    const auto& r = ring_;
    const float pairs[6][2] = {{r[0], r[1]}, {r[0], r[2]}, {r[0], r[3]}, {r[1], r[2]}, {r[1], r[3]}, {r[2], r[3]}};
    for (std::size_t i = 0; i < 6; ++i) {
        const float difference = pairs[i][0] - pairs[i][1];
        j.differences[i] = static_cast<float>(std::fabs(static_cast<double>(difference)));
    }
    j.maximum = 0.0f;
    j.sum = 0.0;
    j.stable = true;
    for (float d : j.differences) {
        if (d > j.maximum)
            j.maximum = d;
        j.sum += d;
        // Written as a negation so that a NaN difference counts as unstable; a difference equal to
        // the limit fails too.
        if (!(limit > d))
            j.stable = false;
    }
    j.mean = j.sum / 6;
    return j;
}

std::optional<float> AirReading(const std::uint8_t* data, std::size_t count)
{
    if (data == nullptr || count < 4)
        return std::nullopt;
    // For example, the bytes 42 C8 00 00 give 100.0.
    const std::uint32_t bits = (std::uint32_t(data[0]) << 24) | (std::uint32_t(data[1]) << 16)
        | (std::uint32_t(data[2]) << 8) | std::uint32_t(data[3]);
    return std::bit_cast<float>(bits);
}

AirLampView ViewAirState(bool stable, int readings, bool& waitingShown)
{
    AirLampView v;
    v.withMaximum = readings > 3;
    v.stableLamp = stable;
    if (!stable) {
        v.textId = TxtAirWaiting;
        waitingShown = true;
        return v;
    }
    v.textId = TxtAirStable;
    if (waitingShown) {
        v.beep = true;
        waitingShown = false;
    }
    return v;
}

} // namespace calibratepress
