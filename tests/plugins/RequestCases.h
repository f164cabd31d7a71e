#pragma once

// Table tests of request builders: each case builds a request and names the bytes it must be, or
// nullopt when the builder must refuse.

#include <gtest/gtest.h>

#include <QByteArray>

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
