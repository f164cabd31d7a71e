// The loop-current trim page against simulated transmitters on a pty, loaded by the real page host
// from the name the device-type tables give it: the value box fixes 4 mA, 20 mA or leaves fixed
// mode (command 40), the button fixes a typed current, Apply trims zero (45) and gain (46) only at
// their points, stopping, leaving the page and a device change take the device out of fixed mode
// (40 with 0.0), a failed exit is reported, and a device without loop current refuses.

#include "LoopPageFixture.h"
#include "SimPageFixture.h"

#include "CalibrateCurrentIds.h"
#include "CurrentTrimRules.h"
#include "VrDlgCalibrateCurren.h"

#include "sim/Fault.h"
#include "sim/PressureTransmitterCommands.h"
#include "sim/profiles/EarliestTemperatureCommands.h"

#include <QComboBox>

namespace {

using namespace calibratecurrent;
using looppage::PumpUntil;

const QString kCaption = QStringLiteral(" CurrentAdj");

hartsim::Device Pressure(std::uint8_t address)
{
    hartsim::Device d;
    d.profile = hartsim::kPressureTransmitterProfile;
    d.hartRevision = 5;
    d.pollingAddress = address;
    d.manufacturerId = 0xE0; // type code E0B3
    d.deviceType = 0xB3;
    d.deviceId = 0x0D9140 + address;
    d.deviceRevision = 3;
    d.tag = "PT-10" + std::to_string(address);
    d.pv = {12, 62.4f};
    return d;
}

// A temperature transmitter on a multidrop loop: its loop current is off, so it refuses 40.
hartsim::Device Multidrop(std::uint8_t address)
{
    hartsim::Device d;
    d.profile = hartsim::kEarliestTemperatureProfile;
    d.hartRevision = 6;
    d.pollingAddress = address;
    d.manufacturerId = 0xE0; // type code E0D0
    d.deviceType = 0xD0;
    d.deviceId = 0x001230 + address;
    d.tag = "TT-30" + std::to_string(address);
    d.loopCurrentEnabled = false;
    return d;
}

class CalibrateCurrentPageTest : public looppage::LoopPageTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        StartProgram({"Common", "VrTTCalibrateCurrent"}, {Pressure(0), Multidrop(2)});
    }

    VrDlgCalibrateCurren* Open(int address)
    {
        auto* page = static_cast<VrDlgCalibrateCurren*>(ShowPage(address, kCaption));
        if (page) {
            EXPECT_TRUE(PumpUntil([&] { return Settled(page); }));
        }
        prompts.Clear();
        return page;
    }
    bool Settled(VrDlgCalibrateCurren* page) const { return !page->JobUnderWay() && Idle(page); }
    // Chooses an item of the value box as a user does and waits for its job.
    void Choose(VrDlgCalibrateCurren* page, int item)
    {
        auto* box = page->GetDlgItemAs<QComboBox>(IdValue);
        box->setCurrentIndex(item);
        emit box->activated(item);
        ASSERT_TRUE(PumpUntil([&] { return Settled(page); }));
    }
    void Press(VrDlgCalibrateCurren* page, int id)
    {
        Click(page, id);
        ASSERT_TRUE(PumpUntil([&] { return Settled(page); }));
    }
    // The data of the requests of a command to the device at a polling address, in order (the
    // link talks to a found device by its long address).
    std::vector<QByteArray> SentTo(int address, int command) const
    {
        const int longAddress = static_cast<int>((address == 0 ? Pressure(0) : Multidrop(address)).deviceId & 0xFFFFFF);
        std::vector<QByteArray> out;
        for (const looppage::Request& r : Requests())
            if ((r.address == address || r.address == longAddress) && r.command == command)
                out.push_back(r.data);
        return out;
    }
    bool LastSent(int address, int command, const QByteArray& data) const
    {
        const std::vector<QByteArray> sent = SentTo(address, command);
        return !sent.empty() && sent.back() == data;
    }
    static QString ButtonText(CTablePage* page) { return page->GetDlgItemText(IdFixedMode); }

    simpage::HookedPrompts prompts; // outlives the page, whose leaving may ask
};

const QByteArray kZero = QByteArray::fromHex("00000000");

