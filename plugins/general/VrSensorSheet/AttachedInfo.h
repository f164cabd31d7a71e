#pragma once

// What the attached sensor information page reads from a device record, checks of what the user
// typed, and the request bytes of its writes. Pure functions: the page and its tests share them.

#include "fieldlink/HartDevTable.h"
#include "global/CodeTable.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <climits>

namespace attached {

inline constexpr int kCodedCount = 11;
inline constexpr int kCurrentCount = 4;
inline constexpr int kNoCode = INT_MIN; // a list without selection

using Codes = std::array<BYTE, kCodedCount>;
using Currents = std::array<float, kCurrentCount>;

// The code table of coded property k (wire byte k).
CodeTable CodedTable(int k);

// The attached information a record holds.
struct AttachedRecord {
    Currents currents{}; // high saturation, low saturation, high alarm, low alarm (mA)
    Codes codes{};
    QString serialNumber;
};
AttachedRecord ReadAttached(const HartDevTable& record);

// The sensor serial number is read and written only on type 0xE0B3 from device revision 3 on.
bool HasSerialNumber(const HartDevTable& record);

// The four current texts checked in wire order. failing is the position of the first value out
// of its range (-1 when all pass), a text that is no number (ReadTypedNumber) counting as out of
// range; values are the numbers read.
struct CurrentCheck {
    int failing = -1;
    Currents values{};
};
CurrentCheck CheckCurrents(const std::array<QString, kCurrentCount>& texts);

// Command 140: the four currents as big-endian IEEE 754 floats; nothing when one is not finite.
std::optional<QByteArray> CurrentsRequest(const Currents& currents);

// Command 141: for each list the code of its chosen row; a list without a chosen row (a code
// no table holds, or no read yet) sends back the code the device gave, so a write of another
// field never changes it.
QByteArray SensorInfoRequest(const std::array<int, kCodedCount>& chosenCodes, const Codes& deviceCodes);

enum class SerialCheck { Accepted, TooLong, Unchanged };
// kept: the serial number shown before; entered: what the user typed. Both are compared trimmed.
SerialCheck CheckSerialNumber(const QString& kept, const QString& entered);

// Command 128 sub-code 2: the trimmed serial number in upper case as 8-bit characters, padded
// with zeros to 16 bytes.
QByteArray SerialNumberRequest(const QString& serialNumber);

} // namespace attached
