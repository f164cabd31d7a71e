#pragma once

// What the sensor page checks of what the user typed and chose, and the requests that follow from
// it: pure functions of the texts, the choices and what the page knows, so the page and its tests
// build the same bytes. Every number is read by the one typed-number reader (whole text, "." in
// every language, finite); a text that is no number is refused like a value out of range, never
// sent as 0 or as a value typed before.

#include "SensorFamily.h"
#include "SensorReadout.h"

#include "platform/WinTypes.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace sensorpage {

struct DeviceRequest {
    BYTE command = 0;
    QByteArray data;
    bool operator==(const DeviceRequest&) const = default;
};

// The cold-junction fixed value against its bounds: the dual-sensor family asks the device for
// them (141), the ZV718 family has fixed ones. In mode "Fixed Value" the value must lie within the
// bounds, and a refused text is put back to what the page showed; in other modes (the edit then
// holds the device's value) the upper bound is wider, and the text is kept.
struct ColdJunctionCheck {
    std::optional<float> value; // the value to write; nothing when refused
    int textId = 0;             // the refusal's text
    bool resetEdit = false;
    float lower = 0.0f;         // the bounds the refusal names
    float upper = 0.0f;
};
ColdJunctionCheck CheckColdJunction(Variant variant, int mode, const QString& text,
                                    const std::optional<ColdJunctionBounds>& deviceBounds);

// The refusal's text with every "@" replaced by the lower and every "#" by the upper bound
// ("%.03f"); the text is never used as a format.
QString NameBounds(QString text, float lower, float upper);

// Whether a typed text differs from the text shown last, ignoring case.
bool TextChanged(const QString& typed, const QString& shown);

// The R0 correction factor: a number from 0.9 to 1.1 (single precision).
std::optional<float> ReadR0Factor(const QString& text);

// The four real values of a channel in the order of command 224 (and of tempcmd::RealValues).
enum class RealValue { Ohm500, Ohm2000, Ohm4000, Millivolt };
inline constexpr std::size_t kRealValueCount = 4;
struct RealValuesCheck {
    std::optional<tempcmd::RealValues> values; // nothing when one is refused
    RealValue refused = RealValue::Ohm500;     // the first refused, in the family's order
    int textId = 0;
};
// texts are indexed by RealValue. The dual-sensor family checks sensor 1's in the order 2000,
// 500, 4000 ohm, mV, and sensor 2's (and the ZV718 family both sensors') 500, 2000, 4000 ohm, mV.
RealValuesCheck CheckRealValues(Variant variant, int sensor, const std::array<QString, kRealValueCount>& texts);

// A liquid-level point's value in metres: any number, but a value of 0 only from a zero text
// ("0", or "0." and one to thirteen zeros), so "-0" is refused.
std::optional<float> ReadLevelValue(const QString& text);

// The sensor of a column (0 or 1) as the requests name it.
tempcmd::Sensor SensorIndex(int sensor);

// The choices of a sensor's type, wiring and cold-junction boxes (the items' data).
struct SettingChoice {
    int type = 0;
    int wires = 0;
    int mode = 0;
};
// The requests that write a sensor's setting: 133 always; 134 when the mode changed (on the
// dual-sensor family only for a thermocouple); 131 for a thermocouple whose fixed value changed.
// Nothing when neither type, wiring, mode nor fixed value differ from what the device said.
std::vector<DeviceRequest> SensorSettingRequests(Variant variant, int sensor, const SensorSetting& device,
                                                 const SettingChoice& choice, float fixedValue);

} // namespace sensorpage
