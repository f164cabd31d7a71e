#pragma once

// Table tests of request builders: each case builds a request and names the bytes it must be, or
// nullopt when the builder must refuse.

#include <gtest/gtest.h>

#include <QByteArray>

#include <bit>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>

namespace requesttest {

using Built = std::optional<QByteArray>;

inline QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

// A float as a request carries it, most significant byte first.
inline QByteArray BeFloat(float value)
{
    const auto bits = std::bit_cast<std::uint32_t>(value);
    return Bytes({static_cast<int>(bits >> 24), static_cast<int>((bits >> 16) & 0xFF),
                  static_cast<int>((bits >> 8) & 0xFF), static_cast<int>(bits & 0xFF)});
}

struct RequestCase {
    const char* name;
    std::function<Built()> build;
    Built expected; // nullopt: the request is refused
};

inline void ExpectBuilt(const RequestCase& c)
{
    const Built built = c.build();
    ASSERT_EQ(built.has_value(), c.expected.has_value()) << c.name;
    if (built) {
        EXPECT_EQ(built->toHex(' '), c.expected->toHex(' ')) << c.name;
    }
}

} // namespace requesttest
