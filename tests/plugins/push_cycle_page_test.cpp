// The burst mode page against the simulated HART 7 temperature transmitter (type E635) on a pty,
// loaded by the real page host with the pages of that type: what the read shows, exactly which
// commands Apply sends for a change, the burst frames that follow, a delayed answer followed
// through, and a locked device that the write job itself refuses to write. With TALVIK_SHOT_DIR
// set, a screenshot of the read page goes there (pushcycle-page.png).

#include "SimPageFixture.h"
#include "WaitQueued.h"

#include "PushCycleIds.h"

#include "app/CmdShowLine.h"
#include "fieldlink/HartComm.h"
#include "fieldlink/MonitorBlock.h"
#include "sim/profiles/BurstConfigCommands.h"

#include <QDir>


namespace {

using namespace simpage;
using namespace pushcycle;

constexpr int kAddress = 3;

hartsim::Bytes Be(float f)
{
    const QByteArray b = BigEndian(f);
    return hartsim::Bytes(b.begin(), b.end());
}

hartsim::Device BurstDevice()
{
    hartsim::Device d;
    d.profile = hartsim::kBurstConfigProfile;
    d.hartRevision = 7;
    d.pollingAddress = kAddress;
    d.manufacturerId = 0x601E;
    d.deviceType = 0xE635;
    d.deviceId = 0x00E635;
    d.tag = "TT-401";
    d.pv = {32, 36.2f};
    d.rangeUnit = 32;
    d.upperRange = 200.0f;
    d.lowerRange = -20.0f;
    hartsim::BurstMessageState m;
    m.command = 9;
    m.period = 15 * 32000;
    m.triggerMode = 2; // Rising
    m.classification = 64;
    m.units = 32;
    m.variables = {0, 1, 2, 3, 250, 250, 250, 250};
    hartsim::setBurstMessage(d, 0, m);
    hartsim::BurstMessageState second;
    second.command = 48;
    second.period = 60 * 32000;
    second.level = Be(12.5f);
    hartsim::setBurstMessage(d, 1, second);
    return d;
}

// The frames the link hands the frame monitor, as its rows show them.
std::mutex g_monitorMutex;
QStringList g_monitorRows;
void CollectRow(const BYTE* block)
{
    const CmdShowLine line = FormatCmdShowLine(block, kMonitorBlockSize);
    std::lock_guard lock(g_monitorMutex);
    g_monitorRows << line.header + QLatin1Char('|') + line.bytes;
}
QStringList MonitorRows()
{
    std::lock_guard lock(g_monitorMutex);
    return g_monitorRows;
}

class PushCyclePageTest : public SimPageTest {
protected:
    const char* Plugin() const override { return "VrPushCycle"; }
    void SetUp() override { SetUpWith(BurstDevice()); }
    void SetUpWith(const hartsim::Device& device)
    {
        SetUpLoop({device});
        Search({kAddress});
    }

    bool ApplyEnabled(CTablePage* page) const { return page->GetDlgItem(IdApply)->isEnabled(); }
    // The job has ended (it sent its two access reads first) and its end notice was handled: the
    // controls are enabled again, or for a locked device the page shows what was read.
    bool WaitJobs(CTablePage* page, int sent190, bool locked = false)
    {
        return PumpUntil([&] {
            return static_cast<int>(RequestsOf({190}).size()) >= sent190 && Idle(page)
                && (locked ? Text(page, IdPeriod) == u"15" : ApplyEnabled(page));
        });
    }
    // The device selected as a user selects it: the host loads the pages its type code (E635)
    // names, the burst mode page among them; the user chooses its tab.
    CTablePage* OpenBurstPage()
    {
        tree->SetSelectEnabled(true);
        tree->Tree().SelectItem(tree->FindNode(tree->DeviceMgr().GetDeviceAt(kAddress)));
        if (!PumpUntil([&] { return Page(0) && Sent(20) && Idle(Page(0)); }))
            return nullptr;
        CTableControl& tabs = host->TableControl();
        int tab = -1;
        for (int i = 0; i < tabs.GetPageCount(); ++i)
            if (Page(i)->windowTitle() == u"Burst Configure")
                tab = i;
        EXPECT_GE(tab, 1) << "the device type's pages hold the burst mode page";
        if (tab < 1)
            return nullptr;
        loop.log().clear();
        EXPECT_TRUE(tabs.SelectTabByUser(tab));
        return Page(tab);
    }
    // The page after its first read.
    CTablePage* ReadPage()
    {
        CTablePage* page = OpenBurstPage();
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        EXPECT_TRUE(WaitJobs(page, 2));
        return page;
    }
    std::vector<Request> Writes() const { return RequestsOf({103, 104, 107, 108, 109}); }

