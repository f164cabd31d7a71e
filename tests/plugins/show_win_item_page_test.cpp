// The LCD window settings page against a simulated dual-sensor transmitter on a pty, loaded by the
// real page host: its activation reads the four windows (229) and the display time (227), the
// window list shows each window's source and decimals, Apply writes only the windows the user
// changed (230) and then the display time (228) the user typed, refuses a time outside 4 to 60,
// and a device whose time is no display time leaves the edit alone. Both jobs end with the page.

#include "LoopPageFixture.h"
#include "SimPageFixture.h"

#include "CVrDlgShowWinItem.h"
#include "ShowWinItemIds.h"

#include "sim/DualSensorTemperatureCommands.h"

#include <QComboBox>

namespace {

using namespace showwinitem;
using looppage::PumpUntil;

const QString kCaption = QStringLiteral("LCD Setting");

hartsim::Device DualSensor(std::uint8_t address)
{
    hartsim::Device d;
    d.profile = hartsim::kDualSensorTemperatureProfile;
    d.hartRevision = 6;
    d.pollingAddress = address;
    d.manufacturerId = 0xE1; // type code E185
    d.deviceType = 0x85;
    d.deviceId = 0x0CE180 + address;
    d.deviceRevision = 2;
    d.extra["productType"] = {0x00, 0x01};
    d.tag = "TT-120" + std::to_string(address);
    return d;
}

class ShowWinItemPageTest : public looppage::LoopPageTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        hartsim::Device slow = DualSensor(4);
        slow.extra["displayTime"] = {0, 0, 0, 70}; // not a time the display takes
        StartProgram({"Common", "VrZV718ShowWinItem"}, {DualSensor(3), slow});
    }

    CVrDlgShowWinItem* Open(int address)
    {
        auto* page = static_cast<CVrDlgShowWinItem*>(ShowPage(address, kCaption));
        if (page) {
            EXPECT_TRUE(PumpUntil([&] { return Settled(page); }));
        }
        prompts.Clear();
        return page;
    }
    bool Settled(CVrDlgShowWinItem* page) const { return !page->JobUnderWay() && Idle(page); }
    static void Choose(CTablePage* page, int id, int item)
    {
        auto* box = page->GetDlgItemAs<QComboBox>(id);
        box->setCurrentIndex(item);
        emit box->activated(item);
    }
    static int Shown(CTablePage* page, int id) { return page->GetDlgItemAs<QComboBox>(id)->currentIndex(); }
    void Apply(CVrDlgShowWinItem* page)
    {
        loop.log().clear();
        Click(page, IdApply);
        ASSERT_TRUE(PumpUntil([&] { return Settled(page); }));
    }

    simpage::HookedPrompts prompts;
};

TEST_F(ShowWinItemPageTest, ActivationReadsTheFourWindowsAndTheTime)
{
    CVrDlgShowWinItem* page = Open(3);
    ASSERT_NE(page, nullptr);
    std::vector<looppage::Request> reads;
    for (const looppage::Request& r : Requests())
        if (r.command == 229 || r.command == 227)
            reads.push_back(r);
    ASSERT_EQ(reads.size(), 5u);
    for (int w = 0; w < 4; ++w) {
        EXPECT_EQ(reads[static_cast<std::size_t>(w)].command, 229);
        EXPECT_EQ(reads[static_cast<std::size_t>(w)].data, QByteArray(1, static_cast<char>(w)));
    }
    EXPECT_EQ(reads[4].command, 227);
    EXPECT_EQ(reads[4].data, QByteArray(4, '\0')) << "the empty edit's number";
    EXPECT_EQ(Text(page, IdTime), "10");
    // The device's windows: PV, SV, loop current and percent of range, each with two decimals.
    const int sources[] = {0, 1, 4, 5};
    for (int w = 0; w < 4; ++w) {
        Choose(page, IdWindow, w);
        EXPECT_EQ(Shown(page, IdSource), sources[w]) << w;
        EXPECT_EQ(Shown(page, IdDecimals), 2) << w;
    }
}