TEST_F(CalibrateCurrentPageTest, ValueBoxFixesItsCurrentAndTheButtonFollowsTheDevice)
{
    VrDlgCalibrateCurren* page = Open(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ButtonText(page), "Fixed Current Mode");
    EXPECT_FALSE(page->GetDlgItem(IdApply)->isEnabled()) << "no trim without its point";

    Choose(page, ChoiceFourMilliamps);
    EXPECT_TRUE(LastSent(0, 40, QByteArray::fromHex("40800000")));
    EXPECT_TRUE(page->FixedMode());
    EXPECT_EQ(ButtonText(page), "Exit fixed Current mode");
    EXPECT_TRUE(page->GetDlgItem(IdApply)->isEnabled());

    Choose(page, ChoiceTwentyMilliamps);
    EXPECT_TRUE(LastSent(0, 40, QByteArray::fromHex("41A00000")));
    EXPECT_TRUE(page->FixedMode());

    Choose(page, ChoiceNone);
    EXPECT_TRUE(LastSent(0, 40, kZero));
    EXPECT_FALSE(page->FixedMode());
    EXPECT_EQ(ButtonText(page), "Fixed Current Mode");
    EXPECT_FALSE(page->GetDlgItem(IdApply)->isEnabled());
    EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join('|').toStdString();
}

TEST_F(CalibrateCurrentPageTest, ButtonFixesATypedCurrentAndLeavesFixedModeAgain)
{
    VrDlgCalibrateCurren* page = Open(0);
    ASSERT_NE(page, nullptr);
    // Refused before anything is sent.
    for (const auto& [text, message] : {std::pair{"", "Please input fixed value of current."},
                                        std::pair{"0", "Avoid input\u3002"}, std::pair{"abc", "Avoid input\u3002"},
                                        std::pair{"12,5", "Avoid input\u3002"}}) {
        prompts.Clear();
        SetText(page, IdFixedValue, QString::fromUtf8(text));
        Press(page, IdFixedMode);
        EXPECT_EQ(prompts.Texts(), QStringList{QString::fromUtf8(message)}) << text;
    }
    EXPECT_TRUE(SentTo(0, 40).empty());

    prompts.Clear();
    SetText(page, IdFixedValue, QStringLiteral("12"));
    Press(page, IdFixedMode);
    EXPECT_TRUE(LastSent(0, 40, QByteArray::fromHex("41400000")));
    EXPECT_EQ(ButtonText(page), "Exit fixed Current mode");
    Press(page, IdFixedMode);
    EXPECT_TRUE(LastSent(0, 40, kZero));
    EXPECT_EQ(ButtonText(page), "Fixed Current Mode");

    SetText(page, IdFixedValue, QStringLiteral("-2"));
    Press(page, IdFixedMode);
    EXPECT_TRUE(LastSent(0, 40, QByteArray::fromHex("C0000000")));
    EXPECT_TRUE(page->FixedMode());
    EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join('|').toStdString();
}

TEST_F(CalibrateCurrentPageTest, ApplyTrimsZeroAtFourAndGainAtTwentyMilliamps)
{
    VrDlgCalibrateCurren* page = Open(0);
    ASSERT_NE(page, nullptr);
    Choose(page, ChoiceFourMilliamps);
    for (const auto& [text, message] : {std::pair{"", "Please intput the real value of current."},
                                        std::pair{"4.0x", "Avoid input\u3002"}}) {
        prompts.Clear();
        SetText(page, IdMeasured, QString::fromUtf8(text));
        Press(page, IdApply);
        EXPECT_EQ(prompts.Texts(), QStringList{QString::fromUtf8(message)}) << text;
    }
    EXPECT_TRUE(SentTo(0, 45).empty());

    prompts.Clear();
    SetText(page, IdMeasured, QStringLiteral("4.012"));
    Press(page, IdApply);
    EXPECT_EQ(SentTo(0, 45), std::vector<QByteArray>{QByteArray::fromHex("4080624E")});

    Choose(page, ChoiceTwentyMilliamps);
    SetText(page, IdMeasured, QStringLiteral("19.985"));
    Press(page, IdApply);
    EXPECT_EQ(SentTo(0, 46), std::vector<QByteArray>{QByteArray::fromHex("419FE148")});
    EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join('|').toStdString();
    EXPECT_TRUE(page->FixedMode()) << "a trim leaves the mode as the device has it";

    // Out of fixed mode the device refuses the trim (response code 9 here): said so.
    Choose(page, ChoiceNone);
    auto* box = page->GetDlgItemAs<QComboBox>(IdValue);
    {
        const QSignalBlocker quiet(box); // the point chosen without fixing the current
        box->setCurrentIndex(ChoiceFourMilliamps);
    }
    page->GetDlgItem(IdApply)->setEnabled(true);
    Press(page, IdApply);
    EXPECT_EQ(prompts.Texts(), QStringList{"Fail to send command."});
    EXPECT_EQ(SentTo(0, 45).size(), 2u);
}