    HookedPrompts prompts;
};

TEST_F(PushCyclePageTest, ReadShowsPeriodSlotsTriggerAndTheNotANumberLevel)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    const std::vector<Request> reads = {{105, Bytes({0})}, {15, {}}, {190, Bytes({0, 1})}, {190, Bytes({0, 2})}};
    EXPECT_EQ(RequestsOf({105, 15, 190}), reads) << Describe(Requests());
    EXPECT_EQ(Text(page, IdPeriod), "15");
    EXPECT_EQ(ListIndex(page, IdMessageList), 0);
    EXPECT_EQ(page->GetDlgItemAs<QComboBox>(IdCommandList)->currentText(), "9");
    EXPECT_EQ(Text(page, IdCommandText), "9");
    EXPECT_EQ(ListIndex(page, IdModeList), 1) << "Off";
    EXPECT_EQ(page->GetDlgItemAs<QComboBox>(IdTriggerModeList)->currentText(), "Rising");
    EXPECT_EQ(page->GetDlgItemAs<QComboBox>(IdClassificationList)->currentText(), "Temperature");
    EXPECT_FALSE(Text(page, IdUnits).isEmpty());
    EXPECT_FALSE(page->GetDlgItem(IdUnits)->isEnabled());
    EXPECT_EQ(Text(page, IdTriggerLevel), "NaN");
    const char* variables[] = {"0", "1", "2", "3", "250", "250", "250", "250"};
    for (int i = 0; i < kSlotCount; ++i) {
        EXPECT_EQ(Text(page, IdSlot0 + i), variables[i]) << i;
        EXPECT_TRUE(page->GetDlgItem(IdSlot0 + i)->isEnabled()) << "command 9 bursts the slots";
    }
    if (const QString shots = qEnvironmentVariable("TALVIK_SHOT_DIR"); !shots.isEmpty())
        Shot(host.get(), QDir(shots).filePath(QStringLiteral("pushcycle-page.png")));

    // Another message is read on choosing it.
    loop.log().clear();
    Choose(page, IdMessageList, 1);
    ASSERT_TRUE(WaitJobs(page, 2));
    EXPECT_EQ(RequestsOf({105}), (std::vector<Request>{{105, Bytes({1})}}));
    EXPECT_EQ(Text(page, IdPeriod), "60");
    EXPECT_EQ(Text(page, IdCommandText), "48");
    EXPECT_EQ(Text(page, IdTriggerLevel), "") << "continuous: no level";
    EXPECT_FALSE(page->GetDlgItem(IdSlot0)->isEnabled());
}

TEST_F(PushCyclePageTest, ApplySendsWhatChangedAndTheDeviceBurstsIt)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    SetHartFrameMonitor(&CollectRow);
    loop.log().clear();
    SetText(page, IdPeriod, "2");
    SetText(page, IdTriggerLevel, "50");
    Choose(page, IdModeList, 0); // On
    Click(page, IdApply);
    EXPECT_FALSE(ApplyEnabled(page)) << "controls are disabled while the write runs";
    // The job has its requests; what the page shows at its end must come from the answers.
    SetText(page, IdPeriod, "999");
    Choose(page, IdModeList, 1);
    ASSERT_TRUE(WaitJobs(page, 2));
    const std::vector<Request> expected = {
        {103, Bytes({0, 0x00, 0x00, 0xFA, 0x00, 0x06, 0xDD, 0xD0, 0x00})},
        {108, Bytes({0, 9, 0})},
        {104, Bytes({0, 2, 64, 32}) + BigEndian(50.0f)},
        {109, Bytes({1, 0})},
    };
    EXPECT_EQ(Writes(), expected) << Describe(Requests());
    EXPECT_FALSE(Sent(105)) << "the answers update the record";
    const hartsim::Device d = loop.device(0);
    EXPECT_TRUE(d.burst);
    EXPECT_EQ(d.burstCommand, 9);
    EXPECT_EQ(d.burstPeriodMs, 2000u);
    EXPECT_EQ(ListIndex(page, IdModeList), 0) << "shown from the answers";
    EXPECT_EQ(Text(page, IdPeriod), "2");

    // The device now bursts command 9, and the frame monitor shows its burst frames.
    ASSERT_TRUE(PumpUntil([&] {
        // Read through a const copy: a non-const one would detach while the link thread appends.
        const QStringList rows = MonitorRows();
        for (const QString& row : rows)
            if (row.contains(QLatin1String("BACK")))
                return true;
        return false;
    }));
    // The simulator logs a frame after writing it, so its log may still lack the burst shown.
    EXPECT_TRUE(PumpUntil([&] {
        for (const hartsim::LogEntry& e : loop.log().entries())
            if (e.direction == hartsim::LogDirection::Burst && ParseRequest(e.bytes).command == 9)
                return true;
        return false;
    })) << "the simulator bursts command 9";
    SetHartFrameMonitor(nullptr);
}

