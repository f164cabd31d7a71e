#pragma once

// Feeds one device-specific answer through a link core with the library's own parser sets, as
// SpecialRcv sets them up for a type, and reports what the answer changed in the current record
// and the converter blocks.

#include "fieldlink/ErrCodeText.h"
#include "fieldlink/HartLinkCore.h"
#include "fieldlink/HartParserSets.h"
#include "platform/Profile.h"
#include "platform/ProgramFolder.h"

#include "HartSlaveFrames.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <ostream>
#include <vector>

namespace makertest {

using testsupport::Bytes;

inline constexpr std::array<BYTE, 5> kAddress{0x26, 0x06, 0x11, 0x22, 0x33};
inline constexpr BYTE kIndex = 5;
// A device no record holds: its burst frames find no record.
inline constexpr std::array<BYTE, 5> kOtherAddress{0x26, 0x06, 0x11, 0x22, 0x44};

// Wire (big-endian) and stored (least significant first) forms of numbers.
inline Bytes be32(DWORD v) { return {BYTE(v >> 24), BYTE(v >> 16), BYTE(v >> 8), BYTE(v)}; }
inline Bytes le32(DWORD v) { return {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)}; }
inline Bytes be(float f) { return be32(std::bit_cast<DWORD>(f)); }
inline Bytes le(float f) { return le32(std::bit_cast<DWORD>(f)); }
inline Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
inline Bytes run(BYTE first, std::size_t n)
{
    Bytes out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = BYTE(first + i);
    return out;
}

// The state an answer may change, laid end to end: the record, the information block, the seven
// device-variable blocks.
inline constexpr std::size_t kInfoAt = kHartDevTableSize;
inline constexpr std::size_t kBlocksAt = kInfoAt + kModbusHartInfoSize;
inline constexpr std::size_t kStateSize = kBlocksAt + kModbusHartDevInfoCount * kModbusHartDevInfoSize;

struct Write {
    std::size_t at;
    Bytes bytes;
};
inline Write rec(std::size_t off, Bytes b) { return {off, std::move(b)}; }
inline Write inf(std::size_t off, Bytes b) { return {kInfoAt + off, std::move(b)}; }
inline Write blk(std::size_t k, std::size_t off, Bytes b) { return {kBlocksAt + k * kModbusHartDevInfoSize + off, std::move(b)}; }

struct AnswerCase {
    const char* name;
    WORD type;
    WORD command;
    Bytes data;
    std::vector<Write> writes; // everything else stays as it was
    BYTE rsp = 0;
    DWORD text = ErrCodeId::NoCommandSpecificErrors;
    WORD revision = 0;
    int russianProduct = 0;
    bool foreign = false; // sent in a burst frame while another device is current
    Bytes prime{};        // an earlier answer of the same command, so that a cleared field shows
};

inline std::ostream& operator<<(std::ostream& os, const AnswerCase& c) { return os << c.name; }

class MakerAnswerTest : public ::testing::TestWithParam<AnswerCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.ok());
        platform::SetProgramFolder(dir.path() + "/");
    }
    void TearDown() override { platform::SetProgramFolder(QString()); }

    void SetRussianProduct(int type)
    {
        platform::WritePrivateProfileString("RussianProduct", "type", QString::number(type),
                                            dir.file("VrSetting.ini"));
    }

    Bytes State()
    {
        Bytes s(kStateSize);
        core.CopyDevTable(kIndex, s.data());
        core.CopyConverterInfo(s.data() + kInfoAt);
        for (std::size_t k = 0; k < kModbusHartDevInfoCount; ++k)
            core.CopyConverterDevInfo(k, s.data() + kBlocksAt + k * kModbusHartDevInfoSize);
        return s;
    }

    // The response text of the last answer's reply.
    QString Text() { return ErrCodeText(lastReply.textId); }

    void Request(WORD command, const Bytes& data = {})
    {
        HartTxFrame frame;
        ASSERT_TRUE(core.PrepareRequest(command, kIndex, data.empty() ? nullptr : data.data(), data.size(), frame));
        core.MarkWritten(HartLinkCore::WallClock::now(), HartLinkCore::WallClock::now());
    }

    void Answer(WORD command, BYTE rsp, const Bytes& data)
    {
        const Bytes f = testsupport::HartSlaveFrame::LongAck(kAddress, static_cast<std::uint8_t>(command))
                            .Status(rsp, 0)
                            .Data(data)
                            .bytes();
        core.Feed(f.data(), f.size());
        lastReply = core.EndRequest();
    }
    // The same data in a burst frame of the device at address, which goes to that device's record.
    void Burst(WORD command, BYTE rsp, const Bytes& data, const std::array<BYTE, 5>& address)
    {
        const Bytes f = testsupport::HartSlaveFrame::Burst(address, static_cast<std::uint8_t>(command))
                            .Status(rsp, 0)
                            .Data(data)
                            .bytes();
        core.Feed(f.data(), f.size());
    }

    void Select(WORD type, WORD revision)
    {
        core.SpecialRcv(0, 0, 0);
        core.SpecialRcv(type, revision, 0);
        core.WithRecords([](HartDevTables& r) {
            r[kIndex].put(DevTableOffset::LongAddress, kAddress.data(), kAddress.size());
            return 0;
        });
        core.SetCurrentIndex(kIndex);
    }

    void Check(const AnswerCase& c)
    {
        SetRussianProduct(c.russianProduct);
        Select(c.type, c.revision);
        if (!c.prime.empty()) {
            Request(c.command);
            Answer(c.command, 0, c.prime);
        }
        Bytes expected = State();
        if (c.foreign) {
            // The answer to a request always belongs to the requested record; a burst frame from
            // a device no record holds finds none.
            Burst(c.command, c.rsp, c.data, kOtherAddress);
        } else {
            Request(c.command);
            Answer(c.command, c.rsp, c.data);
        }
        for (const Write& w : c.writes) {
            ASSERT_LE(w.at + w.bytes.size(), expected.size());
            std::copy(w.bytes.begin(), w.bytes.end(), expected.begin() + w.at);
        }
        const Bytes after = State();
        for (std::size_t i = 0; i < kStateSize; ++i)
            EXPECT_EQ(after[i], expected[i]) << "state byte " << i << " (record < " << kInfoAt << " <= info < "
                                             << kBlocksAt << " <= blocks)";
        if (!c.foreign) {
            EXPECT_EQ(Text(), ErrCodeText(c.text));
        }
    }

    testsupport::TempDir dir;
    HartLinkCore core{FieldlinkParserCatalog()};
    HartReply lastReply;
};

} // namespace makertest
