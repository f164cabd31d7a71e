#pragma once

// A scratch program folder for the main program's tests, with VrSetting.ini switches on request.

#include "PromptRecorder.h"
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
        // The device tree opens the configured port at start-up: never a real one here, and
        // its complaint goes to the recorder.
        ASSERT_TRUE(platform::WritePrivateProfileString(QStringLiteral("Device"), QStringLiteral("SerialPort"),
                                                        dir.file(QStringLiteral("no-port")),
                                                        dir.file(QStringLiteral("VrSetting.ini"))));
    }
    void TearDown() override
    {
        platform::SetProgramFolder(QString());
    }

    void SetSwitch(const QString& section, const QString& key, int value)
    {
        ASSERT_TRUE(platform::WritePrivateProfileString(section, key, QString::number(value),
                                                        dir.file(QStringLiteral("VrSetting.ini"))));
    }

    testsupport::TempDir dir;
    // Installed first, so a test's own recorder, a later member, takes over.
    testsupport::PromptRecorder startupPrompts;
};
