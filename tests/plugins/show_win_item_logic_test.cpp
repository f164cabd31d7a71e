// The LCD window settings page's logic: the display time the edit may hold, the number 227 carries,
// and which windows an Apply writes with which codes.

#include "DisplayWindowSettings.h"

#include <gtest/gtest.h>

namespace {

using namespace showwinitem;

TEST(DisplayWindowSettingsTest, DisplayTimeIsAWholeNumberFromFourToSixty)
{
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"3", std::nullopt}, {"4", 4},           {"60", 60},          {"61", std::nullopt},
        {"", std::nullopt},  {"4.5", std::nullopt}, {"10x", std::nullopt}, {"-5", std::nullopt},
        {"0010", 10},        {"99999999999", std::nullopt},
    };
    for (const auto& [text, seconds] : cases)
        EXPECT_EQ(DisplayTimeOf(QString::fromLatin1(text)), seconds) << text;
}

TEST(DisplayWindowSettingsTest, TheShownTimeGoesWith227AsAWholeNumberOrZero)
{
    EXPECT_EQ(ShownDisplayTime(QStringLiteral("70")), 70);
    EXPECT_EQ(ShownDisplayTime(QStringLiteral("2147483647")), 2147483647);
    for (const char* none : {"", "2147483648", "1.5", "abc"})
        EXPECT_EQ(ShownDisplayTime(QString::fromLatin1(none)), 0) << none;
}

TEST(DisplayWindowSettingsTest, ApplyWritesTheChangedWindowsWithTheirOwnChoices)
{
    DisplayWindowSettings settings;
    for (int w = 0; w < kWindows; ++w)
        settings.Take(w, {2, w});
    EXPECT_FALSE(settings.AnyChange()) << "what the device reported is no change";
    EXPECT_TRUE(settings.WindowRequests().empty());

    settings.ChooseDecimals(1, 3); // the decimals of window "2"
    settings.ChooseSource(2, 6);   // the source of window "3"
    EXPECT_TRUE(settings.AnyChange());
    EXPECT_EQ(settings.WindowRequests(),
              (std::vector<QByteArray>{QByteArray::fromHex("010103"), QByteArray::fromHex("020602")}));
    EXPECT_EQ(settings.Window(2), (WindowChoice{2, 6}));
    // A later read of a changed window keeps the change to be written.
    settings.Take(1, {0, 7});
    EXPECT_EQ(settings.WindowRequests().front(), QByteArray::fromHex("010700"));

    settings.ClearWindowChanges();
    EXPECT_FALSE(settings.AnyChange());
    settings.TimeEdited();
    EXPECT_TRUE(settings.AnyChange());
    EXPECT_TRUE(settings.WindowRequests().empty()) << "the time alone writes no window";
    settings.ClearWindowChanges();
    EXPECT_TRUE(settings.AnyChange()) << "the time's change stays";

    // Choices outside the lists, or of no window, are no choice.
    DisplayWindowSettings other;
    other.ChooseSource(4, 1);
    other.ChooseSource(0, 8);
    other.ChooseDecimals(-1, 1);
    other.ChooseDecimals(0, 4);
    EXPECT_FALSE(other.AnyChange());
}

} // namespace
