/*
 * Gives a byte array of fixed size typed access by offset. Numbers are assembled and split byte by
 * byte, so the stored order does not depend on the processor, and an access that would leave the
 * array throws std::out_of_range before any byte is copied.
 */
#pragma once

// A fixed byte layout shared with other deliverables. Fields are read and written at named offsets
// through memcpy so that odd offsets and the packed layout never depend on the compiler.

#include "platform/WinTypes.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <stdexcept>

template <std::size_t N>
class ByteBlock {
public:
    static constexpr std::size_t kSize = N;

    BYTE* data() { return bytes_.data(); }
    const BYTE* data() const { return bytes_.data(); }
    static constexpr std::size_t size() { return N; }

    BYTE u8(std::size_t off) const { return bytes_.at(off); }
    void setU8(std::size_t off, BYTE v) { bytes_.at(off) = v; }

    // Numbers are stored least significant byte first (host order of the original target).
    WORD u16(std::size_t off) const { return static_cast<WORD>(get<2>(off, 0) | get<2>(off, 1) << 8); }
    void setU16(std::size_t off, WORD v)
    {
        BYTE b[2] = {static_cast<BYTE>(v), static_cast<BYTE>(v >> 8)};
        put(off, b, 2);
    }
    // Starts at the highest byte and shifts down to the lowest: stored bytes 78 56 34 12 (hex)
    // give 0x12345678.
    DWORD u32(std::size_t off) const
    {
        DWORD v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | get<4>(off, i);
        return v;
    }
    void setU32(std::size_t off, DWORD v)
    {
        BYTE b[4] = {static_cast<BYTE>(v), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v >> 16),
                     static_cast<BYTE>(v >> 24)};
        put(off, b, 4);
    }
    float f32(std::size_t off) const
    {
        // The float's bits pass through u32, so floats share the byte order of the integers.
        DWORD bits = u32(off);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    void setF32(std::size_t off, float f)
    {
        static_assert(sizeof(float) == 4);
        DWORD bits;
        std::memcpy(&bits, &f, sizeof bits);
        setU32(off, bits);
    }

    void read(std::size_t off, void* out, std::size_t n) const
    {
        check(off, n);
        std::memcpy(out, bytes_.data() + off, n);
    }
    void put(std::size_t off, const void* in, std::size_t n)
    {
        // Checked before the copy, so a field that does not fit leaves the block unchanged rather
        // than partly written.
        check(off, n);
        std::memcpy(bytes_.data() + off, in, n);
    }
    void fill(BYTE v) { bytes_.fill(v); }

    bool operator==(const ByteBlock&) const = default;

private:
    template <std::size_t W>
    BYTE get(std::size_t off, int i) const
    {
        check(off, W);
        return bytes_[off + i];
    }
    static void check(std::size_t off, std::size_t n)
    {
        // The first test keeps N - off from wrapping below zero, and comparing n with the
        // remainder avoids an overflow in off + n. With N = 92, four bytes at 88 pass and four at
        // 89 throw.
        if (off > N || n > N - off)
            throw std::out_of_range("ByteBlock field outside the layout");
    }

    std::array<BYTE, N> bytes_{};
};
