// The PV settings page of the earliest temperature transmitters against simulated transmitters on
// a pty, loaded by name beside the identity page: the read that fills it, the Apply writes and
// their read-backs, the restricted types without PV type and range correction, the six-unit list,
// the output values read again while idle, the range-end jobs and leaving during a job. With
// TALVIK_SHOT_DIR set, a screenshot of the read page goes there (tt-temperature-page.png).

#include "SimPageFixture.h"

#include "TTConfigIds.h"

#include "HangGuard.h"

#include "platform/Profile.h"
#include "sim/profiles/EarliestTemperatureCommands.h"

#include <QDir>

namespace {

using namespace simpage;
using namespace ttconfig;

// Builds one simulated transmitter. The polling address also makes the identity unique: address 2
// gives device id 0x001232 and tag TT-302. The tests below expect these start values: PV 48.6, SV
// 21.4 and the range -50 to 400, all in unit code 32, which the page shows as °C.
hartsim::Device Transmitter(std::uint8_t address, std::uint8_t manufacturer, std::uint8_t type)
{
    hartsim::Device d;
    d.profile = hartsim::kEarliestTemperatureProfile;
    d.hartRevision = 6;
    d.pollingAddress = address;
    d.manufacturerId = manufacturer;
    d.deviceType = type;
    d.deviceId = 0x001230 + address;
    d.deviceRevision = 2;
    d.tag = "TT-30" + std::to_string(address);
    d.pv = {32, 48.6f};
    d.sv = {32, 21.4f};
    d.rangeUnit = 32;
    d.upperRange = 400.0f;
    d.lowerRange = -50.0f;
    d.loopCurrentEnabled = false;
    return d;
}

// Each constant is both a polling address and the index by which the loop finds the device in
// device(), updateDevice() and fault rules. The name joins the manufacturer id and the device
// type.
constexpr int kE0D0 = 0;
constexpr int kE3D0 = 1;
constexpr int kE4A7 = 2;

// Shared base of the tests here: one loop with three transmitters, and helpers that bring the page
// to a settled state before anything is checked. A typical test calls ReadPage, edits controls,
// calls Apply and compares the returned requests.
class TTTemperaturePageTest : public SimPageTest {
protected:
    const char* Plugin() const override { return "VrTTTemperature"; }
    void SetUp() override
    {
        // The list order must follow the constants 0, 1, 2, because the tests use the same number
        // as address and as device index.
        SetUpLoop({Transmitter(kE0D0, 0xE0, 0xD0), Transmitter(kE3D0, 0xE3, 0xD0), Transmitter(kE4A7, 0xE4, 0xA7)});
        // A short retry window: an unanswered command gives up within a second.
        ASSERT_TRUE(platform::WritePrivateProfileString(QStringLiteral("HartCommandSend"),
                                                        QStringLiteral("RetryTimeOver"), QStringLiteral("1"),
                                                        dir.file(QStringLiteral("Setting.ini"))));
    }

    // One disabled job button is enough for false. The tests take this as the sign that a job
    // still holds the page.
    bool ButtonsEnabled(CTablePage* page) const
    {
        for (int id : kJobButtons)
            if (!page->GetDlgItem(id)->isEnabled())
                return false;
        return true;
    }
    // Both conditions must hold in the same poll, so enabled buttons alone do not count as the end
    // of a job. The result is false when PumpUntil gives up.
    bool WaitJobs(CTablePage* page)
    {
        return PumpUntil([&] { return ButtonsEnabled(page) && Idle(page); });
    }

    // Gives a page whose first read has ended, or nullptr when it did not open, so callers assert
    // the pointer first. The other checks only record a failure and still return the page.
    CTablePage* ReadPage(int address)
    {
        Search({kE0D0, kE3D0, kE4A7});
        CTablePage* page = OpenPage(address);
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        EXPECT_EQ(page->windowTitle(), "PV Setting");
        // Waiting for command 3 first makes sure the read is under way. Without it, WaitJobs could
        // be satisfied by a page that has not started yet.
        EXPECT_TRUE(PumpUntil([&] { return Sent(3); }));
        EXPECT_TRUE(WaitJobs(page));
        return page;
    }
    // Applies and waits for the job; returns what was sent of the commands the page writes and
    // reads back.
    std::vector<Request> Apply(CTablePage* page)
    {
        // Drops the requests of the search and the first read, so the result holds this Apply
        // alone.
        loop.log().clear();
        Click(page, IdApply);
        EXPECT_TRUE(WaitJobs(page));
        // Keeps the order of sending and drops commands outside the list. A test that expects an
        // empty vector therefore proves only that none of these ten was sent.
        return RequestsOf({1, 2, 3, 14, 15, 34, 35, 44, 130, 131});
    }

