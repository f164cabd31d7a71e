#pragma once

// Feeds one device answer through a link core built on the library's own parser catalog, after
// the type's sets were entered as Device enters them, and reports what changed in the record and
// the converter information block.

#include "fieldlink/ErrCodeText.h"
#include "fieldlink/HartLinkCore.h"
#include "fieldlink/HartParserSets.h"

#include "HartSlaveFrames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace instrtest {

using Bytes = std::vector<BYTE>;

inline constexpr std::array<BYTE, 5> kAddress{0x26, 0x06, 0x11, 0x22, 0x33}; // as the record stores it
inline constexpr BYTE kIndex = 5;

// Bytes first, first + 1, ... (never zero for the sizes used, so every store shows).
inline Bytes Seq(std::size_t n, BYTE first = 0x10)
{
    Bytes b(n);
    for (std::size_t k = 0; k < n; ++k)
        b[k] = static_cast<BYTE>(first + k);
    return b;
}

inline Bytes BigEndian(float f)
{
    DWORD v;
    std::memcpy(&v, &f, 4);
    return {BYTE(v >> 24), BYTE(v >> 16), BYTE(v >> 8), BYTE(v)};
}

inline Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The n answer bytes from pos as a host-order field holds them (reversed).
inline Bytes Host(const Bytes& data, std::size_t pos, std::size_t n = 4)
{
    return Bytes(data.rbegin() + static_cast<long>(data.size() - pos - n), data.rbegin() + static_cast<long>(data.size() - pos));
}

// The n answer bytes from pos as received.
inline Bytes Wire(const Bytes& data, std::size_t pos, std::size_t n)
{
    return Bytes(data.begin() + static_cast<long>(pos), data.begin() + static_cast<long>(pos + n));
}

struct Write {
    std::size_t offset;
    Bytes bytes;
};

struct Answer {
    WORD type = 0;
    WORD revision = 0;
    WORD command = 0;
    Bytes data;
    BYTE rspCode = 0;
};

// One row of a parser table: the answer and what it must write. A row marked exact also checks
// that the same answer one byte short stores nothing.
struct Case {
    const char* name;
    Answer answer;
    std::vector<Write> writes;
    bool exact = false;
    std::vector<Write> infoWrites = {};
};

class InstrumentAnswerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core.WithRecords([](HartDevTables& r) {
            r[kIndex].put(DevTableOffset::LongAddress, kAddress.data(), kAddress.size());
            return 0;
        });
        core.SetCurrentIndex(kIndex);
    }

    Bytes Record()
    {
        Bytes b(kHartDevTableSize);
        core.CopyDevTable(kIndex, b.data());
        return b;
    }
    Bytes ConverterInfo()
    {
        Bytes b(kModbusHartInfoSize);
        core.CopyConverterInfo(b.data());
        return b;
    }
    // The response text of the last answer's reply.
    QString Text() { return ErrCodeText(lastReply.textId); }

    // Enters the type's sets and has the device answer the request, from the address given.
    void Feed(const Answer& a, const std::array<BYTE, 5>& from = kAddress)
    {
        core.SpecialRcv(0, 0, 0);
        core.SpecialRcv(a.type, a.revision, 0);
        HartTxFrame frame;
        ASSERT_TRUE(core.PrepareRequest(a.command, kIndex, nullptr, 0, frame));
        core.MarkWritten(HartLinkCore::WallClock::now(), HartLinkCore::WallClock::now());
        auto reply = a.command > 255 ? testsupport::HartSlaveFrame::ExpandedAck(from, a.command)
                                     : testsupport::HartSlaveFrame::LongAck(from, static_cast<BYTE>(a.command));
        const testsupport::Bytes bytes = reply.Status(a.rspCode, 0).Data(a.data).bytes();
        core.Feed(bytes.data(), bytes.size());
        lastReply = core.EndRequest();
    }

    // Feeds the answer and checks that exactly the writes happened (bytes equal to what the
    // record held already cannot show) and that the converter block got exactly infoWrites.
    void Expect(const Answer& a, const std::vector<Write>& writes, const std::vector<Write>& infoWrites = {})
    {
        Bytes record = Record();
        Bytes info = ConverterInfo();
        Feed(a);
        for (const Write& w : writes)
            std::copy(w.bytes.begin(), w.bytes.end(), record.begin() + static_cast<long>(w.offset));
        for (const Write& w : infoWrites)
            std::copy(w.bytes.begin(), w.bytes.end(), info.begin() + static_cast<long>(w.offset));
        EXPECT_EQ(Differences(Record(), record), "") << "record";
        EXPECT_EQ(Differences(ConverterInfo(), info), "") << "converter information";
    }

    void Run(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Expect(c.answer, c.writes, c.infoWrites);
            if (c.exact && !c.answer.data.empty()) {
                SCOPED_TRACE("one byte short");
                Answer shorter = c.answer;
                shorter.data.pop_back();
                Expect(shorter, {});
            }
        }
    }

    static std::string Differences(const Bytes& got, const Bytes& want)
    {
        std::ostringstream out;
        for (std::size_t k = 0; k < got.size(); ++k) {
            if (got[k] != want[k])
                out << " [" << k << "] got " << int(got[k]) << " want " << int(want[k]) << ';';
        }
        return out.str();
    }

    HartLinkCore core{FieldlinkParserCatalog()};
    HartReply lastReply;
};

} // namespace instrtest