TEST_F(PushCyclePageTest, NothingEditedSendsCommandAndTriggerAndCommandFortyEightNoTrigger)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    SetText(page, IdTriggerLevel, "50");
    loop.log().clear();
    Click(page, IdApply);
    ASSERT_TRUE(WaitJobs(page, 2));
    std::vector<Request> writes = Writes();
    ASSERT_EQ(writes.size(), 2u) << Describe(Requests());
    EXPECT_EQ(writes[0].command, 108);
    EXPECT_EQ(writes[1].command, 104);

    Choose(page, IdCommandList, 4); // "48"
    EXPECT_EQ(Text(page, IdCommandText), "48");
    loop.log().clear();
    Click(page, IdApply);
    ASSERT_TRUE(WaitJobs(page, 2));
    EXPECT_EQ(Writes(), (std::vector<Request>{{108, Bytes({0, 48, 0})}})) << Describe(Requests());
    EXPECT_EQ(hartsim::burstMessage(loop.device(0), 0).command, 48);
}

// A trigger mode the list does not hold shows no row, and Apply writes it back as the device gave
// it (it was shown as "On-Change" and written back as 4).
TEST_F(PushCyclePageTest, ATriggerModeTheListLacksIsWrittenBackUnchanged)
{
    loop.updateDevice(0, [](hartsim::Device& d) {
        hartsim::BurstMessageState m = hartsim::burstMessage(d, 0);
        m.triggerMode = 7;
        hartsim::setBurstMessage(d, 0, m);
    });
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ListIndex(page, IdTriggerModeList), -1) << "code 7 is none of the five";
    SetText(page, IdTriggerLevel, "50");
    loop.log().clear();
    Click(page, IdApply);
    ASSERT_TRUE(WaitJobs(page, 2));
    const std::vector<Request> trigger = RequestsOf({104});
    ASSERT_EQ(trigger.size(), 1u) << Describe(Requests());
    EXPECT_EQ(trigger[0].data, Bytes({0, 7, 64, 32}) + BigEndian(50.0f));
}

TEST_F(PushCyclePageTest, RefusedInputSendsNothing)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    SetText(page, IdTriggerLevel, "50");
    SetText(page, IdPeriod, "3601");
    Click(page, IdApply);
    SetText(page, IdPeriod, "15");
    SetText(page, IdTriggerLevel, "201"); // above the range of the primary variable
    Click(page, IdApply);
    EXPECT_EQ(prompts.Texts(), QStringList({"Erro: Burst Time data input is invalid!",
                                            "Trigger level must lie within the range of the primary variable!"}));
    EXPECT_EQ(prompts.Boxes().at(0).type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(prompts.Boxes().at(1).type & MB_TYPEMASK, static_cast<UINT>(MB_OK));
    EXPECT_TRUE(Writes().empty());
}

TEST_F(PushCyclePageTest, ADelayedAnswerIsFollowedThroughOnceTheUserWaits)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    loop.updateDevice(0, [](hartsim::Device& d) { d.extra["burst.delay"] = {33, 34}; });
    loop.log().clear();
    SetText(page, IdTriggerLevel, "50");
    Choose(page, IdModeList, 0);
    Click(page, IdApply); // the question is answered Yes
    ASSERT_TRUE(WaitJobs(page, 2));
    EXPECT_EQ(prompts.Texts(),
              QStringList({"Burst Mode is delay response initiated\nWhether or not to continue to wait for?"}))
        << "asked once, on the first delayed answer";
    EXPECT_EQ(prompts.Boxes().at(0).type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(RequestsOf({109}).size(), 3u) << "initiated, running, done";
    EXPECT_TRUE(loop.device(0).burst);
}

