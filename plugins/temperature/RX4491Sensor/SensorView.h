#pragma once

// What the sensor page shows of what it knows, and which controls it offers: pure rules over the
// readout and the boxes' choices, so the page and its tests apply the same ones.

#include "SensorFamily.h"
#include "SensorReadout.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace sensorpage {

inline constexpr int kModeFixedValue = 2;
inline constexpr int kModeSensorTwoValue = 3;

struct TypeItem {
    int code;
    QString text;
    bool operator==(const TypeItem&) const = default;
};

// The types a sensor's box offers for the channel's unit code: sensor 2's box begins with "No
// Sensor" (code 0); a unit the family has no types for adds nothing more.
std::vector<TypeItem> SensorTypes(Variant variant, int sensor, int unit);

// The wire counts a sensor's wiring box offers for the chosen type (none for a type the family
// does not know). Only sensor 1 offers four wires.
std::vector<int> WireCounts(Variant variant, int sensor, int type);

// What becomes of the fourth item of sensor 1's cold-junction box, "Sensor 2 Vaule", for sensor
// 2's type code.
enum class SensorTwoValueItem { Add, Remove, Keep };
SensorTwoValueItem SensorTwoValue(Variant variant, int sensorTwoType);

// Cold-junction compensation applies to thermocouples: the box is offered for one, and the
// fixed-value edit when the mode is "Fixed Value"; nothing while the page disables its controls.
struct ColdJunctionControls {
    bool box = false;
    bool fixedValue = false;
};
ColdJunctionControls ColdJunctionOffered(Variant variant, bool disabling, int type, int mode);

// Sensor 2 is present when its type code is known and not "No Sensor".
bool SensorTwoPresent(const SensorReadout& readout);

// The text id of a channel status: one for each single bit and for 0, "Cfg Error" for any other.
int ChannelTextId(int status);

// The unit text of a temperature-module unit code; nothing for a code not among the eleven.
std::optional<QString> UnitText(int unit);

// The texts a sensor's edits show; empty where the page has no answer yet.
struct SensorTexts {
    QString upper, lower, span; // "%.3f"
    QString raw;                // the reading cut to a whole number
    QString r0;                 // "%f"
    QString coldJunction;       // "%.3f"
    // "%.3f", in the order of command 224: 500, 2000, 4000 ohm, mV.
    std::array<QString, 4> realValues;
    std::array<QString, 2> levelPoints; // "%f", points 0 and 1
};
SensorTexts ShownTexts(const SensorState& sensor);

// The liquid-level controls of both sensors by sensor 1's unit: with a length unit other than
// metres the points can be chosen and viewed; with metres written (sensor 2's only while present);
// with any other unit, or none known, nothing. Apply is left as it was where the points are only
// viewed.
enum class Offer { On, Off, Keep };
struct LevelControlOffers {
    std::array<Offer, 2> pointBox{Offer::Off, Offer::Off};
    std::array<Offer, 2> value{Offer::Off, Offer::Off};
    std::array<Offer, 2> apply{Offer::Off, Offer::Off};
    std::array<Offer, 2> restore{Offer::Off, Offer::Off};
};
LevelControlOffers LevelControls(const SensorReadout& readout);

} // namespace sensorpage
