#pragma once

// A link core with the library's own parser sets, answered through the slave-frame builder, and
// a way to state what an answer must leave in the records: the fields it writes, and nothing else.

#include "fieldlink/AdditionalStatusNotice.h"
#include "fieldlink/HartLinkCore.h"
#include "fieldlink/HartParserSets.h"

#include "HartSlaveFrames.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace rsptest {

using testsupport::Bytes;
using testsupport::HartSlaveFrame;

// Bytes of a field as the record holds it.
struct Field {
    std::size_t offset;
    Bytes bytes;
};

// A float as it travels (big-endian) and as the record keeps it (least significant byte first).
inline Bytes WireFloat(float f)
{
    const auto v = std::bit_cast<std::uint32_t>(f);
    return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}
inline Bytes HostFloat(float f)
{
    const auto v = std::bit_cast<std::uint32_t>(f);
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}
inline Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
inline Bytes Run(std::size_t n, std::uint8_t first)
{
    Bytes out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<std::uint8_t>(first + i);
    return out;
}

inline constexpr std::array<BYTE, 5> kAddress{0x9A, 0x06, 0x11, 0x22, 0x33}; // as the record stores it
inline constexpr BYTE kIndex = 5;
// Every byte of the answering record starts as this, so that any write shows.
inline constexpr BYTE kFill = 0xA5;

inline int& Notices()
{
    static int n = 0;
    return n;
}
inline void CountNotice()
{
    ++Notices();
}

class ResponseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Notices() = 0;
        wiredNotifier = SetAdditionalStatusNotifier(&CountNotice);
        core.SpecialRcv(0, 0, 0);
        core.WithRecords([](HartDevTables& r) {
            r[kIndex].fill(kFill);
            r[kIndex].put(DevTableOffset::LongAddress, kAddress.data(), kAddress.size());
            return 0;
        });
        core.SetCurrentIndex(kIndex);
    }
    void TearDown() override { SetAdditionalStatusNotifier(wiredNotifier); }

    void Preset(const std::vector<Field>& fields, BYTE index = kIndex)
    {
        core.WithRecords([&](HartDevTables& r) {
            for (const Field& f : fields)
                r[index].put(f.offset, f.bytes.data(), f.bytes.size());
            return 0;
        });
    }

    // The request goes out as the send path builds it; the device answers to it.
    void Request(WORD command, BYTE index = kIndex)
    {
        HartTxFrame frame;
        ASSERT_TRUE(core.PrepareRequest(command, index, nullptr, 0, frame));
        lastRequest = frame;
        core.MarkWritten(HartLinkCore::WallClock::now(), HartLinkCore::WallClock::now());
    }
    void Feed(const Bytes& bytes) { core.Feed(bytes.data(), bytes.size()); }
    void Answer(WORD command, BYTE rsp, const Bytes& data)
    {
        Request(command);
        Feed(HartSlaveFrame::LongAck(kAddress, static_cast<std::uint8_t>(command)).Status(rsp, 0).Data(data).bytes());
        lastReply = core.EndRequest();
    }

    Bytes Record(BYTE index) const
    {
        Bytes out(kHartDevTableSize);
        core.CopyDevTable(index, out.data());
        return out;
    }
    std::vector<Bytes> AllRecords() const
    {
        std::vector<Bytes> out;
        for (BYTE i = 0; i < kHartDevTableCount; ++i)
            out.push_back(Record(i));
        return out;
    }
    Bytes ConverterInfo() const
    {
        Bytes out(kModbusHartInfoSize);
        core.CopyConverterInfo(out.data());
        return out;
    }
    // The response text of the last answer's reply.
    std::u16string Text() const { return ErrCodeText(lastReply.textId).toStdU16String(); }

    // The base set alone: the answers reach these parsers whatever the device-type sets add.
    static const HartParserCatalog& BaseSetOnly()
    {
        static const HartParserCatalog catalog{FieldlinkParserCatalog().baseSet, nullptr, {}};
        return catalog;
    }

    HartLinkCore core{BaseSetOnly()};
    HartTxFrame lastRequest;
    HartReply lastReply;
    AdditionalStatusNotifier wiredNotifier = nullptr;
};

// after equals before except in the fields, which hold exactly their bytes.
inline ::testing::AssertionResult OnlyFieldsChanged(const Bytes& before, const Bytes& after,
                                                    const std::vector<Field>& fields)
{
    std::vector<int> expected(before.size(), -1);
    for (const Field& f : fields) {
        for (std::size_t i = 0; i < f.bytes.size(); ++i)
            expected.at(f.offset + i) = f.bytes[i];
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        const int want = expected[i] >= 0 ? expected[i] : before[i];
        if (after[i] != want)
            return ::testing::AssertionFailure() << "byte " << i << " is " << int(after[i]) << ", expected " << want;
    }
    return ::testing::AssertionSuccess();
}

inline std::string Utf8(const std::u16string& s)
{
    std::string out;
    for (char16_t c : s)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

} // namespace rsptest
