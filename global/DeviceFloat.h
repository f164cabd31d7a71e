#pragma once

// Floats as a device takes them: IEEE-754 single precision, four bytes in the byte order of the
// command. Every request builder puts its floats through these two functions, which refuse a value
// that is not finite: a request that would carry NaN or infinity is never built, and nothing is sent.

#include <QByteArray>

#include <cstdint>

enum class FloatOrder {
    BigEndian,    // most significant byte first: the order of HART payloads
    LittleEndian, // least significant byte first, where a command says so
};

// Appends the four bytes of value; false, and nothing appended, when value is not finite.
[[nodiscard]] bool AppendDeviceFloat(QByteArray& out, float value, FloatOrder order = FloatOrder::BigEndian);

// Writes the four bytes of value from out on; false, and nothing written, when value is not finite.
[[nodiscard]] bool PutDeviceFloat(std::uint8_t* out, float value, FloatOrder order = FloatOrder::BigEndian);
