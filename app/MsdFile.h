#pragma once

// The batch configuration file (".msd"): two text lines, UTF-8.
//   line 1: "<type code>, <device revision>, <software revision / 10 with one decimal>, \n"
//   line 2: "<key>=<value>, " for each item, no line end after the last one.
// Reading and writing are pure: bytes in, items and per-item problems out. A value the batch run
// could not use is reported and left out, never turned into a zero.

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace msd {

enum Key : int {
    KeyTag = 1,
    KeyUnit = 10,
    KeySensorType = 11,
    KeyWiring = 12,
    KeyColdJunction = 13,
    KeyUpperRange = 14,
    KeyLowerRange = 15,
    KeyMessage = 16,
};

// HART messages are 32 packed characters; a longer one would be cut by the device's field.
inline constexpr int kMaxMessageChars = 32;

struct Header {
    int typeCode = 0;
    int deviceRevision = 0;
    float softwareRevision = 0.0f; // the device's software revision / 10
};

struct Item {
    int key = 0;
    QString value;
    // "key=value" as it stands in the file (the batch run orders items by this text).
    QString Text() const { return QString::number(key) + QLatin1Char('=') + value; }
    bool operator==(const Item&) const = default;
};

struct ItemError {
    int position = 0; // 1-based position of the item on line 2; 0: line 1
    QString item;     // the item's text as read
    QString reason;
};

struct ReadResult {
    Header header;
    // How many of line 1's three fields were read (a field not read keeps the caller's value).
    int headerFields = 0;
    std::vector<Item> items; // file order
    std::vector<ItemError> errors;
};

// Parses a file's content. Items that do not split into exactly one key and one value, keys
// that are no number, unit/sensor/wiring/cold-junction values that are no whole number, range
// values that are no finite number and messages over 32 characters are reported and left out.
ReadResult Read(const QByteArray& content);

// The value lists of the dual-sensor temperature transmitter configuration ("RX4491.ini"):
// units 32 to 37, sensor types 1 to 17, wirings 2 to 4, cold-junction modes 0 to 3. Items of
// keys 10 to 13 outside them are moved from result.items to result.errors.
void CheckRx4491Lists(ReadResult& result);

// A range text as the generator and the batch run read it: leading blanks, then a number; what
// follows the number is ignored. Empty when no finite number begins the text.
std::optional<float> ReadRangeValue(const QString& text);

// True when the text can stand as a value: no "=", no ", " and no line break.
bool CanCarry(const QString& text);

// The file's content. Every value must pass CanCarry.
QByteArray Write(const Header& header, const std::vector<Item>& items);

// The header of a device: type code, device revision and software revision / 10.
Header MakeHeader(int typeCode, int deviceRevision, int softwareRevision);

} // namespace msd
