/*
 * Reads single fields out of a copied device record by byte offset and packs a range into request
 * bytes. The readers work on the caller's Record, so Copy has to succeed first.
 */
#include "app/BatchRecord.h"

#include "device/HartLinkApi.h"
#include "fieldlink/HartDevTable.h"
#include "global/DeviceFloat.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace batchrecord {

// The record's 16-bit identity fields, named as the link names them.
static_assert(kManufacturerId16 == DevTableOffset::ManufacturerId16);
static_assert(kDeviceType16 == DevTableOffset::DeviceType16);

bool Copy(BYTE address, Record& record)
{
    return device::Link().GetDevTable(address, record.data(), kSize) == 0xF0;
}

float Float(const Record& record, std::size_t offset)
{
    float value = 0.0f;
    static_assert(sizeof value == 4);
    // Copied bytewise because a field need not be aligned for a float; offset + 4 must stay within
    // kSize.
    std::memcpy(&value, record.data() + offset, sizeof value);
    return value;
}

WORD Word(const Record& record, std::size_t offset)
{
    WORD value = 0;
    static_assert(sizeof value == 2);
    std::memcpy(&value, record.data() + offset, sizeof value);
    return value;
}

int TypeCode(const Record& record)
{
    return Word(record, kTypeCode);
}

// Byte 0 is the unit, bytes 1 to 4 the upper value and 5 to 8 the lower; one refused value
// discards the whole request.
std::optional<std::array<BYTE, 9>> RangeRequest(BYTE unit, float upper, float lower)
{
    std::array<BYTE, 9> request{};
    request[0] = unit;
    if (!PutDeviceFloat(&request[1], upper) || !PutDeviceFloat(&request[5], lower))
        return std::nullopt;
    return request;
}

} // namespace batchrecord
