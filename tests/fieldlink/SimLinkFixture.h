#pragma once

// Link tests against the simulated field device: a loop of simulated devices on a pty, and the
// send path and link core that talk to it, as the program's link does (no serial port object in
// between). A test adds its devices to `loop`, then calls StartLoop().

#include "fieldlink/HartParserSets.h"
#include "fieldlink/HartSendPath.h"

#include "PtyPump.h"
#include "sim/Loop.h"

#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <vector>

namespace simlink {

using Bytes = std::vector<std::uint8_t>;

// A float as the record keeps it: host order.
inline Bytes hostFloat(float f)
{
    const auto v = std::bit_cast<std::uint32_t>(f);
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

// Hands the frames the send path builds to the pty.
class PumpWriter : public HartPortWriter {
public:
    bool Write(const BYTE* bytes, std::size_t length) override { return pump && pump->Write(bytes, length); }
    testsupport::PtyPump* pump = nullptr;
};

class SimLinkTest : public ::testing::Test {
protected:
    void StartLoop()
    {
        loop.start();
        pump = std::make_unique<testsupport::PtyPump>(loop.ptyPath(),
                                                      [this](const std::uint8_t* b, std::size_t n) { core.Feed(b, n); });
        ASSERT_TRUE(pump->ok());
        writer.pump = pump.get();
        send.SetPortWriter(&writer);
        core.ResetCommState();
    }
    void TearDown() override
    {
        send.SetPortWriter(nullptr);
        pump.reset();
    }

    HartReply Exchange(WORD command, BYTE index, const Bytes& data = {})
    {
        core.SetCurrentIndex(index);
        return send.Transact(command, index, data.empty() ? nullptr : data.data(), static_cast<BYTE>(data.size()));
    }
    BYTE Send(WORD command, BYTE index, const Bytes& data = {}) { return Exchange(command, index, data).result; }
    Bytes Record(BYTE index) const
    {
        Bytes out(kHartDevTableSize);
        core.CopyDevTable(index, out.data());
        return out;
    }
    static Bytes Field(const Bytes& record, std::size_t offset, std::size_t n)
    {
        return Bytes(record.begin() + static_cast<std::ptrdiff_t>(offset),
                     record.begin() + static_cast<std::ptrdiff_t>(offset + n));
    }

    hartsim::Loop loop;
    HartLinkCore core{FieldlinkParserCatalog()};
    HartSendPath send{core};
    PumpWriter writer;
    std::unique_ptr<testsupport::PtyPump> pump;
};

} // namespace simlink
