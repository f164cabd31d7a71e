#pragma once

// The air-source monitor's judgement: the last four pressures read from the current device lie in
// a ring, and the source is stable when every one of their six differences is below the limit.
// The ring starts from 0, 1, 2, 3, so the first three readings after a start cannot pass any
// limit up to 1.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace calibratepress {

struct AirJudgement {
    std::array<float, 6> differences{}; // |a-b|, |a-c|, |a-d|, |b-c|, |b-d|, |c-d|
    float maximum = 0.0f;
    double sum = 0.0;
    double mean = 0.0;
    bool stable = false;
};

class AirSourceRing {
public:
    AirSourceRing() = default;

    // Stores the reading in the next slot and judges the ring against the limit.
    AirJudgement Add(float reading, float limit);
    int Readings() const { return readings_; }

private:
    std::array<float, 4> ring_{0.0f, 1.0f, 2.0f, 3.0f};
    int position_ = 0;
    int readings_ = 0;
};

// The pressure of an answer to the air-source reading: the first four data bytes as a big-endian
// IEEE float. An answer with fewer bytes gives no reading.
std::optional<float> AirReading(const std::uint8_t* data, std::size_t count);

// What the page shows for a judgement.
struct AirLampView {
    int textId = 0;        // waiting or stable text
    bool withMaximum = false; // " Max:%f" follows from the fourth reading after a start on
    bool beep = false;     // only on the change from a shown waiting to stable
    bool stableLamp = false;
};

// waitingShown is the page's memory of a waiting text shown since the last stable one.
AirLampView ViewAirState(bool stable, int readings, bool& waitingShown);

} // namespace calibratepress
