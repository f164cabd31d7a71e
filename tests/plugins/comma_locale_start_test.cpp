// The program started as a user whose locale writes "12,5" starts it: the application object is the
// program's own, made under LANG of a comma-decimal locale, and a page's input still reads "12.5"
// as twelve and a half, as does the C library.

#include "../support/PromptRecorder.h"

#include "app/TalvikApplication.h"

#include "CalibratePressIds.h"
#include "VrSetStandardPressure.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

namespace {

using namespace calibratepress;

// The comma-decimal locales scripts/common.sh generates; the first one present is the user's.
const char* CommaLocale()
{
    for (const char* name : {"ru_RU.UTF-8", "de_DE.UTF-8"}) {
        if (locale_t probe = newlocale(LC_ALL_MASK, name, locale_t{})) {
            freelocale(probe);
            return name;
        }
    }
    return nullptr;
}

const char* g_userLocale = nullptr;

#define SKIP_WITHOUT_USER_LOCALE()                                                                 \
    if (!g_userLocale)                                                                             \
    GTEST_SKIP() << "neither ru_RU.UTF-8 nor de_DE.UTF-8 exists here (scripts/common.sh generates them)"

TEST(CommaLocaleStart, TheApplicationTakesTheUsersLocaleButNotItsNumbers)
{
    SKIP_WITHOUT_USER_LOCALE();
    // Qt applied the environment: the character type is the user's...
    EXPECT_NE(std::string(std::setlocale(LC_CTYPE, nullptr)), "C");
    // ...but numbers are the C library's "C" ones.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    EXPECT_EQ(std::strtod("12.5", nullptr), 12.5);
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.2f", -0.75);
    EXPECT_STREQ(printed, "-0.75");
}

TEST(CommaLocaleStart, AStandardPressureTypedWithAFullStopIsReadWhole)
{
    SKIP_WITHOUT_USER_LOCALE();
    testsupport::PromptRecorder prompts;
    const float zeros[kMaxPoints] = {};
    VrSetStandardPressure dialog(zeros, 3);
    ASSERT_TRUE(dialog.CreateHidden());
    const char* typed[] = {"-0.75", "0", "12.5"};
    for (int k = 0; k < 3; ++k)
        dialog.GetDlgItemAs<QLineEdit>(IdFirstValue + k)->setText(QString::fromLatin1(typed[k]));
    dialog.OnOK();
    EXPECT_TRUE(prompts.Boxes().empty());
    ASSERT_EQ(dialog.result(), IDOK);
    float out[kMaxPoints];
    dialog.Values(out);
    EXPECT_EQ(out[0], -0.75f);
    EXPECT_EQ(out[1], 0.0f);
    EXPECT_EQ(out[2], 12.5f);
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The user's locale comes from LANG alone, as on a desktop set up in that language.
    g_userLocale = CommaLocale();
    if (g_userLocale) {
        unsetenv("LC_ALL");
        unsetenv("LC_NUMERIC");
        unsetenv("LC_CTYPE");
        setenv("LANG", g_userLocale, 1);
    }
    TalvikApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
