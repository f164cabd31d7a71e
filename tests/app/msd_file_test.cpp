// The batch configuration file: what the generator writes comes back item for item, and hand-
// edited files are reported item by item instead of turning into zeros.

#include "app/GenerateLists.h"
#include "app/MsdFile.h"
#include "app/TagCheck.h"

#include <gtest/gtest.h>

namespace {

using msd::Item;

// The name becomes the test's name and so may hold only letters, digits and underscores.
struct RoundTrip {
    const char* name;
    msd::Header header;
    std::vector<Item> items;
};

class MsdRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(MsdRoundTrip, ReadsBackWhatWasWritten)
{
    const RoundTrip& c = GetParam();
    const msd::ReadResult read = msd::Read(msd::Write(c.header, c.items));
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(read.errors.empty()) << read.errors.front().reason.toStdString();
    EXPECT_EQ(read.headerFields, 3);
    EXPECT_EQ(read.header.typeCode, c.header.typeCode);
    EXPECT_EQ(read.header.deviceRevision, c.header.deviceRevision);
    // The text carries one decimal, so rounding can move the value by up to 0.05; the extra 0.001
    // leaves room for floating-point error.
    EXPECT_NEAR(read.header.softwareRevision, c.header.softwareRevision, 0.051);
    EXPECT_EQ(read.items, c.items);
}

// Values come back as text, untouched: "12abc" and " 3e2" pass as ranges since they begin with a
// number. In the last case "A,B," is written as "1=A,B,, 16=,X, ", and only a comma followed by a
// blank ends an item, so the inner commas survive.
INSTANTIATE_TEST_SUITE_P(
    Configurations, MsdRoundTrip,
    ::testing::Values(
        RoundTrip{"empty", msd::MakeHeader(0xE0B3, 1, 19), {}},
        RoundTrip{"tag_and_unit", msd::MakeHeader(0xE0B3, 1, 19), {{1, "TT-101"}, {10, "32"}}},
        RoundTrip{"rx4491_full",
                  msd::MakeHeader(0xE185, 1, 23),
                  {{1, "TT101"}, {10, "33"}, {11, "5"}, {12, "3"}, {13, "1"}, {14, "150.5"}, {15, "-20"},
                   {16, "BOILER FEED,LINE 2"}}},
        RoundTrip{"range_with_trailing_text", msd::MakeHeader(58336, 1, 10), {{14, "12abc"}, {15, " 3e2"}}},
        RoundTrip{"message_of_32", msd::MakeHeader(54710, 3, 123), {{16, QString(32, QLatin1Char('M'))}}},
        RoundTrip{"commas_without_blank", msd::MakeHeader(1, 0, 0), {{1, "A,B,"}, {16, ",X"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MsdFile, WritesTheDocumentedLayout)
{
    // The type code 0xE0B3 is written in decimal as 57523 and the revision 19 as 1.9, in tenths.
    // Each field and item ends in a comma and a blank, the last one included; without items the
    // second line is empty.
    const QByteArray text = msd::Write(msd::MakeHeader(0xE0B3, 1, 19), {{1, "TAG"}, {10, "32"}});
    EXPECT_EQ(text, QByteArray("57523, 1, 1.9, \n1=TAG, 10=32, "));
    EXPECT_EQ(msd::Write(msd::MakeHeader(0xE0B3, 1, 19), {}), QByteArray("57523, 1, 1.9, \n"));
}

TEST(MsdFile, ReadsWindowsLineEndsAndAnyItemOrder)
{
    // The header here has no blanks after its commas, and the items keep the order of the file
    // instead of being sorted by key.
    const msd::ReadResult read = msd::Read("57733,1,2.3,\r\n16=HELLO, 1=T1, 10=32, \r\n");
    EXPECT_TRUE(read.errors.empty());
    EXPECT_EQ(read.header.typeCode, 57733);
    const std::vector<Item> expected = {{16, "HELLO"}, {1, "T1"}, {10, "32"}};
    EXPECT_EQ(read.items, expected);
}

TEST(MsdFile, MissingSecondLineGivesNoItems)
{
    const msd::ReadResult read = msd::Read("57523, 1, 1.9, ");
    EXPECT_TRUE(read.errors.empty());
    EXPECT_TRUE(read.items.empty());
}

// position counts the items of the second line from 1. The bad item is always placed second, hence
// the 2 in each row.
struct BadItem {
    const char* name;
    QByteArray line2;
    int position;
};

class MsdBadItem : public ::testing::TestWithParam<BadItem> {};

TEST_P(MsdBadItem, IsReportedAndLeftOut)
{
    const BadItem& c = GetParam();
    // The bad item stands between two good ones, so the test also shows that reading goes on
    // behind it.
    const msd::ReadResult read = msd::Read("57733, 1, 2.3, \n1=GOOD, " + c.line2 + ", 16=KEPT, ");
    ASSERT_EQ(read.errors.size(), 1u);
    EXPECT_EQ(read.errors[0].position, c.position);
    EXPECT_EQ(read.errors[0].item, QString::fromUtf8(c.line2));
    const std::vector<Item> kept = {{1, "GOOD"}, {16, "KEPT"}};
    EXPECT_EQ(read.items, kept) << "no zero stands in for the bad value";
}

// These rows mark the limits of the round trip above: "12abc" is a range but "abc" is not, and 32
// characters fit a message but 33 do not.
INSTANTIATE_TEST_SUITE_P(
    HandEdited, MsdBadItem,
    ::testing::Values(BadItem{"range_not_a_number", "14=abc", 2}, BadItem{"range_empty", "15=", 2},
                      BadItem{"range_infinite", "14=inf", 2}, BadItem{"value_with_equals", "1=A=B", 2},
                      BadItem{"no_equals", "TAG", 2}, BadItem{"key_not_number", "x=1", 2},
                      BadItem{"unit_not_whole", "10=3.5", 2},
                      BadItem{"message_over_32", "16=" + QByteArray(33, 'M'), 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MsdFile, HeaderThatDoesNotParseIsReportedWithTheFieldsRead)
{
    // Reading the header stops at "one", so one field counts and the type code before it is kept.
    // Position 0 stands for the header, as items start at 1.
    const msd::ReadResult read = msd::Read("57523, one, 1.9, \n1=T, ");
    EXPECT_EQ(read.headerFields, 1);
    EXPECT_EQ(read.header.typeCode, 57523);
    ASSERT_EQ(read.errors.size(), 1u);
    EXPECT_EQ(read.errors[0].position, 0);
}

TEST(MsdFile, Rx4491ListsRefuseCodesOutsideThem)
{
    // Each item is judged by itself, not by key: 11=17 stays although 11=0 is dropped. The check
    // edits the result in place, removing 99, 5 and 0 and adding an error for each.
    msd::ReadResult read = msd::Read("57733, 1, 2.3, \n10=99, 11=17, 12=5, 13=3, 11=0, ");
    msd::CheckRx4491Lists(read);
    const std::vector<Item> kept = {{11, "17"}, {13, "3"}};
    EXPECT_EQ(read.items, kept);
    EXPECT_EQ(read.errors.size(), 3u);
}

TEST(MsdFile, TextsTheFormatCannotCarry)
{
    // "=" would split key from value, a comma with a blank would end the item, and a line break
    // would end the line.
    for (const char* bad : {"A=B", "A, B", "A\nB"})
        EXPECT_FALSE(msd::CanCarry(QString::fromUtf8(bad))) << bad;
    for (const char* good : {"A,B", "A B", ""})
        EXPECT_TRUE(msd::CanCarry(QString::fromUtf8(good))) << good;
}

TEST(TagCheck, ProblemsInOrder)
{
    // An empty answer means no problem, and eight characters is the longest tag allowed.
    EXPECT_EQ(TagProblem(QStringLiteral("12345678")), QString());
    EXPECT_EQ(TagProblem(QStringLiteral("123456789")), QStringLiteral("工位号不能大于8个字符"));
    EXPECT_EQ(TagProblem(QStringLiteral("温度计")), QStringLiteral("不能是中文"));
    // Thirteen characters with Chinese among them break both rules above, yet the answer is the
    // format message instead of either.
    EXPECT_EQ(TagProblem(QStringLiteral("A~温度计xxxxxxxx")), QStringLiteral("工位号格式错误"));
    EXPECT_EQ(MessageProblem(QString()), QStringLiteral("消息中不能为空"));
    EXPECT_EQ(MessageProblem(QStringLiteral("a`b")), QStringLiteral("消息中不能含有`"));
}

TEST(GenerateLists, FollowConfigurationAndRevision)
{
    using namespace generatelists;
    // ZV718 at revision 1: table C, no cold-junction list.
    const List sensors = SensorTypes(kZv718, 1, kNoSelection);
    // A list that does not exist is an empty result, so it has to be checked before it is
    // dereferenced below.
    ASSERT_TRUE(sensors);
    EXPECT_EQ(sensors->size(), 16u);
    EXPECT_EQ(sensors->front().text, QStringLiteral("0_500R"));
    EXPECT_FALSE(ColdJunctions(kZv718, 1));
    // RX4491: millivolts offer the 100MV input alone, then the blank entry.
    const std::vector<Entry> mv = {{QStringLiteral("100MV"), 9}, {QStringLiteral("   "), kBlankCode}};
    EXPECT_EQ(SensorTypes(kRx4491, 1, 36), mv);
    EXPECT_FALSE(SensorTypes(kRx4491, 2, 36));
    EXPECT_EQ(Wirings(kRx4491, 1, 13)->size(), 2u);
    EXPECT_EQ(Wirings(kRx4491, 1, 5)->size(), 4u);
    // Any other configuration: the blank unit alone.
    EXPECT_EQ(Units(QStringLiteral("KWX5530"))->size(), 1u);
    EXPECT_EQ(Units(kZv718)->size(), 12u);
}

} // namespace
