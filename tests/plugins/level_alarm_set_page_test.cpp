// The level alarm settings page against the simulated displacer level transmitter (type E0E1) on
// a pty, loaded by the real page host beside the identity page: the read that fills every field,
// the writes of one Apply (only what changed, each group of limits read back), refused texts that
// send nothing, a PV without limits of its own, and leaving the page while its read runs. With
// TALVIK_SHOT_DIR set, a screenshot of the read page goes there (level-alarm-set-page.png).

#include "DisplacerDevice.h"
#include "HangGuard.h"
#include "SimPageFixture.h"

#include "AlarmSetIds.h"
#include "AlarmSetView.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>

namespace {

using namespace simpage;
using namespace llalarm;

const std::set<int> kAlarmFamily = {50, 130, 131, 132, 133, 145, 146, 147, 148, 149};

class LevelAlarmSetPageTest : public SimPageTest {
protected:
    const char* Plugin() const override { return "VrLLSetb"; }
    virtual int Pv() const { return 1; }
    void SetUp() override
    {
        SetUpLoop({DisplacerDevice(static_cast<std::uint8_t>(Pv()))});
        Search({1});
    }

    bool WaitJobs(CTablePage* page)
    {
        return PumpUntil([&] { return page->GetDlgItem(IdApply)->isEnabled() && Idle(page); });
    }
    CTablePage* ReadPage()
    {
        CTablePage* page = OpenPage(1);
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        EXPECT_EQ(page->windowTitle(), "AlarmSet");
        EXPECT_TRUE(PumpUntil([&] { return Sent(145); }));
        EXPECT_TRUE(WaitJobs(page));
        return page;
    }
    static QString Label(CTablePage* page, int id) { return page->GetDlgItemAs<QLabel>(id)->text(); }
    static QCheckBox* Check(CTablePage* page, int id) { return page->GetDlgItemAs<QCheckBox>(id); }

    HookedPrompts prompts;
};

TEST_F(LevelAlarmSetPageTest, ReadFillsEveryFieldFromItsEightRequests)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    const std::vector<Request> expected = {
        {50, {}},           {130, Bytes({11})}, {130, Bytes({12})}, {132, Bytes({8})},
        {132, Bytes({9})},  {145, Bytes({1})},  {145, Bytes({3})},  {145, Bytes({4})},
    };
    EXPECT_EQ(RequestsOf(kAlarmFamily), expected) << Describe(Requests());

    const std::pair<int, const char*> texts[] = {
        {IdPvHiHi, "2.000000"},      {IdPvHi, "1.900000"},          {IdPvLo, "0.100000"},
        {IdPvLoLo, "0.000000"},      {IdPvDeadband, "0.010000"},    {IdProcessHi, "120.000000"},
        {IdProcessLo, "-20.000000"}, {IdElectronicsHi, "75.000000"}, {IdElectronicsLo, "-30.000000"},
        {IdTemperatureDeadband, "1.000000"},
    };
    for (const auto& [id, text] : texts)
        EXPECT_EQ(Text(page, id), text) << id;
    for (int id : kMarkChecks)
        EXPECT_TRUE(Check(page, id)->isChecked()) << "every alarm of the device is enabled: " << id;
    for (int id : {IdPvHiHiUnit, IdPvHiUnit, IdPvLoUnit, IdPvLoLoUnit, IdPvDeadbandUnit})
        EXPECT_EQ(Label(page, id), "meter") << id;
    for (int id : {IdProcessHiUnit, IdProcessLoUnit, IdTemperatureDeadbandUnit, IdElectronicsHiUnit,
                   IdElectronicsLoUnit})
        EXPECT_EQ(Label(page, id), "°C") << id;
    EXPECT_TRUE(page->GetDlgItem(IdPvHiHi)->isEnabled());
    if (const QString shots = qEnvironmentVariable("TALVIK_SHOT_DIR"); !shots.isEmpty())
        Shot(host.get(), QDir(shots).filePath(QStringLiteral("level-alarm-set-page.png")));
}

// Two PV limits, an enable mark and an electronics limit: only those go out, in the page's order,
// each group of limits read back once after its writes; the page then shows what the device took.
TEST_F(LevelAlarmSetPageTest, ApplyWritesOnlyWhatChangedThenReadsEachGroup)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    SetText(page, IdPvHiHi, "2.5");
    SetText(page, IdPvLo, "0.2");
    SetText(page, IdElectronicsLo, "-35");
    Check(page, IdProcessLoEnable)->setChecked(false);
    loop.log().clear();
    prompts.Clear();

    Click(page, IdApply);
    EXPECT_FALSE(page->GetDlgItem(IdApply)->isEnabled()) << "while the write runs";
    ASSERT_TRUE(WaitJobs(page));

    const std::vector<Request> expected = {
        {133, Bytes({9, 0x0B})}, {132, Bytes({9})},
        {147, Bytes({1, 45}) + BigEndian(2.5f)}, {148, Bytes({1, 45}) + BigEndian(0.2f)}, {145, Bytes({1})},
        {148, Bytes({4, 32}) + BigEndian(-35.0f)}, {145, Bytes({4})},
    };
    EXPECT_EQ(RequestsOf(kAlarmFamily), expected) << Describe(Requests());
    EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join('|').toStdString();
    EXPECT_EQ(Text(page, IdPvHiHi), "2.500000");
    EXPECT_EQ(Text(page, IdPvLo), "0.200000");
    EXPECT_EQ(Text(page, IdElectronicsLo), "-35.000000");
    EXPECT_FALSE(Check(page, IdProcessLoEnable)->isChecked());

    // What the page shows now is its baseline: nothing changed.
    loop.log().clear();
    Click(page, IdApply);
    EXPECT_EQ(prompts.Texts(), QStringList{"No Change"});
    EXPECT_TRUE(RequestsOf(kAlarmFamily).empty()) << Describe(Requests());
}

