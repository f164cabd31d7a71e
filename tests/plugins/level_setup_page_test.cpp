// The level setup page against the simulated displacer level transmitter (type E0E1) on a pty,
// loaded by the real page host beside the identity page: the read that fills every field, the
// writes of one Apply in their order with their read-backs, refused texts that send nothing, and
// leaving the page while its read runs. With TALVIK_SHOT_DIR set, a screenshot of the read page
// goes there (level-setup-page.png).

#include "HangGuard.h"
#include "SimPageFixture.h"

#include "SetupIds.h"

#include "sim/profiles/DisplacerLevelCommands.h"

#include <QDir>
#include <QLabel>

namespace {

using namespace simpage;
using namespace llsetup;

// LT-201 of the demo loop, with the process temperature as its SV: the SV unit is the temperature
// unit the page shows and writes (to device variable 3).
hartsim::Device Displacer()
{
    hartsim::Device d;
    d.profile = hartsim::kDisplacerLevelProfile;
    d.hartRevision = 7;
    d.pollingAddress = 1;
    d.manufacturerId = 0x601E;
    d.deviceType = 0xE0E1;
    d.deviceId = 0xA0B0C0;
    d.tag = "LT-201";
    d.descriptor = "INTERFACE LVL";
    d.extra["assignments"] = {1, 3, 4, 0};
    d.maxDeviceVariables = 5;
    d.pv = {45, 1.25f};
    d.sv = {32, 126.5f};
    d.tv = {32, 23.1f};
    d.qv = {45, 1.62f};
    d.rangeUnit = 45;
    d.upperRange = 2.0f;
    d.lowerRange = 0.0f;
    return d;
}

const std::set<int> kFamily = {3, 44, 50, 51, 53, 128, 129, 130, 131, 132, 133};

class LevelSetupPageTest : public SimPageTest {
protected:
    const char* Plugin() const override { return "VrLLSeta"; }
    void SetUp() override
    {
        SetUpLoop({Displacer()});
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
        EXPECT_EQ(page->windowTitle(), "Sensor");
        EXPECT_TRUE(PumpUntil([&] { return Sent(3) && Sent(132); }));
        EXPECT_TRUE(WaitJobs(page));
        return page;
    }
    static QString Label(CTablePage* page, int id) { return page->GetDlgItemAs<QLabel>(id)->text(); }
    static int Row(CTablePage* page, int id, const char* text)
    {
        return page->GetDlgItemAs<QComboBox>(id)->findText(QString::fromUtf8(text));
    }

    HookedPrompts prompts;
};

TEST_F(LevelSetupPageTest, ReadFillsEveryFieldFromItsNineteenRequests)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    const std::vector<Request> expected = {
        {128, Bytes({0})},  {128, Bytes({1})},  {128, Bytes({2})},  {128, Bytes({3})}, {128, Bytes({4})},
        {128, Bytes({6})},  {128, Bytes({7})},  {128, Bytes({8})},  {130, Bytes({1})}, {130, Bytes({9})},
        {132, Bytes({0})},  {132, Bytes({1})},  {132, Bytes({2})},  {132, Bytes({3})}, {132, Bytes({4})},
        {132, Bytes({10})}, {132, Bytes({12})}, {50, {}},           {3, {}},
    };
    EXPECT_EQ(RequestsOf(kFamily), expected) << Describe(Requests());

    const std::pair<int, const char*> texts[] = {
        {IdLength, "0.356000"},      {IdWeight, "2.270000"},         {IdVolume, "1.610000"},
        {IdRodLength, "0.203200"},   {IdTorqueRate, "1.200000"},     {IdLevelOffset, "0.000000"},
        {IdProcessOffset, "0.000000"}, {IdElectronicsOffset, "0.000000"}, {IdInputFilter, "0.500000"},
        {IdTrendInterval, "60.000000"},
    };
    for (const auto& [id, text] : texts)
        EXPECT_EQ(Text(page, id), text) << id;
    for (int id : {IdMaterial, IdTorqueRateUnit, IdLevelUnit, IdTemperatureUnit, IdMounting, IdLengthUnit,
                   IdWeightUnit, IdVolumeUnit, IdTrendVariable, IdPvIs})
        EXPECT_GE(ListIndex(page, id), 0) << "list " << id << " shows the device's code";
    EXPECT_EQ(page->GetDlgItemAs<QComboBox>(IdPvIs)->currentText(), "Interface");
    EXPECT_EQ(page->GetDlgItemAs<QComboBox>(IdMounting)->currentText(), "Left");
    EXPECT_EQ(Label(page, IdLevelOffsetUnitText), "meter");
    EXPECT_EQ(Label(page, IdLengthUnitText), "meter");
    EXPECT_EQ(Label(page, IdWeightUnitText), "kg");
    EXPECT_EQ(Label(page, IdVolumeUnitText), "liter");
    EXPECT_EQ(Label(page, IdProcessUnitText), "°C");
    if (const QString shots = qEnvironmentVariable("TALVIK_SHOT_DIR"); !shots.isEmpty())
        Shot(host.get(), QDir(shots).filePath(QStringLiteral("level-setup-page.png")));
}

