// What the program gives the link: language texts, the USB-port question, window posts, and the
// notice of a removed USB adapter, which the main program shows on the UI thread while the sender
// that met the failed write goes on at once.

#include "PromptRecorder.h"
#include "PumpUntil.h"
#include "TempDir.h"

#include "app/LinkServices.h"
#include "fieldlink/HartComm.h"
#include "fieldlink/HartLinkTuning.h"
#include "fieldlink/HartLinkHost.h"
#include "fieldlink/VrUpdateInfo.h"
#include "platform/ProgramFolder.h"
#include "platform/Window.h"
#include "sim/Loop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using std::chrono::milliseconds;

class LinkServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        platform::SetProgramFolder(folder.path() + QLatin1Char('/'));
        InstallLinkServices();
    }
    void TearDown() override
    {
        SetHartTextLookup(nullptr);
        SetHartUsbPortQuery(nullptr);
        SetHartUsbPortRemovedNotice(nullptr);
        SetHartWindowPost(nullptr);
        HartReturnAllThread();
        fieldlink::EndPortReader();
        fieldlink::SetAnswerWait(fieldlink::kDefaultAnswerWait);
        fieldlink::SetUsbOpenDelay(fieldlink::kDefaultUsbOpenDelayMs);
        platform::SetProgramFolder(QString());
    }
    template <class Pred>
    bool PumpUntil(Pred done)
    {
        return testsupport::PumpUntil(done, 20000);
    }

    testsupport::TempDir folder;
    testsupport::PromptRecorder prompts;
};

TEST_F(LinkServicesTest, ARemovedUsbAdapterIsShownByTheUiThreadAfterTheSenderWentOn)
{
    QFile settings(folder.file(QStringLiteral("VrSetting.ini")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[ASIO]\nForceUSB=1\n");
    settings.close();
    fieldlink::SetUsbOpenDelay(0);
    fieldlink::SetAnswerWait(fieldlink::kDefaultAnswerWait);

    auto loop = std::make_unique<hartsim::Loop>();
    hartsim::Device d;
    d.pollingAddress = 0;
    d.hartRevision = 5;
    loop->addDevice(d);
    loop->start();
    ASSERT_TRUE(InitHartComm(QString::fromStdString(loop->ptyPath())));
    ASSERT_TRUE(fieldlink::PortUsbMode());
    ASSERT_EQ(HartSendCmd(0, 0, nullptr, 0), 0xF0);
    // The adapter goes: the other end of the line is gone, and the next write fails.
    loop.reset();

    // A worker sends while the UI thread handles nothing: the send ends without waiting for it.
    std::atomic<int> result{-1};
    std::thread worker([&] { result = HartSendCmd(0, 0, nullptr, 0); });
    worker.join();
    EXPECT_EQ(result.load(), 0xFE);
    EXPECT_TRUE(prompts.Boxes().empty()) << "the box waits for the UI thread";
    EXPECT_FALSE(fieldlink::PortIsOpen());

    ASSERT_TRUE(PumpUntil([&] { return !prompts.Boxes().empty(); }));
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_EQ(prompts.Boxes()[0].text, QStringLiteral("USB Serial Port Removed! Please re-plug the device."));
}

TEST_F(LinkServicesTest, TextsPortsAndPostsComeFromTheProgram)
{
    // The language service's texts, with the link's English defaults behind them.
    EXPECT_EQ(HartText(QStringLiteral("ErrCode"), 12000006, QStringLiteral("Error: In Write Protect Mode")),
              QStringLiteral("Error: In Write Protect Mode"));
    EXPECT_EQ(HartText(QStringLiteral("Language"), kUsbPortRemovedTextId, QString()),
              QStringLiteral("USB Serial Port Removed! Please re-plug the device."));
    // A path that is no port of the machine is no USB port.
    EXPECT_FALSE(HartIsUsbPort(folder.file(QStringLiteral("no-such-port"))));

    // The information pane's notice of new additional status is posted to it.
    struct Pane : QWidget, platform::Window {
        Pane() : Window(this) { CreateHandle(); }
        bool OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override
        {
            if (message == VrUpdateInfo::MsgUpdateMoreStatus)
                got = static_cast<int>(wParam);
            result = 0;
            return true;
        }
        int got = 0;
    } pane;
    VrUpdateInfo::SetInfoHwnd(pane.GetSafeHwnd());
    std::thread([] { VrUpdateInfo::UpdateMoreStatus(); }).join(); // from the reader's side
    VrUpdateInfo::SetInfoHwnd(0);
    EXPECT_TRUE(PumpUntil([&] { return pane.got == 1; }));
}

} // namespace