TEST_F(PushCyclePageTest, ADelayedAnswerIsLeftWhenTheUserDoesNotWait)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    loop.updateDevice(0, [](hartsim::Device& d) { d.extra["burst.delay"] = {34}; });
    loop.log().clear();
    prompts.Answer(IDNO);
    SetText(page, IdTriggerLevel, "50");
    Choose(page, IdModeList, 0);
    Click(page, IdApply);
    ASSERT_TRUE(WaitJobs(page, 2));
    EXPECT_EQ(prompts.Texts(),
              QStringList({"Burst Mode is delay response running\nWhether or not to continue to wait for?"}));
    EXPECT_EQ(RequestsOf({109}).size(), 1u);
    EXPECT_FALSE(loop.device(0).burst);
}

class LockedPushCyclePageTest : public PushCyclePageTest {
protected:
    void SetUp() override
    {
        hartsim::Device d = BurstDevice();
        d.extra["access1"] = {1};
        d.extra["access2"] = {2};
        SetUpWith(d);
    }
};

TEST_F(LockedPushCyclePageTest, TheWriteJobChecksTheAccessStateItself)
{
    CTablePage* page = OpenBurstPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(WaitJobs(page, 2, true));
    EXPECT_FALSE(ApplyEnabled(page)) << "a locked device: the controls stay disabled";
    loop.log().clear();
    // Past the disabled button, as a stray click would come: the job itself refuses.
    page->GetDlgItem(IdApply)->setEnabled(true);
    SetText(page, IdTriggerLevel, "50");
    Click(page, IdApply);
    ASSERT_TRUE(PumpUntil([&] { return !prompts.Texts().isEmpty(); }));
    ASSERT_TRUE(WaitJobs(page, 2, true));
    EXPECT_TRUE(Writes().empty()) << Describe(Requests());
    EXPECT_EQ(prompts.Texts(), QStringList({"The device is locked against changes; nothing was written."}));
}

// Two burst devices of one type: choosing the other in the tree keeps the burst page.
class TwoBurstDevicesTest : public PushCyclePageTest {
protected:
    static constexpr int kOther = 4;
    void SetUp() override
    {
        hartsim::Device other = BurstDevice();
        other.pollingAddress = kOther;
        other.deviceId = 0x04E635;
        other.tag = "TT-402";
        hartsim::BurstMessageState m;
        m.command = 9;
        m.period = 30 * 32000;
        hartsim::setBurstMessage(other, 0, m);
        SetUpLoop({BurstDevice(), other});
        Search({kAddress, kOther});
    }
};

TEST_F(TwoBurstDevicesTest, AReadThatEndsAfterTheUserChoseAnotherDeviceShowsNothingOfIt)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(Text(page, IdPeriod), "15");
    // A read of the first device ends while the page's thread is busy: what it hands the page
    // and its end notice wait in the queue.
    loop.log().clear();
    page->SendMessage(CTablePage::MsgPageRefresh, 0, 0);
    ASSERT_TRUE(testsupport::WaitQueued([&] { return RequestsOf({190}).size() >= 2 && Idle(page); }));
    // The user chooses the other device; the loop is busy elsewhere, so its read cannot start.
    ASSERT_EQ(VrLock::TryLock(0), 1);
    tree->Tree().SelectItem(tree->FindNode(tree->DeviceMgr().GetDeviceAt(kOther)));
    ASSERT_TRUE(PumpUntil([&] { return ApplyEnabled(page); })) << "the new read's own end";
    EXPECT_EQ(Text(page, IdPeriod), "") << "nothing of the first device's late read is shown";
    EXPECT_EQ(ListIndex(page, IdCommandList), -1);
    VrLock::UnLock();
    // The page reads its new device as usual.
    loop.log().clear();
    page->SendMessage(CTablePage::MsgPageRefresh, 0, 0);
    ASSERT_TRUE(WaitJobs(page, 2));
    EXPECT_EQ(Text(page, IdPeriod), "30");
}

} // namespace
