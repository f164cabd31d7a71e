#pragma once

// A scratch program folder for the main program's tests, with VrSetting.ini switches on request.

#include "TempDir.h"
#include "platform/Profile.h"
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.ok());
        platform::SetProgramFolder(dir.path() + QStringLiteral("/"));
    }
    void TearDown() override { platform::SetProgramFolder(QString()); }

    void SetSwitch(const QString& section, const QString& key, int value)
    {
        ASSERT_TRUE(platform::WritePrivateProfileString(section, key, QString::number(value),
                                                        dir.file(QStringLiteral("VrSetting.ini"))));
    }

    testsupport::TempDir dir;
};
