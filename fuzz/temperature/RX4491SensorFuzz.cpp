// Arbitrary answers and typed texts as the sensor page of the dual-input temperature transmitters
// meets them, for both builds of the page. Input layout (after the entry's tag):
//   [0]  bit 0: the ZV718 family; bit 1: sensor 2; bits 2-3: the cold-junction mode chosen
//   then answers, each [command][length][data...], up to a length byte of 0xFF
//   then the user's texts, separated by '\n': fixed value, R0, four real values, level value.

#include "SensorInput.h"
#include "SensorReadout.h"
#include "SensorView.h"

#include "FuzzEntries.h"
#include "global/NumberCheck.h"

#include <QList>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

using fuzzentries::Check;

using namespace sensorpage;

bool InRange(const std::optional<float>& value, float lower, float upper)
{
    return !value || (std::isfinite(*value) && *value >= lower && *value <= upper);
}

void FuzzSensorPage(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    const Variant variant = (data[0] & 1) ? Variant::Zv718 : Variant::DualSensor;
    const int sensor = (data[0] >> 1) & 1;
    const int mode = (data[0] >> 2) & 3;
    std::size_t at = 1;

    SensorReadout readout;
    while (at + 2 <= size && data[at + 1] != 0xFF) {
        const BYTE command = data[at];
        const std::size_t count = std::min<std::size_t>(data[at + 1], size - at - 2);
        TakeAnswer(readout, command, data + at + 2, count);
        at += 2 + count;
    }
    at += 2;

    for (int s = 0; s < 2; ++s) {
        const SensorState& state = readout.sensors[static_cast<std::size_t>(s)];
        const SensorTexts shown = ShownTexts(state);
        (void)shown;
        const int unit = state.setting ? state.setting->unit : -1;
        for (const TypeItem& item : SensorTypes(variant, s, unit)) {
            Check(!item.text.isEmpty() || item.code == kNoSensor);
            for (int wires : WireCounts(variant, s, item.code))
                Check(wires >= 2 && wires <= (s == 0 ? 4 : 3));
        }
        if (state.setting)
            (void)ChannelTextId(state.setting->status);
    }
    // Sensor 2's points only while it is there, and a point is written and restored only where
    // it can be viewed.
    const LevelControlOffers level = LevelControls(readout);
    const bool present = SensorTwoPresent(readout);
    for (std::size_t s = 0; s < 2; ++s) {
        if (s == 1 && !present)
            Check(level.pointBox[s] == Offer::Off && level.value[s] == Offer::Off && level.restore[s] == Offer::Off);
        if (level.value[s] == Offer::On || level.restore[s] == Offer::On)
            Check(level.pointBox[s] == Offer::On && level.value[s] == level.restore[s]);
    }

    const QList<QByteArray> parts =
        QByteArray(reinterpret_cast<const char*>(data) + std::min(at, size), static_cast<qsizetype>(size - std::min(at, size)))
            .split('\n');
    const auto text = [&](int i) { return i < parts.size() ? QString::fromUtf8(parts[i]) : QString(); };

    const ColdJunctionCheck cold = CheckColdJunction(variant, mode, text(0), readout.bounds);
    Check(!cold.value || std::isfinite(*cold.value));
    Check(cold.value.has_value() == (cold.textId == 0));
    Check(InRange(ReadR0Factor(text(1)), 0.9f, 1.1f));
    const RealValuesCheck real = CheckRealValues(variant, sensor, {text(2), text(3), text(4), text(5)});
    if (real.values)
        for (float v : {real.values->ohm500, real.values->ohm2000, real.values->ohm4000, real.values->millivolt})
            Check(std::isfinite(v));
    if (const std::optional<float> metres = ReadLevelValue(text(6))) {
        Check(std::isfinite(*metres) && (*metres != 0.0f || IsZeroString(text(6))));
        const std::optional<QByteArray> request = tempcmd::LevelPointRequest(tempcmd::LevelPoint::One, *metres);
        Check(request && request->size() == 5);
    }

    if (const auto& setting = readout.sensors[static_cast<std::size_t>(sensor)].setting; setting && cold.value) {
        const SettingChoice choice{setting->type ^ (data[0] >> 4), setting->wires, mode};
        for (const DeviceRequest& request : SensorSettingRequests(variant, sensor, *setting, choice, *cold.value))
            Check(request.command >= 131 && request.command <= 134 && !request.data.isEmpty());
    }
}

} // namespace

TALVIK_FUZZ_ENTRY('S', FuzzSensorPage);