    // Every answer of the device to the command has the fault.
    void Inject(hartsim::FaultKind kind, int device, int command)
    {
        // Sets no response code, so it suits faults such as NoAnswer and ShortData; a refusal with
        // a code needs a rule of its own.
        hartsim::FaultRule rule;
        rule.kind = kind;
        rule.device = device;
        rule.command = command;
        loop.addFault(rule);
    }

    // Collects the message boxes the page raises and answers them. Tests clear it after the setup
    // steps, so that only the boxes of the action under test are compared.
    HookedPrompts prompts;
};

QByteArray Float(float f)
{
    return BigEndian(f);
}

// The first read of a type with a PV type, in the order the page must send it. The second list is
// what must follow a unit or PV type write; it has the same four commands plus 1 and 14, in
// another order, and the vector comparison checks that order too.
const std::vector<Request> kReads = {{2, {}}, {3, {}}, {15, {}}, {130, {}}};
const std::vector<Request> kReReads = {{1, {}}, {14, {}}, {15, {}}, {130, {}}, {2, {}}, {3, {}}};

TEST_F(TTTemperaturePageTest, ReadFillsThePage)
{
    CTablePage* page = ReadPage(kE0D0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(RequestsOf({2, 3, 15, 130}), kReads) << Describe(Requests());
    EXPECT_EQ(Text(page, IdUpper), "400.000");
    EXPECT_EQ(Text(page, IdLower), "-50.000");
    EXPECT_EQ(Text(page, IdPv), "48.600");
    EXPECT_EQ(Text(page, IdCold), "21.400");
    // The full list has eleven units, and position 0 belongs to code 32. The other tests rely on
    // positions 1 and 3 being codes 33 and 35.
    EXPECT_EQ(page->GetDlgItemAs<QComboBox>(IdUnit)->count(), 11);
    EXPECT_EQ(ListIndex(page, IdUnit), 0);
    for (int id : kUnitNameLabels)
        EXPECT_EQ(Text(page, id), "°C") << id;
    EXPECT_EQ(Text(page, IdColdUnit), "°C");
    EXPECT_EQ(ListIndex(page, IdPvType), 0);
    EXPECT_TRUE(page->GetDlgItem(IdPvType)->isEnabled());
    // isVisibleTo asks whether the control would show if the page did, so the result does not
    // depend on the page itself being on screen.
    for (int id : kRangeControls)
        EXPECT_TRUE(page->GetDlgItem(id)->isVisibleTo(page)) << id;
    EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join(" | ").toStdString();
    if (const QString shots = qEnvironmentVariable("TALVIK_SHOT_DIR"); !shots.isEmpty())
        Shot(host.get(), QDir(shots).filePath(QStringLiteral("tt-temperature-page.png")));
}

// One edit and its outcome. The edit is a plain function pointer, so the lambdas in the table
// cannot capture anything. A case with a message expects no requests.
struct ApplyCase {
    const char* name;
    void (*edit)(CTablePage*);
    std::vector<Request> sent;
    const char* message; // nullptr: none
};

class TTTemperatureApplyTest : public TTTemperaturePageTest, public ::testing::WithParamInterface<ApplyCase> {};

// What Apply sends for each kind of change, in order, with the read-backs after a unit or PV type
// change; a refused check sends nothing and leaves the typed texts.
TEST_P(TTTemperatureApplyTest, SendsTheChangedSettings)
{
    const ApplyCase& c = GetParam();
    CTablePage* page = ReadPage(kE0D0);
    ASSERT_NE(page, nullptr);
    c.edit(page);
    // Taken after the edit, so the later comparison is with the typed text and not with the value
    // read from the device.
    const QString damping = Text(page, IdDamping);
    prompts.Clear();
    EXPECT_EQ(Apply(page), c.sent) << Describe(Requests());
    if (c.message) {
        EXPECT_EQ(prompts.Texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(Text(page, IdDamping), damping) << "a refused Apply leaves what was typed";
    } else {
        EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join(" | ").toStdString();
    }
}

// Takes the first list by value and appends to that copy, which leaves the shared kReReads
// untouched for the other cases.
std::vector<Request> Then(std::vector<Request> first, const std::vector<Request>& more)
{
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// Damping is accepted at both ends, 0 and 32, and refused at -1 and 32.5. A range write carries
// the unit and both ends even if one changed: with upper 300 typed, 35 holds unit 32, 300 and the
// unchanged -50. Choosing unit position 1 sends 44 with code 33, then the read-backs; PV type
// position 4 sends 131 with byte 4.
INSTANTIATE_TEST_SUITE_P(
    Plugins, TTTemperatureApplyTest,
    ::testing::Values(
        ApplyCase{"damping", [](CTablePage* p) { SimPageTest::SetText(p, IdDamping, "32"); },
                  {{34, Float(32.0f)}}, nullptr},
        ApplyCase{"upper", [](CTablePage* p) { SimPageTest::SetText(p, IdUpper, "300"); },
                  {{35, Bytes({32}) + Float(300.0f) + Float(-50.0f)}}, nullptr},
        ApplyCase{"unit", [](CTablePage* p) { SimPageTest::Choose(p, IdUnit, 1); },
                  Then({{44, Bytes({33})}}, kReReads), nullptr},
        ApplyCase{"pv_type", [](CTablePage* p) { SimPageTest::Choose(p, IdPvType, 4); },
                  Then({{131, Bytes({4})}}, kReReads), nullptr},
        ApplyCase{"damping_and_range",
                  [](CTablePage* p) {
                      // Two changes in one Apply: damping goes out first with 34, then the range
                      // with 35, where the upper end stays 400.
                      SimPageTest::SetText(p, IdDamping, "0");
                      SimPageTest::SetText(p, IdLower, "0");
                  },
                  {{34, Float(0.0f)}, {35, Bytes({32}) + Float(400.0f) + Float(0.0f)}}, nullptr},
        ApplyCase{"nothing", [](CTablePage*) {}, {}, "No changes are found."},
        ApplyCase{"damping_above_32", [](CTablePage* p) { SimPageTest::SetText(p, IdDamping, "32.5"); }, {},
                  "Not a available value for Damping. Please check it."},
        ApplyCase{"negative_damping", [](CTablePage* p) { SimPageTest::SetText(p, IdDamping, "-1"); }, {},
                  "Not a available value for Damping. Please check it."},
        ApplyCase{"unit_and_range",
                  [](CTablePage* p) {
                      // The new unit would change the meaning of the typed 700, and the whole
                      // Apply is refused: not even 44 goes out.
                      SimPageTest::Choose(p, IdUnit, 1);
                      SimPageTest::SetText(p, IdUpper, "700");
                  },
                  {}, "Cannot modify the Unit and the Span at the same time."},
        ApplyCase{"upper_no_number", [](CTablePage* p) { SimPageTest::SetText(p, IdUpper, "4OO"); }, {},
                  "Not a available value for Up Limit. Please check it."}),
    [](const ::testing::TestParamInfo<ApplyCase>& info) { return std::string(info.param.name); });

TEST_F(TTTemperaturePageTest, AppliedSettingsAreWhatTheDeviceThenHolds)
{
    CTablePage* page = ReadPage(kE0D0);
    ASSERT_NE(page, nullptr);
    SetText(page, IdUpper, "300");
    Apply(page);
    EXPECT_EQ(loop.device(kE0D0).upperRange, 300.0f);
    EXPECT_EQ(Text(page, IdUpper), "300.000") << "shown from the answer";
    Choose(page, IdPvType, 2);
    Apply(page);
    // The position in the PV type list is itself the byte the device stores, here 2.
    EXPECT_EQ(loop.device(kE0D0).extra.at("pvType"), hartsim::Bytes{2});
    EXPECT_EQ(ListIndex(page, IdPvType), 2) << "read back with 130";
    prompts.Clear();
    Apply(page);
    EXPECT_EQ(prompts.Texts(), QStringList{"No changes are found."}) << "the shown values are the new references";
}

// A write the device does not answer is told, and so is one it refuses; the job goes on.
TEST_F(TTTemperaturePageTest, UnansweredAndRefusedWritesAreTold)
{
    CTablePage* page = ReadPage(kE0D0);
    ASSERT_NE(page, nullptr);
    Inject(hartsim::FaultKind::NoAnswer, kE0D0, 34);
    // Response code 7 makes the device answer 35 with a refusal, unlike the silence on 34, so the
    // two ways a write can fail are both covered in one Apply.
    loop.addFault({hartsim::FaultKind::ResponseCode, kE0D0, 35, 7});
    SetText(page, IdDamping, "4");
    SetText(page, IdUpper, "300");
    prompts.Clear();
    const std::vector<Request> sent = Apply(page);
    ASSERT_FALSE(sent.empty());
    // Only the last request is compared, because the unanswered 34 may be repeated within the
    // retry window and its count is not fixed. That 35 comes last shows the job went on after the
    // failure.
    EXPECT_EQ(sent.back(), (Request{35, Bytes({32}) + Float(300.0f) + Float(-50.0f)})) << Describe(sent);
    const auto boxes = prompts.Boxes();
    ASSERT_EQ(boxes.size(), 2u) << prompts.Texts().join(" | ").toStdString();
    EXPECT_EQ(boxes[0].text, "Fail to modify the Damping.");
    EXPECT_EQ(boxes[1].text, "Fail to modify the Span.");
    // The type also carries the button bits, so the icon bits are masked out before the
    // comparison.
    EXPECT_EQ(boxes[0].type & MB_ICONMASK, MB_ICONERROR);
    // The refused write left the device's range as it was.
    EXPECT_EQ(loop.device(kE0D0).upperRange, 400.0f);
}

// E3D0 has no PV type and no range correction: nothing of 130 or 131 is sent, and a unit change is
// read back without 130.
TEST_F(TTTemperaturePageTest, RestrictedTypeSendsNoPvTypeCommands)
{
    CTablePage* page = ReadPage(kE3D0);
    ASSERT_NE(page, nullptr);
    // 130 is in the filter although it is not expected, so that sending it would make the
    // comparison fail.
    EXPECT_EQ(RequestsOf({2, 3, 15, 130}), (std::vector<Request>{{2, {}}, {3, {}}, {15, {}}}));
    EXPECT_FALSE(page->GetDlgItem(IdPvType)->isEnabled());
    for (int id : kRangeControls)
        EXPECT_FALSE(page->GetDlgItem(id)->isVisibleTo(page)) << id;
    // Position 3 is unit code 35. The read-backs are those of the other types with 130 left out
    // and the order kept.
    Choose(page, IdUnit, 3);
    EXPECT_EQ(Apply(page), (std::vector<Request>{{44, Bytes({35})}, {1, {}}, {14, {}}, {15, {}}, {2, {}}, {3, {}}}))
        << Describe(Requests());
    EXPECT_FALSE(Sent(131));
}

TEST_F(TTTemperaturePageTest, LongAddressE4A7OffersSixUnits)
{
    CTablePage* page = ReadPage(kE4A7);
    ASSERT_NE(page, nullptr);
    auto* unit = page->GetDlgItemAs<QComboBox>(IdUnit);
    ASSERT_EQ(unit->count(), 6);
    // Position 5 is the last of the six entries.
    EXPECT_EQ(unit->itemText(5), "Ohm");
}

TEST_F(TTTemperaturePageTest, UnitOutsideTheListShowsItsNameWithoutSelection)
{
    // Changed before the page opens, so the first read already brings code 49, which is not in
    // this type's list.
    loop.updateDevice(kE4A7, [](hartsim::Device& d) { d.rangeUnit = 49; });
    CTablePage* page = ReadPage(kE4A7);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ListIndex(page, IdUnit), -1);
    EXPECT_EQ(Text(page, IdUpperUnit), "mm");
    SetText(page, IdUpper, "300");
    // No selected unit is not taken as a unit change: no 44 is sent, and 35 carries code 49 as
    // read.
    EXPECT_EQ(Apply(page), (std::vector<Request>{{35, Bytes({49}) + Float(300.0f) + Float(-50.0f)}}))
        << "the device's own unit goes with the range";
}

// While the page is idle the output values are read again (2 and 3) and shown.
TEST_F(TTTemperaturePageTest, OutputValuesFollowTheDeviceWhileIdle)
{
    CTablePage* page = ReadPage(kE0D0);
    ASSERT_NE(page, nullptr);
    // Changes the value in the device only; no click follows, so the page can learn of it only
    // through its own reading.
    loop.updateDevice(kE0D0, [](hartsim::Device& d) { d.pv.value = 55.25f; });
    loop.log().clear();
    // The longer limit of 30 seconds leaves time for the page to start that reading by itself.
    ASSERT_TRUE(PumpUntil([&] { return Text(page, IdPv) == "55.250"; }, 30000));
    EXPECT_EQ(RequestsOf({2, 3}), (std::vector<Request>{{2, {}}, {3, {}}})) << Describe(Requests());
    EXPECT_FALSE(Sent(15)) << "the outputs only";
    EXPECT_TRUE(WaitJobs(page));
}

TEST_F(TTTemperaturePageTest, RangeEndSetAndPvZeroAreSentAfterTheQuestion)
{
    CTablePage* page = ReadPage(kE0D0);
    ASSERT_NE(page, nullptr);
    // The first read has already sent a 15, which would otherwise appear in the expected sequence.
    loop.log().clear();
    prompts.Clear();
    Click(page, IdSetUpper);
    ASSERT_TRUE(WaitJobs(page));
    Click(page, IdSetLower);
    ASSERT_TRUE(WaitJobs(page));
    // The refusal goes to the first of the two questions only. Both questions appear, yet 43 is
    // sent once. No wait is needed between the clicks, since the refused one starts no job.
    prompts.Answer(IDNO);
    Click(page, IdPvZero);
    Click(page, IdPvZero);
    ASSERT_TRUE(WaitJobs(page));
    // Setting a range end is followed by 15, which reads the range back; the zero command has no
    // such read.
    EXPECT_EQ(RequestsOf({36, 37, 43, 15}),
              (std::vector<Request>{{36, {}}, {15, {}}, {37, {}}, {15, {}}, {43, {}}}))
        << Describe(Requests());
    EXPECT_EQ(prompts.Texts(),
              (QStringList{"Would you modify the Upper of the Span?", "Would you modify the Lower of the Span?",
                           "Would you  perform PV Zero Calibrate?", "Would you  perform PV Zero Calibrate?"}));
}

// One range correction: the chosen point, the range texts, the measured value and the outcome.
// Point 0 means none chosen, 1 the low end and 2 the upper end.
struct CorrectCase {
    const char* name;
    int point;
    const char* lower; // the range texts the page holds
    const char* upper;
    float measured; // the device's PV, which Get reads
    const char* message; // nullptr: 182 is sent
};

class TTTemperatureCorrectTest : public TTTemperaturePageTest, public ::testing::WithParamInterface<CorrectCase> {};

TEST_P(TTTemperatureCorrectTest, ChecksTheBiasBeforeSending)
{
    const CorrectCase& c = GetParam();
    CTablePage* page = ReadPage(kE0D0);
    ASSERT_NE(page, nullptr);
    // The PV is changed after the first read, so the expected value can come only from the click
    // on Get.
    loop.updateDevice(kE0D0, [&](hartsim::Device& d) { d.pv.value = c.measured; });
    Click(page, IdGetValue);
    ASSERT_TRUE(WaitJobs(page));
    EXPECT_EQ(Text(page, IdValue), QString::asprintf("%.6f", double(c.measured)));
    // The range is typed but not applied. The device still holds -50 to 400, so the bias is judged
    // by the texts on the page.
    SetText(page, IdLower, QString::fromUtf8(c.lower));
    SetText(page, IdUpper, QString::fromUtf8(c.upper));
    Choose(page, IdPoint, c.point);
    loop.log().clear();
    prompts.Clear();
    Click(page, IdCorrect);
    ASSERT_TRUE(WaitJobs(page));
    // The question comes before the checks, so a refused case shows two boxes.
    QStringList want{"Would you  perform Range Correct?"};
    if (c.message) {
        want << QString::fromUtf8(c.message);
        EXPECT_FALSE(Sent(182));
    } else {
        // The point is sent counted from zero: position 1 goes out as byte 0 and position 2 as
        // byte 1, followed by the measured value.
        EXPECT_EQ(RequestsOf({182}), (std::vector<Request>{{182, Bytes({c.point - 1}) + Float(c.measured)}}));
    }
    EXPECT_EQ(prompts.Texts(), want);
}

// With a range of 0 to 100, a measured 1.0 is 1 percent off the low end and passes, while 1.1 is
// refused. At the upper end 99 passes and 98, 2 percent off, is refused. A range of 5 to 5 has no
// span to take a percentage of and gets its own message.
INSTANTIATE_TEST_SUITE_P(
    Plugins, TTTemperatureCorrectTest,
    ::testing::Values(CorrectCase{"low_1_percent", 1, "0", "100", 1.0f, nullptr},
                      CorrectCase{"low_1_1_percent", 1, "0", "100", 1.1f, "Bias of low limit is too big to download."},
                      CorrectCase{"up_1_percent", 2, "0", "100", 99.0f, nullptr},
                      CorrectCase{"up_2_percent", 2, "0", "100", 98.0f, "Bias of up limit is too big to download."},
                      CorrectCase{"no_point", 0, "0", "100", 1.0f, "Choose correct point first."},
                      CorrectCase{"zero_span", 1, "5", "5", 5.0f,
                                  "The range has no span: the range cannot be corrected."}),
    [](const ::testing::TestParamInfo<CorrectCase>& info) { return std::string(info.param.name); });

TEST_F(TTTemperaturePageTest, GetWithAnswerOfOtherLengthLeavesTheValue)
{
    CTablePage* page = ReadPage(kE0D0);
    ASSERT_NE(page, nullptr);
    Inject(hartsim::FaultKind::ShortData, kE0D0, 183);
    Click(page, IdGetValue);
    ASSERT_TRUE(WaitJobs(page));
    // Shows that the request really went out, so the empty text below comes from the rejected
    // answer and not from a click without effect.
    EXPECT_TRUE(Sent(183));
    EXPECT_EQ(Text(page, IdValue), "");
}

// The user leaves while the apply job waits on an unanswered write: the job ends, the device lock
// is free and the page can read again.
TEST_F(TTTemperaturePageTest, LeavingDuringAJobStopsItAndFreesTheLock)
{
    CTablePage* page = ReadPage(kE0D0);
    ASSERT_NE(page, nullptr);
    Inject(hartsim::FaultKind::NoAnswer, kE0D0, 44);
    loop.log().clear();
    Choose(page, IdUnit, 1);
    Click(page, IdApply);
    // The user must leave while the job is in the middle of its write, so the test waits until 44
    // is on the line.
    ASSERT_TRUE(PumpUntil([&] { return Sent(44); }));
    {
        // The tab change runs outside PumpUntil, whose limit cannot end it, so the guard bounds
        // the whole block.
        testsupport::HangGuard guard("leaving the PV settings page", std::chrono::seconds(60));
        host->TableControl().SelectTabByUser(0);
        // Both locks must be released: the device lock shared through VrLock and the page's own
        // count.
        ASSERT_TRUE(PumpUntil([&] { return !VrLock::IsLocked() && page->IsLock() == 0; }));
    }
    EXPECT_TRUE(ButtonsEnabled(page));
    // Command 1 opens the read-backs after a unit change, so its absence means that none of them
    // was begun.
    EXPECT_FALSE(Sent(1)) << "the stopped job read nothing back";
}

} // namespace