struct AlarmRefusedCase {
    const char* name;
    int edit;
    const char* text;
    const char* box;
};

class LevelAlarmSetRefusedTest : public LevelAlarmSetPageTest,
                                 public ::testing::WithParamInterface<AlarmRefusedCase> {};

TEST_P(LevelAlarmSetRefusedTest, RefusedTextSendsNothing)
{
    const AlarmRefusedCase& c = GetParam();
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    SetText(page, IdTemperatureDeadband, "2"); // a sound change beside the refused one is not sent either
    SetText(page, c.edit, QString::fromUtf8(c.text));
    loop.log().clear();
    prompts.Clear();
    Click(page, IdApply);
    EXPECT_EQ(prompts.Texts(), QStringList{QString::fromUtf8(c.box)});
    EXPECT_TRUE(page->GetDlgItem(IdApply)->isEnabled()) << "no job started";
    EXPECT_TRUE(Requests().empty()) << Describe(Requests());
}

INSTANTIATE_TEST_SUITE_P(
    Plugins, LevelAlarmSetRefusedTest,
    ::testing::Values(AlarmRefusedCase{"hi_not_a_number", IdPvHi, "1.9m", "Hi Alarm: the value is not a number."},
                      AlarmRefusedCase{"empty_deadband", IdPvDeadband, "", "Pv Alarm Deadband: the value is not a number."},
                      AlarmRefusedCase{"lo_equals_hi", IdPvLo, "1.9", "PV Alarm value is illegal. "},
                      AlarmRefusedCase{"hi_hi_below_hi", IdPvHiHi, "1.5", "PV Alarm value is illegal. "}),
    [](const ::testing::TestParamInfo<AlarmRefusedCase>& info) { return std::string(info.param.name); });

// A PV that is the process temperature has no limits of its own: the group is disabled and
// empty, its limits are neither read nor written.
class LevelAlarmSetTemperaturePvTest : public LevelAlarmSetPageTest {
protected:
    int Pv() const override { return 3; }
};

TEST_F(LevelAlarmSetTemperaturePvTest, PvLimitGroupIsDisabledAndNothingIsSentForIt)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(RequestsOf({145}), (std::vector<Request>{{145, Bytes({3})}, {145, Bytes({4})}}));
    for (llalarm::Field f : kPvLimits) {
        EXPECT_FALSE(page->GetDlgItem(kFieldEdits[f])->isEnabled()) << f;
        EXPECT_TRUE(Text(page, kFieldEdits[f]).isEmpty()) << f;
    }
    EXPECT_TRUE(Label(page, IdPvHiUnit).isEmpty());
    SetText(page, IdPvHi, "5");
    SetText(page, IdPvDeadband, "0.5");
    loop.log().clear();
    prompts.Clear();
    Click(page, IdApply);
    ASSERT_TRUE(WaitJobs(page));
    const std::vector<Request> expected = {{131, Bytes({11}) + BigEndian(0.5f)}, {130, Bytes({11})}};
    EXPECT_EQ(RequestsOf(kAlarmFamily), expected) << Describe(Requests());
}

// Leaving the page ends its read at once; no request of it reaches the device afterwards.
TEST_F(LevelAlarmSetPageTest, LeavingDuringTheReadEndsIt)
{
    CTablePage* page = OpenPage(1);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Sent(130); }));
    const std::size_t before = Requests().size();
    const std::size_t identityReads = RequestsOf({20}).size();
    {
        testsupport::HangGuard guard("leaving the level alarm settings page", std::chrono::seconds(60));
        host->TableControl().SelectTabByUser(0);
    }
    EXPECT_EQ(page->IsLock(), 0) << "the page's jobs are over";
    ASSERT_TRUE(PumpUntil([&] { return RequestsOf({20}).size() > identityReads && Idle(Page(0)); }));
    const std::vector<Request> all = Requests();
    const std::vector<Request> after(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    ASSERT_FALSE(after.empty());
    bool identitySeen = false;
    for (const Request& r : after) {
        const bool ours = kAlarmFamily.count(r.command) != 0;
        EXPECT_FALSE(ours && identitySeen) << "a request of the left page after the identity page's read";
        identitySeen = identitySeen || !ours;
    }
    EXPECT_TRUE(page->GetDlgItem(IdApply)->isEnabled()) << "the stopped read gives the controls back";
}

} // namespace
