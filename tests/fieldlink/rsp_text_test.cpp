/*
 * Checks the text and the record index that an answer ends with, from the receive path to
 * HartResponseText. A small catalogue gives commands 1 and 7 parsers that run inside Feed; the one
 * for command 7 leaves its pre-check results in file-level variables for the tests to read
 * afterwards. Those results depend on g_expected, which therefore has to be set before a frame is
 * fed. The text look-up is not part of the fixture's core, so a test that installs one also
 * removes it.
 */
#include "fieldlink/ErrCodeText.h"
#include "fieldlink/HartComm.h"
#include "fieldlink/HartLinkHost.h"

#include "LinkCoreFixture.h"

#include <QString>

using namespace linktest;
using testsupport::HartSlaveFrame;

namespace {

struct TextCase {
    DWORD id;
    const char* text;
};

class ErrCodeTexts : public ::testing::TestWithParam<TextCase> {};

// The comparison is exact, so the spelling in the rows below must match the text table letter for
// letter.
TEST_P(ErrCodeTexts, EnglishTextsAreTheSystemsOwn)
{
    EXPECT_EQ(ErrCodeText(GetParam().id), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Vocabulary, ErrCodeTexts,
    ::testing::Values(TextCase{10000000, "No Command Specific Errors"}, TextCase{12000001, "Error: Access Restricted"},
                      TextCase{12000003, "Warning: Update Faliure"},
                      TextCase{12000009, "Warning: Set to Nearest Possible Value"},
                      TextCase{12000010, "Error: Lower Range Value Too High"},
                      TextCase{12000014, "Error: Upper and Lower Range Value Out of Limits"},
                      TextCase{12000016, "Error: Applied Process too Hign"},
                      TextCase{12000020, "Error: Not in Proper Current Mode"},
                      TextCase{12000021, "Warning: Update in Progress"}, TextCase{12000030, "Error: Device in Busy"}));

// --- texts through the receive path ---

// A language whose texts are far longer than the 127 characters the text holds.
constexpr DWORD kLongTextId = 12000001;
// Only one id of one section gets the 200 characters; other ids fall through to their default.
QString longTexts(const QString& section, int id, const QString& defaultText)
{
    return section == QLatin1String("ErrCode") && id == static_cast<int>(kLongTextId) ? QString(200, QLatin1Char('x'))
                                                                                      : defaultText;
}

BYTE longTextParser(HartRspContext& ctx, const BYTE*, BYTE)
{
    ctx.SetRspText(kLongTextId);
    return 0;
}

// Both checks give the record's index on success. On failure index becomes 255 for a bad code or
// count, while plainIndex becomes 64 for a bad code.
struct PreCheckResult {
    bool ok = false;
    BYTE index = 0;
    BYTE plainIndex = 0;
};
// Keeps the values of the last answer that reached preCheckParser; an answer to another command
// leaves them as they were.
PreCheckResult g_last;
// The data byte count that preCheckParser demands; 0 accepts any count.
BYTE g_expected = 0;

BYTE preCheckParser(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    g_last.ok = CheckRspCodeAndCount(ctx, g_last.index, data, count, g_expected);
    g_last.plainIndex = CheckRspCodeIndex(ctx, data);
    return 0;
}

// Built on the first call and then shared by the core of each test. Both parsers sit in the first
// set, with no second set and no type sets, so type 0 is enough to reach them.
const HartParserCatalog& textCatalog()
{
    static const HartParserCatalog c{
        [](const HartTypeSetContext&, HartParserSetBuilder& s) {
            s.Enter(1, &longTextParser);
            s.Enter(7, &preCheckParser);
        },
        nullptr,
        {},
    };
    return c;
}

class RspTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core.SpecialRcv(0, 0, 0);
        // Gives record 3 the address that the answers carry, so frames can be matched to it.
        core.WithRecords([](HartDevTables& r) {
            r[3].put(DevTableOffset::LongAddress, kAddress.data(), kAddress.size());
            return 0;
        });
        core.SetCurrentIndex(3);
    }
    // Runs one whole exchange on the calling thread: the request is prepared for record 3, the
    // parser runs during Feed, and EndRequest yields the reply. The command is narrowed to one
    // byte for the frame, so only commands up to 255 suit this helper.
    QString Answer(WORD command, BYTE code, const testsupport::Bytes& data)
    {
        HartTxFrame f;
        EXPECT_TRUE(core.PrepareRequest(command, 3, nullptr, 0, f));
        const testsupport::Bytes bytes = HartSlaveFrame::LongAck(kAddress, static_cast<BYTE>(command)).Status(code, 0).Data(data).bytes();
        core.Feed(bytes.data(), bytes.size());
        lastReply = core.EndRequest();
        return HartResponseText(lastReply);
    }
    testsupport::ManualClock clock;
    HartLinkCore core{textCatalog()};
    HartReply lastReply;
};

TEST_F(RspTextTest, EveryAnswerStartsFromTheDefaultTextAndALongTextIsCut)
{
    SetHartTextLookup(&longTexts);
    const QString cut = Answer(1, 0, {});
    SetHartTextLookup(nullptr);
    EXPECT_EQ(cut, QString(127, QLatin1Char('x')));
    // Command 20 has no parser and code 64 sets no text, so the long text of the answer before
    // would show here if it were carried over.
    EXPECT_EQ(Answer(20, 64, {}), QStringLiteral("No Command Specific Errors"));
}

