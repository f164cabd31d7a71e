/*
 * Gives a test a scratch program folder holding an empty settings file, and short waits on the
 * shared link. The send path and port are reached through free functions rather than owned by the
 * fixture, so TearDown puts their defaults back for the next test. A test adds its devices first,
 * then calls StartLoop and opens the link on the path it returns.
 */
#pragma once

// The whole link on a pseudo-terminal: the library's exports against simulated field devices,
// with the settings file in a scratch program folder.

#include "fieldlink/FieldlinkModule.h"
#include "fieldlink/HartComm.h"

#include "platform/ProgramFolder.h"
#include "sim/Loop.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <QFile>

#include <chrono>

namespace linktest {

class SerialLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        platform::SetProgramFolder(folder.path() + QLatin1Char('/'));
        WriteSettings("");
        fieldlink::SendPath().SetAnswerTimeout(std::chrono::milliseconds(2000));
        fieldlink::Port().SetUsbOpenDelay(0);
    }
    void TearDown() override
    {
        // Threads and reader end first, while the loop and folder still exist; gtest destroys the
        // fixture's members only after TearDown.
        HartReturnAllThread();
        fieldlink::Port().EndReader();
        fieldlink::SendPath().SetAnswerTimeout(HartSendPath::kDefaultAnswerTimeout);
        fieldlink::SendPath().SetLinkWait(HartSendPath::kDefaultLinkWait);
        fieldlink::Port().SetUsbOpenDelay(HartSerialPort::kUsbOpenDelayMs);
        platform::SetProgramFolder(QString());
    }

    // Replaces VrSetting.ini with the given text.
    void WriteSettings(const char* text)
    {
        QFile file(folder.file(QStringLiteral("VrSetting.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // The returned number names the device in the loop's fault rules.
    int AddDevice(BYTE pollingAddress, std::uint32_t deviceId)
    {
        hartsim::Device d;
        d.pollingAddress = pollingAddress;
        d.hartRevision = 5;
        d.deviceId = deviceId;
        return loop.addDevice(d);
    }

    QString StartLoop()
    {
        loop.start();
        return QString::fromStdString(loop.ptyPath());
    }

    testsupport::TempDir folder;
    hartsim::Loop loop;
};

} // namespace linktest