TEST_F(CalibrateCurrentPageTest, StoppingOrLeavingThePageLeavesFixedMode)
{
    VrDlgCalibrateCurren* page = Open(0);
    ASSERT_NE(page, nullptr);
    Choose(page, ChoiceFourMilliamps);
    const std::size_t before = SentTo(0, 40).size();
    page->SendMessage(CTablePage::MsgPageStop, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return Settled(page) && !page->FixedMode(); }));
    EXPECT_EQ(SentTo(0, 40).size(), before + 1);
    EXPECT_TRUE(LastSent(0, 40, kZero));
    EXPECT_EQ(ButtonText(page), "Fixed Current Mode");

    // Leaving the tab: the device tree's Info tab is shown at once, the exit follows.
    Choose(page, ChoiceTwentyMilliamps);
    host->TableControl().SelectTabByUser(0);
    EXPECT_EQ(host->GetActivePage(), Page(0)) << "the page does not keep the user";
    ASSERT_TRUE(PumpUntil([&] { return Settled(page) && !page->FixedMode(); }));
    EXPECT_TRUE(LastSent(0, 40, kZero));
    // Stopped again out of fixed mode: nothing more is sent.
    const std::size_t after = SentTo(0, 40).size();
    page->SendMessage(CTablePage::MsgPageStop, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return Settled(page); }));
    EXPECT_EQ(SentTo(0, 40).size(), after);
    EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join('|').toStdString();
}

TEST_F(CalibrateCurrentPageTest, ADeviceChangeTakesTheDeviceOutOfFixedModeBeforeThePageGoes)
{
    VrDlgCalibrateCurren* page = Open(0);
    ASSERT_NE(page, nullptr);
    Choose(page, ChoiceFourMilliamps);
    loop.log().clear();
    // Another device type: the host replaces its pages.
    Select(2);
    ASSERT_TRUE(PumpUntil([&] { return TabOf(kCaption) > 0 && Sent(20); }));
    ASSERT_TRUE(PumpUntil([&] { return LastSent(0, 40, kZero); }));
    EXPECT_EQ(SentTo(0, 40).size(), 1u) << "one exit, to the device that was fixed";
}

TEST_F(CalibrateCurrentPageTest, AFailedExitIsReportedAndTheModeKept)
{
    VrDlgCalibrateCurren* page = Open(0);
    ASSERT_NE(page, nullptr);
    Choose(page, ChoiceFourMilliamps);
    fieldlink::SetAnswerWait(std::chrono::milliseconds(200));
    loop.addFault({hartsim::FaultKind::NoAnswer, 0, 40});
    page->SendMessage(CTablePage::MsgPageStop, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return !prompts.Texts().isEmpty() && Settled(page); }));
    EXPECT_EQ(prompts.Texts(), QStringList{"Fail to execute command"});
    EXPECT_TRUE(page->FixedMode());
    EXPECT_EQ(ButtonText(page), "Exit fixed Current mode");
}

TEST_F(CalibrateCurrentPageTest, ADeviceWithoutLoopCurrentRefusesFixedMode)
{
    VrDlgCalibrateCurren* page = Open(2);
    ASSERT_NE(page, nullptr);
    Choose(page, ChoiceFourMilliamps);
    EXPECT_TRUE(LastSent(2, 40, QByteArray::fromHex("40800000")));
    EXPECT_EQ(prompts.Texts(), QStringList{"Fail to execute command"});
    EXPECT_FALSE(page->FixedMode());
    EXPECT_EQ(ButtonText(page), "Fixed Current Mode");
}

} // namespace
