/*
 * Pins down four checks on number texts: digits alone, a signed decimal, a zero, and a looser
 * match of the whole text. Each test walks a table of texts with their expected results and
 * streams the text into the failure message, so a failing row names itself and the rows after it
 * still run. Note the polarity of IsNumberChar: it answers 0 for a text that passes, while the
 * other checks answer 1 or true.
 */
#include "global/NumberCheck.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    QString text;
    int expected;
};

TEST(NumberCheck, IsNumberChar)
{
    // The result turns 1 at a character outside 0 to 9. The empty text has none and gives 0, so a
    // caller that needs a digit must test for emptiness itself.
    const Case cases[] = {
        {"0", 0}, {"0123456789", 0}, {"", 0},
        {"12a", 1}, {"-1", 1}, {"1.5", 1}, {" 1", 1}, {"1 ", 1}, {"+1", 1},
        {QString::fromUtf16(u"\u0661"), 1},  // an Arabic-Indic digit is not a decimal digit here
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNumberChar(c.text), c.expected) << c.text.toStdString();
}

TEST(NumberCheck, IsNumberFloatAcceptsOnlyWholeNumbers)
{
    const Case cases[] = {
        {"12.5", 1}, {"-3", 1}, {"0", 1}, {"-0.25", 1}, {".5", 1}, {"5.", 1}, {"-.5", 1},
        {"12a.5", 0}, {"1.2.3x", 0}, {"1.2.3", 0}, {"", 0}, {"-", 0}, {".", 0}, {"-.", 0},
        {"-abc", 0}, {"+1", 0}, {"1e5", 0}, {" 1", 0}, {"1 ", 0}, {"--1", 0}, {"1-", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNumberFloat(c.text), c.expected) << c.text.toStdString();
}

TEST(NumberCheck, IsZeroString)
{
    const Case cases[] = {
        {"0", 1}, {"0.0", 1}, {"0.0000000000000", 1},  // thirteen zeros after the stop
        {"0.00000000000000", 0},                          // fourteen
        {"00", 0}, {"0.", 0}, {"-0", 0}, {" 0", 0}, {"0 ", 0}, {"", 0}, {"0.01", 0},
        {"1", 0}, {"0,0", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsZeroString(c.text), c.expected) << c.text.toStdString();
}

TEST(NumberCheck, IsFloatMatchesTheWholeText)
{
    const Case cases[] = {
        {"12", 1}, {"-3.5", 1}, {"1,5", 1}, {"1x5", 1}, {"1e5", 1}, {"0", 1},
        {QString::fromUtf16(u"1\u00E95"), 1},  // any one character between the digit runs
        {"+1", 0}, {".5", 0}, {"1.", 0}, {"-", 0}, {"1.2.3", 0}, {" 1", 0}, {"", 0},
        {"1\n5", 0}, {"1\r5", 0}, {"12 ", 0}, {"a12", 0}, {"--1", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isFloat(c.text), c.expected == 1) << c.text.toStdString();
}

TEST(NumberCheck, IsFloatStopsAtTheFirstZeroCharacter)
{
    EXPECT_TRUE(isFloat(QString::fromLatin1("12\0abc", 6)));
    // The literal is split because "\012" would be read as one octal escape, a line feed.
    EXPECT_FALSE(isFloat(QString::fromLatin1("\0" "12", 3)));
}

} // namespace
