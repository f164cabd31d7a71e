// The pressure-sensor settings page against simulated pressure transmitters on a pty, loaded by
// the real page host beside the identity page: the 223 reads that fill it, the 222 write, Verify's
// tolerances, the PV zero, the 183 value and the range correction, and where the range-correct
// group shows. With TALVIK_SHOT_DIR set, a screenshot
// of the read page goes there (cellsetup-page.png).

#include "SimPageFixture.h"

#include "CellSetupIds.h"

#include "sim/PressureTransmitterCommands.h"

#include <QDir>
#include <QGroupBox>

namespace {

using namespace simpage;
using namespace cellsetup;

// Builds one simulated transmitter with fixed readings, which the tests compare with the page's
// text. Only address, type, revision and maker vary. The tag ends in the address, so address 3
// gives "PT-103".
hartsim::Device Transmitter(std::uint8_t address, std::uint8_t type, std::uint8_t revision,
                            std::uint8_t manufacturer = 0xE0)
{
    hartsim::Device d;
    d.profile = hartsim::kPressureTransmitterProfile;
    d.hartRevision = 5;
    d.pollingAddress = address;
    d.manufacturerId = manufacturer;
    d.deviceType = type;
    // Adding the address gives each device on the loop its own identity, 0x0D9140 to 0x0D9143
    // here.
    d.deviceId = 0x0D9140 + address;
    d.deviceRevision = revision;
    d.tag = "PT-10" + std::to_string(address);
    d.pv = {12, 62.4f};
    d.sv = {32, 21.5f};
    d.transducerUnit = 12;
    // The limits give a span of 1100. The bias cases of the range correction depend on it, so a
    // change here can turn their results round.
    d.upperTransducerLimit = 1000.0f;
    d.lowerTransducerLimit = -100.0f;
    return d;
}

class CellSetupPageTest : public SimPageTest {
protected:
    const char* Plugin() const override { return "CellSetup"; }
    // Each device's address equals its place in the list, so the 0 passed to OpenPage, loop.device
    // and loop.updateDevice means the same transmitter. A device added here also needs its address
    // in ReadPage's search.
    void SetUp() override
    {
        // 0: E0B3 of device revision 3; 1: E0CF; 2: E0B3 of device revision 2; 3: E71B.
        SetUpLoop({Transmitter(0, 0xB3, 3), Transmitter(1, 0xCF, 3), Transmitter(2, 0xB3, 2),
                   Transmitter(3, 0x1B, 3, 0xE7)});
    }

    // One disabled control is enough for false. GetDlgItem's result is used unchecked, so each id
    // in kJobControls must exist on the page.
    bool ControlsEnabled(CTablePage* page) const
    {
        for (int id : kJobControls)
            if (!page->GetDlgItem(id)->isEnabled())
                return false;
        return true;
    }
    // Both conditions must hold in the same poll. Tests assert the result because a log or a text
    // checked earlier could belong to a half-finished job.
    bool WaitJobs(CTablePage* page) { return PumpUntil([&] { return ControlsEnabled(page) && Idle(page); }); }

    // The page of a device after its first read; the loop is searched first.
    CTablePage* ReadPage(int address)
    {
        Search({0, 1, 2, 3});
        CTablePage* page = OpenPage(address);
        // EXPECT with a plain return stands here because gtest's ASSERT macros work only in
        // functions returning void. Callers therefore check the pointer themselves.
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        EXPECT_EQ(page->windowTitle(), "Press Sensor Cfg");
        // The three reads are awaited before WaitJobs, which alone could succeed before the first
        // read has begun.
        EXPECT_TRUE(PumpUntil([&] { return RequestsOf({223}).size() >= 3; }));
        EXPECT_TRUE(WaitJobs(page));
        return page;
    }
    // Types the four values and presses Verify, but doesn't wait. A caller that expects requests
    // must call WaitJobs before it looks at the results.
    void Verify(CTablePage* page, const char* high, const char* low, const char* pressure, const char* temperature)
    {
        SetText(page, IdVerifyHigh, QString::fromUtf8(high));
        SetText(page, IdVerifyLow, QString::fromUtf8(low));
        SetText(page, IdVerifyPressure, QString::fromUtf8(pressure));
        SetText(page, IdVerifyTemperature, QString::fromUtf8(temperature));
        Click(page, IdVerify);
    }

