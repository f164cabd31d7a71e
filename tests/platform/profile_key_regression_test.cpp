// A key whose line would read back as a comment, a section header or a byte-order mark used to be
// written (and reported written) while it could never be read back; found by the ini fuzz target.

#include "platform/Profile.h"

#include "TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ProfileKeyRegressionTest : public ::testing::TestWithParam<QString> {
protected:
    testsupport::TempDir dir;
    QString ini = dir.file("keys.ini");
};

TEST_P(ProfileKeyRegressionTest, KeyThatCannotReadBackIsRefusedAndFileUntouched)
{
    ASSERT_TRUE(platform::WritePrivateProfileString("Sec", "k", "1", ini));
    const QByteArray before = readAll(ini);

    EXPECT_FALSE(platform::WritePrivateProfileString("Sec", GetParam(), "v", ini));
    EXPECT_EQ(readAll(ini), before);
    EXPECT_EQ(platform::GetOrWritePrivateProfileString("Sec", GetParam(), "def", ini), "def");
    EXPECT_EQ(readAll(ini), before);
}

INSTANTIATE_TEST_SUITE_P(Keys, ProfileKeyRegressionTest,
                         ::testing::Values(QStringLiteral(";m"), QStringLiteral("  #m"),
                                           QStringLiteral("[m]x"), QString(QChar(0xFEFF)) + "m"));

TEST(ProfileKeyRegression, MarksInsideAKeyStillWriteAndReadBack)
{
    testsupport::TempDir dir;
    const QString ini = dir.file("keys.ini");
    for (const QString& key : {QStringLiteral("m;"), QStringLiteral("a#b"), QStringLiteral("x[1]")}) {
        ASSERT_TRUE(platform::WritePrivateProfileString("Sec", key, "v", ini)) << key.toStdString();
        EXPECT_EQ(platform::GetPrivateProfileString("Sec", key, "missing", ini), "v") << key.toStdString();
    }
}

} // namespace
