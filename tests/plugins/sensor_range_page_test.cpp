// The sensor range page against simulated pressure transmitters of type 0001: a range code fills
// the range, the download sends it least significant byte first with the pressure type, a range
// that is no number above 0 is refused before the question, and a device that never answers gets
// three attempts.

#include "LoopPageFixture.h"

#include "sim/profiles/SensorRangeCommand.h"

#include <QComboBox>

namespace {

using looppage::PumpUntil;

// Runs the page's download against two simulated transmitters and checks the message boxes, the
// frames sent and what the devices keep. A case shows the page, fills in the range, and sets up a
// PromptRecorder with its answer before pressing Download, because the click leads straight to the
// question. The Download helper serves the cases in which a frame must go out; the others click
// the button directly. Kept then tells whether a device took the new range. The caption begins
// with a space, which the lookup text has to keep.
const QString kCaption = QStringLiteral(" Sensor Range");
constexpr int kPressureType = 8005;
constexpr int kRangeCode = 1282;
constexpr int kRange = 1226;
constexpr int kDownload = 8000;

// The address sets the identity: address 5 gives device id 0x5A5 and tag PT-605, address 6 gives
// 0x5A6 and PT-606.
hartsim::Device Ranged(int address)
{
    hartsim::Device d;
    d.profile = hartsim::kSensorRangeProfile;
    d.hartRevision = 5;
    d.pollingAddress = static_cast<std::uint8_t>(address);
    d.manufacturerId = 0x00;
    d.deviceType = 0x01;
    d.deviceId = 0x0005A0u + static_cast<std::uint32_t>(address);
    d.tag = "PT-" + std::to_string(600 + address);
    return d;
}

class SensorRangePageTest : public looppage::LoopPageTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The order fixes the indexes used below: loop.device(0) is address 5 and loop.device(1)
        // is address 6.
        StartProgram({"Common", "VrPTAdjustSensor"}, {Ranged(5), Ranged(6)});
    }
    static void ChooseCode(CTablePage* page, const QString& code)
    {
        auto* codes = page->GetDlgItemAs<QComboBox>(kRangeCode);
        const int index = codes->findText(code);
        // An ASSERT in a helper leaves just the helper, so the test goes on after a missing code
        // with the failure recorded.
        ASSERT_GE(index, 0) << code.toStdString();
        codes->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for the user's choice, so it has
        // to be emitted by hand.
        emit codes->activated(index); // as the user's choice reports it
    }
    // Presses Download and waits until the job that the answer Yes started is over.
    void Download(CTablePage* page)
    {
        // Counts taken after a download therefore cover that download alone.
        loop.log().clear();
        Click(page, kDownload);
        // Sent(193) has to be part of the condition, since an idle page with its button enabled is
        // also the state before the job begins.
        ASSERT_TRUE(PumpUntil([&] { return Sent(193) && Idle(page) && page->GetDlgItem(kDownload)->isEnabled(); }));
    }
    // Empty bytes mean that the device has not stored a range.
    static hartsim::Bytes Kept(const hartsim::Device& d)
    {
        const auto kept = d.extra.find("sensorRange");
        return kept == d.extra.end() ? hartsim::Bytes{} : kept->second;
    }
};

TEST_F(SensorRangePageTest, RangeCodeFillsTheRangeAndDownloadSendsItLittleEndian)
{
    CTablePage* page = ShowPage(5, kCaption);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetDlgItemAs<QComboBox>(kRangeCode)->count(), 10);
    EXPECT_EQ(page->GetDlgItemAs<QComboBox>(kPressureType)->currentText(), "Uninitialized");
    struct Case {
        const char* code;
        const char* range;
        int type;
        const char* typeText;
        const char* request;
    };
    // For 1E the text 0.3 is the float 0x3E99999A, sent as 9a 99 99 3e, and type 1 adds the byte
    // 01.
    const Case cases[] = {
        {"4E", "38", 0, "Uninitialized", "0000184200"},
        {"0E", "42000", 4, "Differ Type", "0010244704"},
        {"1E", "0.3", 1, "Absolute", "9a99993e01"},
    };
    for (const Case& c : cases) {
        ChooseCode(page, c.code);
        EXPECT_EQ(Text(page, kRange), c.range);
        page->GetDlgItemAs<QComboBox>(kPressureType)->setCurrentIndex(c.type);
        EXPECT_EQ(page->GetDlgItemAs<QComboBox>(kPressureType)->currentText(), c.typeText);
        // A new recorder in each round starts its box list at zero, so the size check below counts
        // this round's boxes.
        testsupport::PromptRecorder prompts;
        prompts.AnswerBox(IDYES);
        Download(page);
        EXPECT_EQ(DataOf(193).toHex().toStdString(), c.request) << c.code;
        EXPECT_EQ(Count(193), 1);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(Kept(loop.device(0)).data()), 5).toHex().toStdString(),
                  c.request) << "kept by the device";
        ASSERT_EQ(prompts.Boxes().size(), 1u) << "the question alone; success shows nothing";
        EXPECT_EQ(prompts.Boxes()[0].text, "The calibrate data will be lost. Continue operate?");
    }
    // Holds the value of the last case, 0.3; the float's bits travel unchanged, so an exact
    // comparison works.
    EXPECT_EQ(loop.device(0).upperTransducerLimit, 0.3f) << "the sensor limit follows the range";
}