    // Records the text and type of each message box. Questions get an answer that lets the job go
    // on: in the PV zero test, command 43 follows the question.
    HookedPrompts prompts;
};

// The page's full read: command 223 once for each index byte 0, 1 and 2. Comparing whole vectors
// makes order and count matter, so a repeated or swapped read fails.
const std::vector<Request> kReads = {{223, Bytes({0})}, {223, Bytes({1})}, {223, Bytes({2})}};

TEST_F(CellSetupPageTest, ReadFillsThePage)
{
    CTablePage* page = ReadPage(0);
    ASSERT_NE(page, nullptr);
    // Filtering on 222 as well shows that opening the page writes nothing to the sensor.
    EXPECT_EQ(RequestsOf({222, 223}), kReads) << Describe(Requests());
    // Transmitter sets no sensor type, maker, serial number, zero or factors, so these expected
    // values rest on what the simulator answers by default.
    EXPECT_EQ(ListIndex(page, IdPressureType), 2);
    EXPECT_EQ(ListIndex(page, IdMaker), 0);
    EXPECT_EQ(Text(page, IdSerial), "AB123") << "the serial number up to its blanks";
    EXPECT_EQ(Text(page, IdHigh), "1000.000");
    EXPECT_EQ(Text(page, IdLow), "-100.000");
    EXPECT_EQ(Text(page, IdPressure), "62.400");
    EXPECT_EQ(Text(page, IdTemperature), "21.500");
    EXPECT_EQ(Text(page, IdZero), "0.125");
    EXPECT_EQ(Text(page, IdFactorK), "1.002");
    EXPECT_EQ(Text(page, IdFactorB), "-0.003");
    EXPECT_EQ(Text(page, IdUp), "999.870");
    EXPECT_EQ(Text(page, IdDown), "-99.950");
    for (int id : kUnitLabels)
        EXPECT_EQ(Text(page, id), "kPa") << id;
    // isVisibleTo asks whether the group would show if the page did, so the result doesn't depend
    // on the page's window being on screen.
    EXPECT_TRUE(page->GetDlgItem(IdRangeGroup)->isVisibleTo(page));
    EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join(" | ").toStdString();
    if (const QString shots = qEnvironmentVariable("TALVIK_SHOT_DIR"); !shots.isEmpty())
        Shot(host.get(), QDir(shots).filePath(QStringLiteral("cellsetup-page.png")));
}

struct GroupCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    int address;
    bool shown;
};

class CellSetupGroupTest : public CellSetupPageTest, public ::testing::WithParamInterface<GroupCase> {};

// Every sensor module family fills the page from its own answers; only E0B3 from device revision 3
// on offers the range correction.
TEST_P(CellSetupGroupTest, FillsAndOffersRangeCorrectOnlyForE0B3FromRevision3)
{
    CTablePage* page = ReadPage(GetParam().address);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Text(page, IdSerial), "AB123");
    EXPECT_EQ(Text(page, IdHigh), "1000.000");
    EXPECT_EQ(Text(page, IdFactorK), "1.002");
    for (int id : kRangeControls)
        EXPECT_EQ(page->GetDlgItem(id)->isVisibleTo(page), GetParam().shown) << id;
}