TEST_F(ShowWinItemPageTest, ApplyWritesTheChangedWindowsThenTheTime)
{
    CVrDlgShowWinItem* page = Open(3);
    ASSERT_NE(page, nullptr);
    Choose(page, IdWindow, 1);
    Choose(page, IdDecimals, 3);
    Choose(page, IdWindow, 2);
    Choose(page, IdSource, 6);
    Choose(page, IdWindow, 1);
    EXPECT_EQ(Shown(page, IdDecimals), 3) << "the choice stays with its window";
    EXPECT_EQ(Shown(page, IdSource), 1);
    SetText(page, IdTime, QStringLiteral("25"));
    Apply(page);
    EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join('|').toStdString();
    EXPECT_EQ(Commands(), (std::vector<int>{230, 230, 228}));
    const std::vector<looppage::Request> sent = Requests();
    EXPECT_EQ(sent[0].data, QByteArray::fromHex("010103"));
    EXPECT_EQ(sent[1].data, QByteArray::fromHex("020602"));
    EXPECT_EQ(sent[2].data, QByteArray::fromHex("00000019"));

    // What the device kept is what the next activation shows.
    host->TableControl().SelectTabByUser(0);
    host->TableControl().SelectTabByUser(TabOf(kCaption));
    ASSERT_TRUE(PumpUntil([&] { return Settled(page); }));
    EXPECT_EQ(Text(page, IdTime), "25");
    Choose(page, IdWindow, 2);
    EXPECT_EQ(Shown(page, IdSource), 6);
    EXPECT_EQ(Shown(page, IdDecimals), 2);
}

TEST_F(ShowWinItemPageTest, ATimeOutsideFourToSixtyIsRefusedAndTheEndsAreTaken)
{
    CVrDlgShowWinItem* page = Open(3);
    ASSERT_NE(page, nullptr);
    for (const char* refused : {"3", "61", ""}) {
        prompts.Clear();
        SetText(page, IdTime, QString::fromLatin1(refused));
        Apply(page);
        EXPECT_EQ(prompts.Texts(), QStringList{"Please input time value between 4 and 60"}) << refused;
        EXPECT_TRUE(Commands().empty()) << refused;
    }
    for (const auto& [text, bytes] : {std::pair{"4", "00000004"}, std::pair{"60", "0000003C"}}) {
        prompts.Clear();
        SetText(page, IdTime, QString::fromLatin1(text));
        Apply(page);
        EXPECT_TRUE(prompts.Texts().isEmpty()) << text;
        EXPECT_EQ(Commands(), std::vector<int>{228}) << text;
        EXPECT_EQ(DataOf(228), QByteArray::fromHex(bytes)) << text;
    }
}

TEST_F(ShowWinItemPageTest, ADeviceTimeTheDisplayCannotTakeLeavesTheEditAndNothingToApply)
{
    CVrDlgShowWinItem* page = Open(4);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Text(page, IdTime), "") << "70 s is not shown";
    Apply(page);
    EXPECT_EQ(prompts.Texts(), QStringList{"No changes are found."});
    EXPECT_TRUE(Commands().empty());
}

TEST_F(ShowWinItemPageTest, BothJobsEndWithThePage)
{
    CVrDlgShowWinItem* page = Open(3);
    ASSERT_NE(page, nullptr);
    // A read under way when the page stops: it ends there, and nothing of it reaches the page.
    loop.addFault({hartsim::FaultKind::Slow, -1, 229, 300});
    host->TableControl().SelectTabByUser(0);
    SetText(page, IdTime, QStringLiteral("33"));
    host->TableControl().SelectTabByUser(TabOf(kCaption));
    ASSERT_TRUE(PumpUntil([&] { return page->IsBusy(); }));
    page->SendMessage(CTablePage::MsgPageStop, 0, 0);
    EXPECT_FALSE(page->IsBusy());
    EXPECT_FALSE(page->JobUnderWay());
    EXPECT_TRUE(Idle(page));
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(Text(page, IdTime), "33") << "the stopped read wrote nothing";

    // The write counts as busy too, and stops likewise.
    SetText(page, IdTime, QStringLiteral("20"));
    loop.addFault({hartsim::FaultKind::Slow, -1, 228, 300});
    Click(page, IdApply);
    ASSERT_TRUE(PumpUntil([&] { return page->IsBusy(); }));
    page->SendMessage(CTablePage::MsgPageStop, 0, 0);
    EXPECT_FALSE(page->IsBusy());
    EXPECT_TRUE(page->GetDlgItem(IdApply)->isEnabled());
}

} // namespace
