/*
 * Checks that the recent-file list holds its four newest paths and brings them back in order from
 * the settings file.
 */
#include "AppFixture.h"

#include "app/RecentFileList.h"

#include <QFile>

namespace {

class RecentFilesTest : public ProgramFolderTest {};

TEST_F(RecentFilesTest, KeepsTheFourNewestWithoutRepeats)
{
    VrRecentFileList list;
    // Adding /a.msd again moves it to the front, so /e.msd later pushes out /b.msd, by then the
    // oldest.
    for (const char* path : {"/a.msd", "/b.msd", "/c.msd", "/a.msd", "/d.msd", "/e.msd", ""})
        list.Add(QString::fromLatin1(path));
    EXPECT_EQ(list.Files(), (QStringList{"/e.msd", "/d.msd", "/a.msd", "/c.msd"}));
}

TEST_F(RecentFilesTest, SurvivesARestartInTheProgramsSettingsFile)
{
    {
        VrRecentFileList list;
        list.Add(QStringLiteral("/x/one.msd"));
        list.Add(QStringLiteral("/x/two = three.msd"));
        list.WriteList();
    }
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("PelvarMeter.ini"))));
    VrRecentFileList again;
    again.ReadList();
    EXPECT_EQ(again.Files(), (QStringList{"/x/two = three.msd", "/x/one.msd"}));

    // Index 0 is the newest path, so the older one must remain after another restart.
    again.Remove(0);
    again.WriteList();
    VrRecentFileList third;
    third.ReadList();
    EXPECT_EQ(third.Files(), (QStringList{"/x/one.msd"}));
}

} // namespace