TEST_F(RspTextTest, ListedErrorCodesSetTheirTextAndFailThePreChecks)
{
    const std::pair<BYTE, const char*> rows[] = {{2, "Error: Invalid Selection"},
                                                 {5, "Error: Too Few Data Bytes Received"},
                                                 {6, "Error: Device Specific Command Error"},
                                                 {7, "Error: In Write Protect Mode"},
                                                 {16, "Error: Access Restricted"}};
    // Matches the two data bytes sent below, so a failure can come only from the response code.
    g_expected = 2;
    for (const auto& [code, text] : rows) {
        EXPECT_EQ(Answer(7, code, {1, 2}), QString::fromUtf8(text));
        EXPECT_FALSE(g_last.ok);
        EXPECT_EQ(g_last.index, 255);
        EXPECT_EQ(g_last.plainIndex, 64);
    }
}

TEST_F(RspTextTest, TheCountTestFailsWithoutATextAndZeroAcceptsAnyCount)
{
    g_expected = 2;
    // Three bytes against an expected two: the check fails, yet the text stays the default because
    // the code is 0.
    EXPECT_EQ(Answer(7, 0, {1, 2, 3}), QStringLiteral("No Command Specific Errors"));
    EXPECT_FALSE(g_last.ok);
    EXPECT_EQ(g_last.index, 255);
    EXPECT_EQ(g_last.plainIndex, 3); // the index check has no count test
    Answer(7, 0, {1, 2});
    EXPECT_TRUE(g_last.ok);
    EXPECT_EQ(g_last.index, 3);
    g_expected = 0;
    // Code 1 is not one of the failing codes, and with 0 expected the five bytes pass.
    Answer(7, 1, {1, 2, 3, 4, 5});
    EXPECT_TRUE(g_last.ok);
}

// The answer to a request goes to the record the request addressed, and a burst frame to the
// record of the address it carries, whichever is current.
TEST_F(RspTextTest, AnAnswerBelongsToItsRequestsRecordAndABurstFrameToItsDevicesRecord)
{
    g_expected = 0;
    // The current record differs from the requested one, so an index of 3 can only come from the
    // request.
    core.SetCurrentIndex(4);
    HartTxFrame f;
    ASSERT_TRUE(core.PrepareRequest(7, 3, nullptr, 0, f));
    const testsupport::Bytes answer = HartSlaveFrame::LongAck(kAddress, 7).Data({1}).bytes();
    core.Feed(answer.data(), answer.size());
    EXPECT_TRUE(g_last.ok);
    EXPECT_EQ(g_last.index, 3);
    EXPECT_EQ(core.EndRequest().recordIndex, 3);

    // The request has been ended, so the record has to be found by the address in the burst frame.
    const testsupport::Bytes burst = HartSlaveFrame::Burst(kAddress, 7).Data({1}).bytes();
    core.Feed(burst.data(), burst.size());
    EXPECT_TRUE(g_last.ok);
    EXPECT_EQ(g_last.index, 3);
    std::array<BYTE, 5> stranger = kAddress;
    // Inverting one address byte makes it match no record. The parser still runs, and the index
    // changes from 3 to 64.
    stranger[2] ^= 0xFF;
    const testsupport::Bytes foreign = HartSlaveFrame::Burst(stranger, 7).Data({1}).bytes();
    core.Feed(foreign.data(), foreign.size());
    EXPECT_FALSE(g_last.ok);
    EXPECT_EQ(g_last.index, 64);
}

TEST_F(RspTextTest, TheMasterAndBurstBitsOfTheFirstAddressByteAreNotCompared)
{
    g_expected = 0;
    core.WithRecords([](HartDevTables& r) {
        // Sets the top two bits in the stored address only; the match must rest on the low six
        // bits of this byte and on the other four bytes.
        r[3].setU8(DevTableOffset::LongAddress, kAddress[0] | 0xC0);
        return 0;
    });
    Answer(7, 0, {1});
    EXPECT_TRUE(g_last.ok);
    EXPECT_EQ(g_last.index, 3);
}

// The program's text look-up (the language service in the running program) decides every text;
// without one the English defaults stand.
QString accessDenied(const QString& section, int id, const QString& defaultText)
{
    return section == QLatin1String("ErrCode") && id == 12000001 ? QStringLiteral("Access denied here") : defaultText;
}

TEST_F(RspTextTest, TheProgramsTextLookUpReplacesTheEnglishDefault)
{
    g_expected = 0;
    SetHartTextLookup(&accessDenied);
    // Code 16 leads to the replaced id, code 7 to one that the look-up passes through.
    const QString text = Answer(7, 16, {1});
    const QString other = Answer(7, 7, {1});
    SetHartTextLookup(nullptr);
    EXPECT_EQ(text, QStringLiteral("Access denied here"));
    EXPECT_EQ(other, QStringLiteral("Error: In Write Protect Mode"));
    // The same code gives the English text again once the look-up is gone, so no replaced text may
    // be kept from earlier.
    EXPECT_EQ(Answer(7, 16, {1}), QStringLiteral("Error: Access Restricted"));
}

} // namespace
