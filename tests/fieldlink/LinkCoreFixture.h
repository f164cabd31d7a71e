#pragma once

// A link core with recording test parsers, fed by the slave-frame builder, on a clock that moves
// only when the test moves it.

#include "fieldlink/HartLinkCore.h"

#include "HartSlaveFrames.h"
#include "ManualClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace linktest {

struct ParserCall {
    char parser;
    WORD command;
    BYTE count;
    std::vector<BYTE> data;
    BYTE selected;
};

inline std::vector<ParserCall>& Calls()
{
    static std::vector<ParserCall> calls;
    return calls;
}

template <char Name>
BYTE Recording(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    const BYTE selected = ctx.SelectRecord();
    Calls().push_back({Name, ctx.Command(), count, std::vector<BYTE>(data, data + count), selected});
    return 0;
}

// Stores the answer's first data byte into every byte of the selected record's message field.
inline BYTE StoreMessage(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    BYTE index = 255;
    if (!CheckRspCodeAndCount(ctx, index, data, count, 1))
        return 0;
    for (std::size_t i = 0; i < 24; ++i)
        ctx.Record(index).setU8(DevTableOffset::Message + i, data[0]);
    return 0;
}

inline const HartParserCatalog& TestCatalog()
{
    static const HartParserCatalog catalog{
        [](const HartTypeSetContext&, HartParserSetBuilder& set) {
            set.Enter({0, 1, 13, 523}, &Recording<'B'>);
            set.Enter(12, &StoreMessage);
        },
        [](const HartTypeSetContext&, HartParserSetBuilder& set) { set.Enter({128, 130}, &Recording<'D'>); },
        {
            {{0x1234, 0x1235}, [](const HartTypeSetContext& ctx, HartParserSetBuilder& set) {
                 set.Enter(130, &Recording<'T'>);
                 set.Enter(35, ctx.deviceRevision == 2 ? &Recording<'2'> : &Recording<'3'>);
             }},
            {{0xE186}, [](const HartTypeSetContext&, HartParserSetBuilder& set) { set.Enter(45, &Recording<'Z'>); }},
        },
    };
    return catalog;
}

// The frame bytes a monitor block holds.
inline std::vector<BYTE> FrameOf(const MonitorBlock& block)
{
    std::vector<BYTE> out(block.FrameLength());
    block.read(MonitorOffset::Frame, out.data(), out.size());
    return out;
}

inline constexpr std::array<BYTE, 5> kAddress{0x26, 0x06, 0x11, 0x22, 0x33}; // as the record stores it

class LinkCoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Calls().clear();
        core.SpecialRcv(0, 0, 0);
        core.WithRecords([](HartDevTables& r) {
            r[5].put(DevTableOffset::LongAddress, kAddress.data(), kAddress.size());
            return 0;
        });
        core.SetCurrentIndex(5);
    }

    void Feed(const testsupport::Bytes& bytes) { core.Feed(bytes.data(), bytes.size()); }

    // Makes a request outstanding as the send path would, without a port.
    void Request(WORD command, BYTE index = 5)
    {
        HartTxFrame frame;
        ASSERT_TRUE(core.PrepareRequest(command, index, nullptr, 0, frame));
        core.MarkWritten(HartLinkCore::WallClock::now(), HartLinkCore::WallClock::now());
    }
    // Ends the outstanding request as the send path does after its wait, with its reply.
    HartReply Finish() { return core.EndRequest(); }
    bool Answered() { return Finish().Answered(); }
    std::uint64_t Bursts() { return core.BurstCount(); }
    BYTE LinkState()
    {
        return core.WithArbiter([](HartLinkArbiter& a, HartRcvParser&) { return a.State(); });
    }

    std::vector<BYTE> Monitor()
    {
        std::vector<BYTE> block(kMonitorBlockSize);
        core.CopyMonitor(block.data(), block.size());
        const DWORD n = block[260] | block[261] << 8;
        return std::vector<BYTE>(block.begin(), block.begin() + n);
    }
    DWORD MonitorKindValue()
    {
        std::vector<BYTE> block(kMonitorBlockSize);
        core.CopyMonitor(block.data(), block.size());
        return block[264];
    }

    testsupport::ManualClock clock; // before the core: its steps read the time
    HartLinkCore core{TestCatalog()};
};

} // namespace linktest