// The two E0B3 devices differ in revision, 3 against 2, which pins the lower bound. E0CF and E71B
// have revision 3 too, so revision alone can't bring the group up.
INSTANTIATE_TEST_SUITE_P(Plugins, CellSetupGroupTest,
                         ::testing::Values(GroupCase{"e0b3_revision_3", 0, true}, GroupCase{"e0cf", 1, false},
                                           GroupCase{"e0b3_revision_2", 2, false},
                                           GroupCase{"e71b", 3, false}),
                         [](const ::testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

TEST_F(CellSetupPageTest, SetWritesTheSensorSettingsAndShowsThem)
{
    CTablePage* page = ReadPage(0);
    ASSERT_NE(page, nullptr);
    // Items 3 and 1 differ from the 2 and 0 that the first read selects, so a write that ignored
    // the lists would be noticed.
    page->GetDlgItemAs<QComboBox>(IdPressureType)->setCurrentIndex(3);
    page->GetDlgItemAs<QComboBox>(IdMaker)->setCurrentIndex(1);
    SetText(page, IdSerial, "SN42");
    // Drops the requests of the first read, so that the comparison below sees only what Set sends.
    loop.log().clear();
    Click(page, IdSet);
    // The job has its request; what the page shows at its end must come from the device's answer,
    // not from what was typed.
    SetText(page, IdSerial, "typed");
    page->GetDlgItemAs<QComboBox>(IdPressureType)->setCurrentIndex(0);
    page->GetDlgItemAs<QComboBox>(IdMaker)->setCurrentIndex(0);
    ASSERT_TRUE(WaitJobs(page));
    // The record has 11 bytes: the type, nine bytes of serial number padded with zeros, and the
    // maker. No 223 may follow, so the page has to refresh itself from the answer to 222.
    EXPECT_EQ(RequestsOf({222, 223}), (std::vector<Request>{{222, Bytes({3, 'S', 'N', '4', '2', 0, 0, 0, 0, 0, 1})}}))
        << Describe(Requests());
    EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join(" | ").toStdString();
    const hartsim::Device d = loop.device(0);
    EXPECT_EQ(d.extra.at("sensorSerial"), (hartsim::Bytes{'S', 'N', '4', '2', 0, 0, 0, 0, 0}));
    EXPECT_EQ(d.extra.at("sensorType"), hartsim::Bytes{3});
    EXPECT_EQ(Text(page, IdSerial), "SN42") << "the answer, as the record keeps it";
    EXPECT_EQ(ListIndex(page, IdPressureType), 3);
    EXPECT_EQ(ListIndex(page, IdMaker), 1);
}

TEST_F(CellSetupPageTest, SetSendsBackACodeTheListDoesNotHold)
{
    // This must come before ReadPage, since the page learns the type code in its first read.
    loop.updateDevice(0, [](hartsim::Device& d) { d.extra["sensorType"] = {7}; });
    CTablePage* page = ReadPage(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ListIndex(page, IdPressureType), -1) << "type 7 is none of the four";
    loop.log().clear();
    Click(page, IdSet);
    ASSERT_TRUE(WaitJobs(page));
    // With nothing selected, the list index is -1, yet the type byte sent is the 7 that was read.
    // Pressing Set without a choice must not alter the device's type.
    EXPECT_EQ(RequestsOf({222}), (std::vector<Request>{{222, Bytes({7, 'A', 'B', '1', '2', '3', 0, 0, 0, 0, 0})}}))
        << Describe(Requests());
    EXPECT_EQ(loop.device(0).extra.at("sensorType"), hartsim::Bytes{7});
}

TEST_F(CellSetupPageTest, RefusedSetShowsTheFailureWithTheErrorIcon)
{
    CTablePage* page = ReadPage(0);
    ASSERT_NE(page, nullptr);
    // The fault names device 0, command 222 and response code 7.
    loop.addFault({hartsim::FaultKind::ResponseCode, 0, 222, 7});
    SetText(page, IdSerial, "SN42");
    Click(page, IdSet);
    ASSERT_TRUE(WaitJobs(page));
    const auto boxes = prompts.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Set Failed");
    // The mask removes the button bits from the box type, leaving just the icon to compare.
    EXPECT_EQ(boxes[0].type & MB_ICONMASK, MB_ICONERROR);
    // The device has no sensorSerial entry until a 222 succeeds, so a count of 0 shows that the
    // refused write stored nothing.
    EXPECT_EQ(loop.device(0).extra.count("sensorSerial"), 0u);
}

// The floats are what the device reports; the strings are what the user types. Keeping the strings
// as text matters because the range is judged by its spelling.
struct VerifyCase {
    const char* name;
    float upper, lower, pressure;
    const char* high;
    const char* low;
    const char* typed; // the user's pressure
    const char* result;
};

class CellSetupVerifyTest : public CellSetupPageTest, public ::testing::WithParamInterface<VerifyCase> {};

TEST_P(CellSetupVerifyTest, WritesReadsAndJudges)
{
    const VerifyCase& c = GetParam();
    CTablePage* page = ReadPage(0);
    ASSERT_NE(page, nullptr);
    // The device changes after the page was filled, so the page still shows 1000, -100 and 62.4.
    // Only a fresh read during Verify can lead to the expected result.
    loop.updateDevice(0, [&](hartsim::Device& d) {
        d.upperTransducerLimit = c.upper;
        d.lowerTransducerLimit = c.lower;
        d.pv.value = c.pressure;
    });
    loop.log().clear();
    // The typed temperature is 22 while the device reports 21.5, so a difference of 0.5 must still
    // allow success.
    Verify(page, c.high, c.low, c.typed, "22");
    ASSERT_TRUE(WaitJobs(page));
    // Verify writes the settings first, unchanged here, and then makes the three reads. The order
    // is part of the check.
    std::vector<Request> expected{{222, Bytes({2, 'A', 'B', '1', '2', '3', 0, 0, 0, 0, 0})}};
    expected.insert(expected.end(), kReads.begin(), kReads.end());
    EXPECT_EQ(RequestsOf({222, 223}), expected) << Describe(Requests());
    EXPECT_EQ(prompts.Texts(), QStringList{QString::fromUtf8(c.result)});
}

INSTANTIATE_TEST_SUITE_P(
    Plugins, CellSetupVerifyTest,
    ::testing::Values(
        VerifyCase{"span_100_off_by_0_07", 100, 0, 50.07f, "100.000", "0.000", "50", "Verify Success"},
        VerifyCase{"span_100_off_by_0_08", 100, 0, 50.08f, "100.000", "0.000", "50", "Verify Fail"},
        VerifyCase{"range_typed_without_decimals", 100, 0, 50.0f, "100", "0.000", "50", "Verify Fail"},
        VerifyCase{"no_span", 0, 0, 0.0f, "0.000", "0.000", "0",
                   "The sensor's range high equals its range low: the pressure cannot be verified."}),
    [](const ::testing::TestParamInfo<VerifyCase>& info) { return std::string(info.param.name); });

TEST_F(CellSetupPageTest, VerifyNeedsAllFourValues)
{
    CTablePage* page = ReadPage(0);
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    Verify(page, "1000.000", "-100.000", "", "21.5");
    // No wait is needed: the empty pressure is refused within the click, before any request goes
    // out.
    EXPECT_EQ(prompts.Texts(), QStringList{"Four Verify Params can not empty."});
    EXPECT_TRUE(Requests().empty()) << Describe(Requests());
}

TEST_F(CellSetupPageTest, PvZeroAndItsRefusal)
{
    CTablePage* page = ReadPage(0);
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    Click(page, IdPvZero);
    ASSERT_TRUE(WaitJobs(page));
    EXPECT_EQ(RequestsOf({43}), (std::vector<Request>{{43, {}}}));
    EXPECT_EQ(loop.device(0).pv.value, 0.0f);
    EXPECT_EQ(prompts.Texts(), QStringList{"Would you  perform PV Zero Calibrate?"});

    loop.addFault({hartsim::FaultKind::ResponseCode, 0, 43, 16});
    // Drops the first run's question, so that box 0 is the new question and box 1 the failure.
    prompts.Clear();
    Click(page, IdPvZero);
    ASSERT_TRUE(WaitJobs(page));
    const auto boxes = prompts.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "Fail to modify the PV Zero Point.");
    EXPECT_EQ(boxes[1].type & MB_ICONMASK, MB_ICONERROR);
}

TEST_F(CellSetupPageTest, ReadValueTakesExactlyFourBytes)
{
    CTablePage* page = ReadPage(0);
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    Click(page, IdReadValue);
    ASSERT_TRUE(WaitJobs(page));
    EXPECT_EQ(RequestsOf({183}).size(), 1u);
    // 62.4 has no exact float; the nearest is about 62.4000015, which six decimals show as
    // 62.400002.
    EXPECT_EQ(Text(page, IdValue), "62.400002");

    // An answer one byte short leaves the value as it was.
    loop.updateDevice(0, [](hartsim::Device& d) { d.pv.value = -99.5f; });
    loop.addFault({hartsim::FaultKind::ShortData, 0, 183, 1});
    Click(page, IdReadValue);
    ASSERT_TRUE(WaitJobs(page));
    // The second request proves that the value stayed because the short answer was rejected, and
    // not because nothing was asked.
    EXPECT_EQ(RequestsOf({183}).size(), 2u);
    EXPECT_EQ(Text(page, IdValue), "62.400002");
    EXPECT_TRUE(prompts.Texts().isEmpty());
}

struct RangeCase {
    const char* name;
    std::function<void(hartsim::Device&)> before; // before the search; may be empty
    float reading;       // the device's present value, read with 183 when readFirst
    bool readFirst;
    int point;           // item of the point list: 0 none, 1 low limit, 2 up limit
    std::vector<Request> corrections; // the 182 requests
    QStringList boxesAfter;           // after the question
};

class CellSetupRangeTest : public CellSetupPageTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(CellSetupRangeTest, DownloadChecksTheBiasFirst)
{
    const RangeCase& c = GetParam();
    // A nullptr in the table makes an empty std::function, and calling one throws.
    if (c.before)
        loop.updateDevice(0, c.before);
    loop.updateDevice(0, [&](hartsim::Device& d) { d.pv.value = c.reading; });
    CTablePage* page = ReadPage(0);
    ASSERT_NE(page, nullptr);
    if (c.readFirst) {
        Click(page, IdReadValue);
        ASSERT_TRUE(WaitJobs(page));
    }
    page->GetDlgItemAs<QComboBox>(IdPoint)->setCurrentIndex(c.point);
    loop.log().clear();
    prompts.Clear();
    Click(page, IdDownload);
    ASSERT_TRUE(WaitJobs(page));
    // This holds for the refused cases too, so Download sends command 15 even when no 182 follows.
    EXPECT_TRUE(Sent(15)) << "the output information comes first";
    EXPECT_EQ(RequestsOf({182}), c.corrections) << Describe(Requests());
    QStringList expected{"Would you  perform Range Correct?"};
    expected << c.boxesAfter;
    EXPECT_EQ(prompts.Texts(), expected);
}

// The bias is the distance from the reading to the chosen limit. With limits -100 and 1000,
// readings of -99.5 (0.5 away) and 1004 (4 away) are accepted; -80 (20 away) and 62.4 (937.6 away)
// are refused. List item 1 sends point byte 0 and item 2 sends 1, followed by the reading as a
// big-endian float.
INSTANTIATE_TEST_SUITE_P(
    Plugins, CellSetupRangeTest,
    ::testing::Values(
        RangeCase{"low_limit", nullptr, -99.5f, true, 1, {{182, Bytes({0}) + BigEndian(-99.5f)}}, {}},
        RangeCase{"up_limit", nullptr, 1004.0f, true, 2, {{182, Bytes({1}) + BigEndian(1004.0f)}}, {}},
        RangeCase{"no_point", nullptr, -99.5f, true, 0, {}, {"Please choose correct point first."}},
        RangeCase{"no_value", nullptr, -99.5f, false, 1, {}, {"Please get the current value first."}},
        RangeCase{"low_bias_too_big", nullptr, -80.0f, true, 1, {}, {"Bias of low limit is too big to download."}},
        RangeCase{"up_bias_too_big", nullptr, 62.4f, true, 2, {}, {"Bias of up limit is too big to download."}},
        RangeCase{"limits_without_span",
                  [](hartsim::Device& d) {
                      // Equal limits make the span 0, and a reading of 0 has no bias at all, so
                      // only the missing span can be the reason for refusal.
                      d.upperTransducerLimit = 0.0f;
                      d.lowerTransducerLimit = 0.0f;
                  },
                  0.0f, true, 1, {}, {"The transducer limits have no span: the range cannot be corrected."}}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST_F(CellSetupPageTest, RefusedCorrectionShowsTheFailure)
{
    // The reading must be close enough to the low limit to pass the bias check; otherwise no 182
    // would be sent and the fault would never be met.
    loop.updateDevice(0, [](hartsim::Device& d) { d.pv.value = -99.5f; });
    CTablePage* page = ReadPage(0);
    ASSERT_NE(page, nullptr);
    Click(page, IdReadValue);
    ASSERT_TRUE(WaitJobs(page));
    page->GetDlgItemAs<QComboBox>(IdPoint)->setCurrentIndex(1);
    loop.addFault({hartsim::FaultKind::ResponseCode, 0, 182, 7});
    prompts.Clear();
    Click(page, IdDownload);
    ASSERT_TRUE(WaitJobs(page));
    const auto boxes = prompts.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "Fail to adjust the PV Range.");
    EXPECT_EQ(boxes[1].type & MB_ICONMASK, MB_ICONERROR);
    EXPECT_EQ(loop.device(0).extra.count("rangeCorrectLow"), 0u);
}

} // namespace
