#pragma once

// What the configuration generator offers in its four lists, by the device's configuration name
// and device revision. Each function gives the list's entries, or nothing when the list is left
// as it was. Entry code 6666 is the blank entry "   " (not set).

#include <QString>

#include <optional>
#include <vector>

namespace generatelists {

inline constexpr int kBlankCode = 6666;
inline constexpr int kNoSelection = -1;

struct Entry {
    QString text;
    int code;
    bool operator==(const Entry&) const = default;
};
using List = std::optional<std::vector<Entry>>;

// The configuration names that have lists of their own.
inline constexpr char kRx4491[] = "RX4491.ini";
inline constexpr char kZv718R[] = "meterZV718-R.ini";
inline constexpr char kZv718[] = "meterZV718.ini";

List Units(const QString& config);
// unitCode: the code of the selected unit (kNoSelection when none).
List SensorTypes(const QString& config, int deviceRevision, int unitCode);
// sensorCode: the code of the selected sensor type (kNoSelection when none).
List Wirings(const QString& config, int deviceRevision, int sensorCode);
List ColdJunctions(const QString& config, int deviceRevision);

// The sensor-type name of a code in the RX4491 list (codes 1 to 17), empty for another code.
QString Rx4491SensorName(int code);
// The RX4491 texts of the units 32 to 37, wirings 2 to 4 and cold-junction modes 0 to 3.
QString Rx4491UnitName(int code);
QString WiringName(int code);
QString Rx4491ColdJunctionName(int code);

} // namespace generatelists
