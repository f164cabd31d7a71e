#pragma once

// Copies the data bytes of one answer into the record it belongs to. Each field is written only
// when the answer carries every byte of it: bytes that did not come stay what the record held,
// never what an earlier frame left in the receive buffer.

#include "fieldlink/HartRspContext.h"
#include "fieldlink/HartWireData.h"

#include <cstddef>
#include <optional>

class AnswerFields {
public:
    // The fields of the current device's record, or none when the answer has no data pointer or
    // comes from another device.
    static std::optional<AnswerFields> Select(HartRspContext& ctx, const BYTE* data, BYTE count)
    {
        if (!data)
            return std::nullopt;
        const BYTE index = ctx.SelectRecord();
        if (index >= kHartDevTableCount)
            return std::nullopt;
        return AnswerFields(ctx.Record(index), data, count);
    }

    AnswerFields(HartDevTable& record, const BYTE* data, BYTE count) : record_(record), data_(data), count_(count) {}

    BYTE Count() const { return count_; }
    bool Has(std::size_t from, std::size_t n) const { return Holds(count_, from, n); }
    // Data byte at a position the caller has checked with Has().
    BYTE At(std::size_t pos) const { return data_[pos]; }
    HartDevTable& Record() { return record_; }

    // record[off] := data[from]
    bool Byte(std::size_t off, std::size_t from)
    {
        if (!Has(from, 1))
            return false;
        record_.setU8(off, data_[from]);
        return true;
    }
    // n bytes in wire order.
    bool AsReceived(std::size_t off, std::size_t from, std::size_t n)
    {
        if (!Has(from, n))
            return false;
        record_.put(off, data_ + from, n);
        return true;
    }
    // A big-endian 4-byte value in host order (least significant byte first).
    bool HostOrder32(std::size_t off, std::size_t from)
    {
        if (!Has(from, 4))
            return false;
        const BYTE* p = data_ + from;
        record_.setU32(off, DWORD{p[0]} << 24 | DWORD{p[1]} << 16 | DWORD{p[2]} << 8 | DWORD{p[3]});
        return true;
    }
    // A big-endian 2-byte value in host order.
    bool HostOrder16(std::size_t off, std::size_t from)
    {
        if (!Has(from, 2))
            return false;
        record_.setU16(off, WireU16(data_ + from));
        return true;
    }

private:
    HartDevTable& record_;
    const BYTE* data_;
    BYTE count_;
};
