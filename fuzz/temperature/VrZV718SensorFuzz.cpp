// The ZV718 family's own rules of the sensor page (plug-in VrZV718Sensor) against arbitrary
// input: its type list by unit, its fixed cold-junction ranges, the order and ranges of its real
// values and the mode written whatever the type. Input layout (after the entry's tag):
//   [0]  bit 0: sensor 2; bits 1-2: the cold-junction mode chosen
//   [1]  the device's type, [2] its wire count, [3] its mode, [4] the channel's unit, [5] the type chosen
//   then the user's texts, separated by '\n': fixed value, 500, 2000, 4000 ohm, mV.

#include "SensorFamily.h"
#include "SensorInput.h"
#include "SensorView.h"

#include "FuzzEntries.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace sensorpage;

constexpr std::size_t kHeader = 6;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool Within(float v, float lower, float upper)
{
    return std::isfinite(v) && v >= lower && v <= upper;
}

void FuzzZv718SensorPage(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeader)
        return;
    const Variant zv = Variant::Zv718;
    const int sensor = data[0] & 1;
    const int mode = (data[0] >> 1) & 3;
    const QList<QByteArray> parts =
        QByteArray(reinterpret_cast<const char*>(data) + kHeader, static_cast<qsizetype>(size - kHeader)).split('\n');
    const auto text = [&](int i) { return i < parts.size() ? QString::fromUtf8(parts[i]) : QString(); };

    for (const TypeItem& item : SensorTypes(zv, sensor, data[4])) {
        Require(item.code >= 0 && item.code <= 22);
        Require(item.code != 0 || sensor == 1);
        for (int wires : WireCounts(zv, sensor, item.code))
            Require(wires == 2 || (IsResistanceType(zv, item.code) && wires <= (sensor == 0 ? 4 : 3)));
    }

    // Fixed value: -40 to 85 in mode "Fixed Value" (the edit reset), else -45 to 95 (the text kept).
    const ColdJunctionCheck cold = CheckColdJunction(zv, mode, text(0), std::nullopt);
    const bool fixed = mode == 2;
    if (cold.value)
        Require(fixed ? Within(*cold.value, -40.0f, 85.0f) : Within(*cold.value, -45.0f, 95.0f));
    else
        Require(cold.textId == (fixed ? 4745 : 4746) && cold.resetEdit == fixed);

    const RealValuesCheck real = CheckRealValues(zv, sensor, {text(1), text(2), text(3), text(4)});
    if (real.values) {
        Require(Within(real.values->ohm500, 350.0f, 490.0f) && Within(real.values->ohm2000, 1200.0f, 1900.0f));
        Require(Within(real.values->ohm4000, 2500.0f, 3900.0f) && Within(real.values->millivolt, 10.0f, 19.0f));
    }

    SensorSetting device;
    device.type = data[1];
    device.wires = data[2];
    device.mode = data[3];
    const SettingChoice choice{data[5], data[2], mode};
    const std::vector<DeviceRequest> requests =
        SensorSettingRequests(zv, sensor, device, choice, cold.value.value_or(device.coldJunction));
    const auto sent = [&](BYTE command) {
        return std::any_of(requests.begin(), requests.end(), [&](const DeviceRequest& r) { return r.command == command; });
    };
    // The mode goes out whenever it changed, whatever the type; a fixed value only for a thermocouple.
    Require(sent(134) == (mode != device.mode));
    Require(!sent(131) || IsThermocoupleType(zv, choice.type));
    Require(requests.empty() || requests.front().command == 133);
}

} // namespace

TALVIK_FUZZ_ENTRY('Z', FuzzZv718SensorPage);