TEST_F(SensorRangePageTest, RangeThatIsNoNumberAboveZeroIsRefusedBeforeTheQuestion)
{
    CTablePage* page = ShowPage(5, kCaption);
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"abc", "The Sensor Range must be a number above 0."},
        {"0", "The Sensor Range must be a number above 0."},
        {"-5", "The Sensor Range must be a number above 0."},
        {"38kPa", "The Sensor Range must be a number above 0."},
        {"", "Please input Sensor Range."},
    };
    for (const Case& c : cases) {
        testsupport::PromptRecorder prompts;
        // Yes is prepared although no question is expected: if one did appear, it would be
        // accepted and the frame would show up in Requests.
        prompts.AnswerBox(IDYES);
        loop.log().clear();
        SetText(page, kRange, c.typed);
        Click(page, kDownload);
        ASSERT_EQ(prompts.Boxes().size(), 1u) << c.typed;
        EXPECT_EQ(prompts.Boxes()[0].text, c.message) << c.typed;
        EXPECT_TRUE(page->GetDlgItem(kDownload)->isEnabled());
        EXPECT_TRUE(Idle(page));
        EXPECT_TRUE(Requests().empty()) << c.typed << ": nothing sent";
    }
    EXPECT_TRUE(Kept(loop.device(0)).empty());
}

TEST_F(SensorRangePageTest, AnsweringNoSendsNothing)
{
    CTablePage* page = ShowPage(5, kCaption);
    ASSERT_NE(page, nullptr);
    // Choosing a code fills in a valid range, so the click gets past the check and reaches the
    // question.
    ChooseCode(page, "5E");
    testsupport::PromptRecorder prompts;
    prompts.AnswerBox(IDNO);
    loop.log().clear();
    Click(page, kDownload);
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_TRUE(page->GetDlgItem(kDownload)->isEnabled());
    EXPECT_TRUE(Requests().empty());
}

TEST_F(SensorRangePageTest, DeviceThatNeverAnswersGetsThreeAttemptsThenTheFailure)
{
    CTablePage* page = ShowPage(5, kCaption);
    ASSERT_NE(page, nullptr);
    ChooseCode(page, "3E");
    // The failure comes after nine unanswered sends, so a short wait of 150 ms keeps the test to a
    // few seconds.
    fieldlink::SetAnswerWait(std::chrono::milliseconds(150));
    loop.addFault({hartsim::FaultKind::NoAnswer, 0, 193});
    testsupport::PromptRecorder prompts;
    prompts.AnswerBox(IDYES);
    loop.log().clear();
    // Read before the click, so that Handled counts from a point before the first send.
    const std::uint64_t before = loop.processedFrames();
    Click(page, kDownload);
    ASSERT_TRUE(PumpUntil([&] { return prompts.Boxes().size() == 2 && Idle(page) && page->GetDlgItem(kDownload)->isEnabled(); }));
    EXPECT_TRUE(Handled(before, 9));
    // Three attempts of three sends each, since a frame without an answer is repeated within its
    // attempt.
    EXPECT_EQ(Count(193), 9);
    EXPECT_EQ(prompts.Boxes()[1].text, "Fail to modify the Sensor Range.");
}

TEST_F(SensorRangePageTest, RefusingDeviceGetsThreeAttemptsOfOneSend)
{
    CTablePage* page = ShowPage(5, kCaption);
    ASSERT_NE(page, nullptr);
    ChooseCode(page, "3E");
    loop.addFault({hartsim::FaultKind::ResponseCode, 0, 193, 6});
    testsupport::PromptRecorder prompts;
    prompts.AnswerBox(IDYES);
    Download(page);
    // Box 1 is the question and box 2 the failure message, which Download does not wait for.
    ASSERT_TRUE(PumpUntil([&] { return prompts.Boxes().size() == 2; }));
    // A refusal is an answer, so nothing is repeated within an attempt: three frames here against
    // nine for a silent device.
    EXPECT_EQ(Count(193), 3);
    EXPECT_EQ(prompts.Boxes()[1].text, "Fail to modify the Sensor Range.");
    EXPECT_TRUE(Kept(loop.device(0)).empty());
}

TEST_F(SensorRangePageTest, DownloadGoesToTheDeviceSelectedLast)
{
    CTablePage* page = ShowPage(5, kCaption);
    ASSERT_NE(page, nullptr);
    // Another device of the same type: the pages stay, the shown page hears the selection.
    Select(6);
    // The page object must be the same one, so the new target can come just from the selection it
    // was told about.
    ASSERT_EQ(host->GetActivePage(), page);
    ChooseCode(page, "4E");
    testsupport::PromptRecorder prompts;
    prompts.AnswerBox(IDYES);
    Download(page);
    ASSERT_EQ(Requests().size(), 1u);
    // The long address carries the device id, here 0x5A6, which tells the two devices apart.
    EXPECT_EQ(Requests()[0].address, static_cast<int>(loop.device(1).deviceId)) << "addressed to PT-606";
    EXPECT_FALSE(Kept(loop.device(1)).empty());
    EXPECT_TRUE(Kept(loop.device(0)).empty());
}

} // namespace
