// The sensor page of the earliest temperature transmitters on arbitrary input: the R0
// calculation's plan and near-zero check, the change check and 133 request of a sensor, the
// channel-state text and the R0 factor typed. Input: a type byte, the raw reading and the measured
// resistance (big-endian floats), a sensor byte, then the shown, chosen and device codes (three
// bytes each: type, wiring, cold junction; 0xFF is a box without selection), a channel-state
// byte, then the R0 text.

#include "EarliestSensorChecks.h"
#include "FuzzEntries.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace tempcmd;

namespace {

constexpr std::size_t kHeader = 1 + 4 + 4 + 1 + 9 + 1;

void RequireSensor(bool holds)
{
    if (!holds)
        std::abort();
}

float SensorFloatAt(const std::uint8_t* p)
{
    const std::uint32_t bits = std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

SensorChoice ChoiceAt(const std::uint8_t* p)
{
    auto code = [](std::uint8_t b) { return b == 0xFF ? kNoCode : int(b); };
    return {code(p[0]), code(p[1]), code(p[2])};
}

void FuzzEarliestSensor(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeader)
        return;
    const int type = data[0];
    const float raw = SensorFloatAt(data + 1);
    const float ohm = SensorFloatAt(data + 5);
    const Sensor sensor = (data[9] & 1) ? Sensor::Two : Sensor::One;
    const SensorChoice shown = ChoiceAt(data + 10);
    const SensorChoice chosen = ChoiceAt(data + 13);
    const SensorChoice device = ChoiceAt(data + 16);

    const std::optional<R0Plan> plan = R0PlanFor(type);
    RequireSensor(plan.has_value() == (type >= 3 && type <= 6));
    if (plan) {
        RequireSensor((plan->resistanceType == 1 || plan->resistanceType == 2) && plan->nominalOhm > 0.0f);
        const float factor = R0FactorOf(ohm, *plan);
        RequireSensor(std::isnan(ohm) || std::isinf(ohm) || std::isfinite(factor));
    }
    if (NearZero(raw))
        RequireSensor(std::fabs(raw) <= 6.0f);

    RequireSensor(!SensorChanged(shown, {kNoCode, kNoCode, kNoCode}));
    RequireSensor(!SensorChanged(shown, shown));
    if (const std::optional<QByteArray> request = SensorChangeRequest(sensor, chosen, device)) {
        RequireSensor(request->size() == 4 && request->at(0) == static_cast<char>(sensor));
        const auto byte = [&](int i) { return static_cast<std::uint8_t>(request->at(i)); };
        RequireSensor(byte(1) >= 1 && byte(1) <= 16 && byte(2) >= 2 && byte(2) <= 4 && byte(3) <= 1);
        RequireSensor(chosen.type == kNoCode || byte(1) == chosen.type);
        RequireSensor(chosen.wiring == kNoCode || byte(2) == chosen.wiring);
    }
    (void)ChannelStateText(data[19]);

    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + kHeader),
                                           static_cast<int>(size - kHeader));
    if (const std::optional<float> factor = ReadR0Factor(text))
        RequireSensor(*factor >= 0.9f && *factor <= 1.1f);
}

} // namespace

TALVIK_FUZZ_ENTRY('E', FuzzEarliestSensor);
