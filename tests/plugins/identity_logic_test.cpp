// The identity page's Apply checks, its request bytes and its reading of a device record.

#include "ApplyCheck.h"
#include "BasicInfoIds.h"
#include "IdentityRequests.h"
#include "IdentityView.h"

#include <gtest/gtest.h>

namespace {

using namespace basicinfo;

// Checks the identity page's pure logic on plain values: what Apply refuses, which writes it asks
// for, how fields become request bytes and how a device record becomes shown text. The fields
// built here are the common starting point, standing for what the page last read; a test edits a
// copy and compares it with a fresh one. Because the starting fields are valid, an error comes
// from the edit alone. The record tests fill a zeroed table byte by byte instead.
IdentityFields Shown()
{
    IdentityFields f;
    f.tag = "PT-101";
    f.descriptor = "FEED PRESSURE";
    f.message = "DEMO";
    f.year = "2000";
    f.month = "1";
    f.day = "1";
    f.assembly = "0186A8";
    f.longTag = "";
    f.polling = 0;
    return f;
}

struct ApplyCase {
    const char* name;
    // A plain function pointer, which the lambdas of the table fit because they capture nothing.
    void (*edit)(IdentityFields&);
    // The text id of the expected refusal; 0 means that Apply goes ahead.
    int expectedText;
};

// Limits are tried from both sides: 32 and 33 characters of long tag, years 2155 and 2156. The
// year travels as one byte counted from 1900, so 1900 + 255 = 2155 is the last that fits. An
// unchanged form is a refusal too. An illegal character in the descriptor gives the same text as
// one in the tag.
const ApplyCase kCases[] = {
    {"blank message", [](IdentityFields& f) { f.message = "    "; }, TxtMessageEmpty},
    {"blank descriptor", [](IdentityFields& f) { f.descriptor = " "; }, TxtDescriptorEmpty},
    {"tilde in tag", [](IdentityFields& f) { f.tag = "A~B"; }, TxtTagIllegal},
    {"backtick in message", [](IdentityFields& f) { f.message = "A`B"; }, TxtMessageIllegal},
    {"tilde in descriptor", [](IdentityFields& f) { f.descriptor = "X~"; }, TxtTagIllegal},
    {"33-character long tag", [](IdentityFields& f) { f.longTag = QString(33, 'L'); }, TxtLongTagInvalid},
    {"non-ASCII in tag", [](IdentityFields& f) { f.tag = QString::fromUtf8("TÄG"); }, TxtHighChar},
    {"year 1899", [](IdentityFields& f) { f.year = "1899"; }, TxtYearRange},
    {"year 2156", [](IdentityFields& f) { f.year = "2156"; }, TxtYearRange},
    {"year 2155", [](IdentityFields& f) { f.year = "2155"; }, 0},
    {"30 February", [](IdentityFields& f) { f.month = "2"; f.day = "30"; }, TxtDateWrong},
    {"letters in day", [](IdentityFields& f) { f.day = "1x"; }, TxtDateWrong},
    {"assembly 12ab", [](IdentityFields& f) { f.assembly = "12ab"; }, TxtAssemblyFormat},
    {"assembly 0012ab", [](IdentityFields& f) { f.assembly = "0012ab"; }, 0},
    {"assembly seven digits", [](IdentityFields& f) { f.assembly = "1000000"; }, TxtAssemblyFormat},
    {"another online device's address", [](IdentityFields& f) { f.polling = 3; }, TxtPollingTaken},
    {"a free address", [](IdentityFields& f) { f.polling = 4; }, 0},
    {"32-character long tag", [](IdentityFields& f) { f.longTag = QString(32, 'L'); }, 0},
    {"nothing changed", [](IdentityFields&) {}, TxtNoChange},
};

TEST(ApplyCheck, RefusesOrAcceptsAsTheCaseSays)
{
    for (const ApplyCase& c : kCases) {
        IdentityFields entered = Shown();
        c.edit(entered);
        // Only address 3 counts as taken, which is why 3 is refused and 4 is accepted.
        const ApplyDecision d = CheckApply(Shown(), entered, 0, [](int a) { return a == 3; });
        EXPECT_EQ(d.errorText, c.expectedText) << c.name;
    }
}

TEST(ApplyCheck, FlagsOnlyWhatChanged)
{
    IdentityFields entered = Shown();
    entered.tag = "NEW";
    ApplyDecision d = CheckApply(Shown(), entered, 0, [](int) { return false; });
    EXPECT_TRUE(d.tagDescriptorDate);
    // An unchanged field must not be flagged, as each flag stands for a write to the device.
    EXPECT_FALSE(d.message || d.assembly || d.longTag || d.polling);

    entered = Shown();
    entered.polling = 5;
    d = CheckApply(Shown(), entered, 0, [](int) { return false; });
    EXPECT_TRUE(d.polling);
    // The decision carries the new address along as the device's index.
    EXPECT_EQ(d.deviceIndex, 5);
}

TEST(IdentityRequests, BytesAsTheDeviceExpectsThem)
{
    EXPECT_EQ(identityreq::FinalAssembly("0012AB"), QByteArray("\x00\x12\xAB", 3));
    EXPECT_EQ(identityreq::PollingAddress(7), QByteArray("\x07", 1));

    const QString full = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    const QByteArray longTag = identityreq::LongTag(full.toLower());
    ASSERT_EQ(longTag.size(), 32);
    EXPECT_EQ(longTag, full.toLatin1()) << "all 32 characters kept, upper-cased";
    // Outer blanks are dropped, and the rest is filled with zero bytes: 2 + 30 = 32.
    EXPECT_EQ(identityreq::LongTag(" ab "), QByteArray("AB") + QByteArray(30, '\0'));

    IdentityFields f = Shown();
    f.day = "31";
    f.month = "12";
    f.year = "2155";
    const QByteArray tdd = identityreq::TagDescriptorDate(f);
    ASSERT_EQ(tdd.size(), 21);
    EXPECT_EQ(static_cast<unsigned char>(tdd[18]), 31);
    EXPECT_EQ(static_cast<unsigned char>(tdd[19]), 12);
    // 2155 - 1900 = 255, the largest value of the byte.
    EXPECT_EQ(static_cast<unsigned char>(tdd[20]), 255);
    // The length is fixed whatever the text: 32 characters of 6 bits are 24 bytes, so the 5 typed
    // here are padded.
    EXPECT_EQ(identityreq::Message("HELLO").size(), 24);
}

TEST(IdentityView, RevisionsCodesAndAccessState)
{
    // The point goes after the first decimal digit: 23 gives "2.3" and 123 gives "1.23".
    EXPECT_EQ(SoftwareRevisionText(23), "2.3");
    EXPECT_EQ(SoftwareRevisionText(123), "1.23");

    HartDevTable r{};
    r.setU8(7, 0xE6);
    r.setU8(2, 0x35);
    EXPECT_TRUE(IsGuardedDevice(r));
    // Both access bytes are still zero in the cleared record, and that reads as unlocked.
    EXPECT_FALSE(IsAccessLocked(r));
    r.setU8(2428, 1);
    r.setU8(2429, 0);
    EXPECT_TRUE(IsAccessLocked(r));
    // A set first byte isn't enough: 1 with 0 is locked, but 1 with 3 is not.
    r.setU8(2429, 3);
    EXPECT_FALSE(IsAccessLocked(r));

    r.setU8(58, 0x00);
    r.setU8(59, 0x12);
    r.setU8(60, 0xAB);
    // The year byte counts from 1900: 1900 + 126 = 2026.
    r.setU8(33, 126);
    r.setU8(32, 3);
    r.setU8(31, 9);
    r.setU8(148, 1);
    r.setU8(9, 5);
    r.setU8(165, 0x2A);
    const IdentityView v = MakeIdentityView(r, 4, 1033);
    EXPECT_EQ(v.fields.assembly, "0012AB");
    EXPECT_EQ(v.fields.year, "2026");
    EXPECT_EQ(v.fields.month, "3");
    EXPECT_EQ(v.fields.day, "9");
    EXPECT_EQ(v.alarm, "Low");
    // Taken from byte 165, not from byte 7, which holds 0xE6 in this record.
    EXPECT_EQ(v.vendor, "2A");
    EXPECT_EQ(v.uniqueId, "00 35 00 00 00");
}

} // namespace