// Two values, "PV is", the level unit of the new PV and the temperature unit: the writes go in the
// page's order, each followed by its read-backs, and the page then shows what the device took.
TEST_F(LevelSetupPageTest, ApplyWritesInOrderWithReadBacks)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    SetText(page, IdLength, "0.4");
    SetText(page, IdRodLength, "0.25");
    Choose(page, IdTemperatureUnit, Row(page, IdTemperatureUnit, "°F"));
    Choose(page, IdPvIs, 2);
    const int density = Row(page, IdLevelUnit, "g/cm³");
    ASSERT_GE(density, 0) << "the level-unit list holds densities once the PV is the density";
    Choose(page, IdLevelUnit, density);
    loop.log().clear();
    prompts.Clear();

    Click(page, IdApply);
    EXPECT_FALSE(page->GetDlgItem(IdApply)->isEnabled()) << "while the write runs";
    ASSERT_TRUE(WaitJobs(page));

    const std::vector<Request> expected = {
        {129, Bytes({2, 45}) + BigEndian(0.4f)},  {128, Bytes({2})},
        {129, Bytes({3, 45}) + BigEndian(0.25f)}, {128, Bytes({3})},
        {51, Bytes({2})},  {50, {}},  {3, {}},
        {44, Bytes({91})}, {3, {}},   {128, Bytes({4})},
        {53, Bytes({3, 33})}, {3, {}}, {128, Bytes({6})}, {128, Bytes({7})},
    };
    EXPECT_EQ(RequestsOf(kFamily), expected) << Describe(Requests());
    EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join('|').toStdString();
    EXPECT_EQ(Text(page, IdLength), "0.400000");
    EXPECT_EQ(Text(page, IdRodLength), "0.250000");
    EXPECT_EQ(page->GetDlgItemAs<QComboBox>(IdPvIs)->currentText(), "Density");
    EXPECT_EQ(Label(page, IdLevelOffsetUnitText), "g/cm³");
    EXPECT_EQ(Label(page, IdProcessUnitText), "°F");

    // What the page shows now is its baseline: nothing changed.
    loop.log().clear();
    Click(page, IdApply);
    EXPECT_EQ(prompts.Texts(), QStringList{"No Change"});
    EXPECT_TRUE(RequestsOf(kFamily).empty()) << Describe(Requests());
}

struct RefusedCase {
    const char* name;
    int edit;
    const char* text;
    const char* box;
};

class LevelSetupRefusedTest : public LevelSetupPageTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(LevelSetupRefusedTest, RefusedTextSendsNothing)
{
    const RefusedCase& c = GetParam();
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    SetText(page, IdLength, "0.5"); // a sound change beside the refused one is not sent either
    SetText(page, c.edit, QString::fromUtf8(c.text));
    loop.log().clear();
    prompts.Clear();
    Click(page, IdApply);
    EXPECT_EQ(prompts.Texts(), QStringList{QString::fromUtf8(c.box)});
    EXPECT_TRUE(page->GetDlgItem(IdApply)->isEnabled()) << "no job started";
    EXPECT_TRUE(Requests().empty()) << Describe(Requests());
}

INSTANTIATE_TEST_SUITE_P(
    Plugins, LevelSetupRefusedTest,
    ::testing::Values(RefusedCase{"weight_with_unit", IdWeight, "2.5kg", "Weight: the value is not a number."},
                      RefusedCase{"empty_torque_rate", IdTorqueRate, "", "Rate: the value is not a number."},
                      RefusedCase{"decimal_comma", IdVolume, "1,5", "Volume: the value is not a number."},
                      RefusedCase{"input_filter_above_32", IdInputFilter, "32.001",
                                  "Value out of limit. The value must in 0.000 to 32.000."},
                      RefusedCase{"interval_below_0_2", IdTrendInterval, "0.1",
                                  "Value out of limit. The value must in 0.200 to 10.000."}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// Leaving the page ends its read at once; no request of it reaches the device afterwards.
TEST_F(LevelSetupPageTest, LeavingDuringTheReadEndsIt)
{
    CTablePage* page = OpenPage(1);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Sent(128); }));
    const std::size_t before = Requests().size();
    const std::size_t identityReads = RequestsOf({20}).size();
    {
        testsupport::HangGuard guard("leaving the level setup page", std::chrono::seconds(60));
        host->TableControl().SelectTabByUser(0);
    }
    EXPECT_EQ(page->IsLock(), 0) << "the page's jobs are over";
    // The identity page reads on its activation; once its last request is logged, every frame the
    // setup page wrote before it is logged too.
    ASSERT_TRUE(PumpUntil([&] { return RequestsOf({20}).size() > identityReads && Idle(Page(0)); }));
    const std::vector<Request> all = Requests();
    const std::vector<Request> after(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    ASSERT_FALSE(after.empty());
    bool identitySeen = false;
    for (const Request& r : after) {
        const bool ours = r.command >= 128 && r.command <= 133;
        EXPECT_FALSE(ours && identitySeen) << "a request of the left page after the identity page's read";
        identitySeen = identitySeen || !ours;
    }
    EXPECT_TRUE(page->GetDlgItem(IdApply)->isEnabled()) << "the stopped read gives the controls back";
}

} // namespace
