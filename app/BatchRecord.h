#pragma once

// The device-record fields that the batch dialogs read, and the range request they build from
// them. The record keeps floats in host order; on the wire they travel big-endian.

#include "platform/WinTypes.h"

#include <array>
#include <optional>
#include <cstddef>

namespace batchrecord {

inline constexpr int kSize = 2508;
using Record = std::array<BYTE, kSize>;

inline constexpr std::size_t kManufacturerCode = 7;
inline constexpr std::size_t kDeviceTypeLow = 2;
inline constexpr std::size_t kDeviceRevision = 10;
inline constexpr std::size_t kSoftwareRevision = 11;
inline constexpr std::size_t kDescriptor = 19; // 12 bytes
inline constexpr std::size_t kDate = 31;       // day, month, year - 1900
inline constexpr std::size_t kRangeUnit = 150;
inline constexpr std::size_t kUpperRange = 152;
inline constexpr std::size_t kLowerRange = 156;
inline constexpr std::size_t kSensorType = 188; // first sensor block, sensor type
inline constexpr std::size_t kTypeCode = 1536;  // 16 bits
inline constexpr std::size_t kManufacturerId16 = 1588;
inline constexpr std::size_t kDeviceType16 = 1590;
static_assert(kDeviceType16 + 2 <= kSize);

// Copies the record of a polling address; false when the link refused.
bool Copy(BYTE address, Record& record);
float Float(const Record& record, std::size_t offset);
WORD Word(const Record& record, std::size_t offset);
int TypeCode(const Record& record);

// Command 35's request: unit, upper and lower range value, big-endian; nothing when a value is not
// finite (a device whose range read back as no number).
std::optional<std::array<BYTE, 9>> RangeRequest(BYTE unit, float upper, float lower);

} // namespace batchrecord
