// The attached sensor information page against simulated pressure transmitters: what it reads and
// shows, the bytes of its three writes, the record shown as each write's answer left it, the
// current checks, a device code no list holds, and the serial number of the one type that has it.

#include "LoopPageFixture.h"

#include "sim/PressureTransmitterCommands.h"
#include "sim/WireValues.h"

#include <QComboBox>

namespace {

using looppage::PumpUntil;

const QString kCaption = QStringLiteral("Attached Information");
// Position k in this array is also byte k of the eleven-code record, so the tests pair List(page,
// 4) with attachedCodes[4] and with byte 4 of command 141. The order must stay as the record has
// it.
constexpr int kLists[11] = {22001, 22002, 22003, 22004, 22005, 22006, 22007, 22008, 22009, 22010, 22022};
// Same order as the four floats of the record and of command 140: high saturation, low saturation,
// high alarm, low alarm.
constexpr int kCurrents[4] = {22000, 22025, 22026, 22027};
constexpr int kSetSensorInfo = 22024;
constexpr int kSetCurrents = 22033;
constexpr int kSetSerial = 22040;
constexpr int kSerial = 22037;

// Packs the values one after another as the wire carries them, so the result can seed a simulated
// device or be compared byte for byte with what a write left in it.
hartsim::Bytes Floats(std::initializer_list<float> values)
{
    hartsim::Bytes out;
    for (float v : values)
        hartsim::wire::putFloat(out, v);
    return out;
}

// A pressure transmitter of the given type (maker byte, type byte) and device revision.
hartsim::Device Transmitter(int address, std::uint8_t maker, std::uint8_t type, std::uint8_t revision)
{
    hartsim::Device d;
    d.profile = hartsim::kPressureTransmitterProfile;
    d.hartRevision = 5;
    d.pollingAddress = static_cast<std::uint8_t>(address);
    d.manufacturerId = maker;
    d.deviceType = type;
    d.deviceId = 0x0D9140u + static_cast<std::uint32_t>(address);
    d.deviceRevision = revision;
    d.tag = "PT-" + std::to_string(100 + address);
    d.extra["attachedCurrents"] = Floats({20.6f, 3.8f, 22.0f, 3.55f});
    // A code has its meaning only within its own list: the 1 at byte 0 shows as Conventional, at
    // byte 4 as CTW and at byte 6 as One Seal.
    d.extra["attachedCodes"] = {1, 2, 9, 3, 1, 1, 1, 2, 1, 5, 3};
    const std::string serial = "ABC123";
    hartsim::Bytes text(serial.begin(), serial.end());
    // The number fills a fixed field of 16 bytes; six characters leave ten zero bytes, which the
    // page must not show.
    text.resize(16, 0);
    d.extra["attachedSerial"] = text;
    return d;
}

class SensorSheetPageTest : public looppage::LoopPageTest {
protected:
    // PT-100: E0B3 revision 3 (with a serial number); PT-101: E0B3 revision 2; PT-102: E0CF
    // revision 3.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The second device differs from the first in revision alone and the third in type alone,
        // so each half of the condition for a serial number is tested by itself.
        StartProgram({"Common", "VrSensorSheet"},
                     {Transmitter(0, 0xE0, 0xB3, 3), Transmitter(1, 0xE0, 0xB3, 2), Transmitter(2, 0xE0, 0xCF, 3)});
    }
    // The page of the device, after its own read.
    CTablePage* Open(int address)
    {
        CTablePage* page = ShowPage(address, kCaption);
        if (page) {
            EXPECT_TRUE(WaitDone(page));
        }
        return page;
    }
    // A job is over when the page has let the lock go and enabled its controls again.
    bool WaitDone(CTablePage* page)
    {
        return PumpUntil([&] { return Idle(page) && page->GetDlgItem(kSetCurrents)->isEnabled(); });
    }
    static QComboBox* List(CTablePage* page, int k) { return page->GetDlgItemAs<QComboBox>(kLists[k]); }
    static std::vector<std::string> Shown(CTablePage* page)
    {
        std::vector<std::string> out;
        for (int k = 0; k < 11; ++k)
            out.push_back(List(page, k)->currentIndex() < 0 ? "<none>" : List(page, k)->currentText().toStdString());
        return out;
    }
    // Clicks a Set button and waits until its job has ended.
    void Press(CTablePage* page, int button)
    {
        // Requests of the page's opening read or of an earlier press are dropped here, so what the
        // test counts afterwards belongs to this press alone.
        loop.log().clear();
        Click(page, button);
        ASSERT_TRUE(WaitDone(page));
        QCoreApplication::processEvents();
    }
};

TEST_F(SensorSheetPageTest, ShowsTheElevenListsTheCurrentsAndTheSerialNumber)
{
    CTablePage* page = Open(0);
    ASSERT_NE(page, nullptr);
    const std::vector<int> commands = Commands();
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(std::vector<int>(commands.end() - 3, commands.end()), (std::vector<int>{138, 139, 128}));
    EXPECT_EQ(DataOf(138), QByteArray());
    EXPECT_EQ(DataOf(139), QByteArray());
    // Command 128 both reads and writes the serial number; its first byte tells which, 1 here and
    // 2 in the write.
    EXPECT_EQ(DataOf(128), QByteArray("\x01", 1));

    EXPECT_EQ(Shown(page), (std::vector<std::string>{"Conventional", "316 SST", "PTFE", "Hast-C", "CTW",
                                                     "Silicone Oil", "One Seal", "361 SST", "Silicone Oil",
                                                     "Co-Cr-Ni", "Absolute Pressure"}));
    const char* currents[] = {"20.60", "3.80", "22.00", "3.55"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Text(page, kCurrents[i]), currents[i]);
    EXPECT_EQ(Text(page, kSerial), "ABC123");
    EXPECT_EQ(List(page, 0)->count(), 25);
    EXPECT_TRUE(List(page, 0)->isEnabled());
    EXPECT_FALSE(List(page, 10)->isEnabled()) << "the pressure type is never chosen here";
}

TEST_F(SensorSheetPageTest, SensorInformationWriteShowsTheRecordAsTheAnswerLeftIt)
{
    CTablePage* page = Open(0);
    ASSERT_NE(page, nullptr);
    // This device answers a write with the connection it really has fitted, a Tri-Clamp.
    loop.registry().add(hartsim::kPressureTransmitterProfile, 141, [](hartsim::Device& d, const hartsim::Request& q) {
        hartsim::Bytes codes(q.data.begin(), q.data.begin() + 11);
        // The record is stored before the first code is replaced, so the device keeps the Coplanar
        // 2 while its answer says 19. Tri-Clamp in the list can therefore come only from the
        // answer, neither from the user's choice nor from a later read.
        d.extra["attachedCodes"] = codes;
        codes[0] = 19;
        return hartsim::Reply::ok(codes);
    });
    testsupport::PromptRecorder prompts;
    List(page, 0)->setCurrentIndex(1);  // Coplanar, 2
    List(page, 2)->setCurrentIndex(3);  // Ethylene/Propylene, 12
    List(page, 6)->setCurrentIndex(2);  // None, 0
    Press(page, kSetSensorInfo);
    // From 01 02 09 03 01 01 01 02 01 05 03 as read, bytes 0, 2 and 6 become 02, 0c and 00. The
    // other eight go back unchanged, since the command carries the whole record.
    EXPECT_EQ(DataOf(141), QByteArray::fromHex("0202" "0c03" "010100" "02010503"));
    EXPECT_EQ(loop.device(0).extra.at("attachedCodes"), (hartsim::Bytes{2, 2, 12, 3, 1, 1, 0, 2, 1, 5, 3}));
    EXPECT_EQ(Commands(), std::vector<int>{141}) << "no read after the write";
    EXPECT_EQ(List(page, 0)->currentText(), "Tri-Clamp");
    EXPECT_EQ(List(page, 2)->currentText(), "Ethylene/Propylene");
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_EQ(prompts.Boxes()[0].text, "Success to Set Sensor Information.");
}

TEST_F(SensorSheetPageTest, CurrentsWriteSendsBigEndianFloatsAndShowsTheAnswer)
{
    CTablePage* page = Open(0);
    ASSERT_NE(page, nullptr);
    testsupport::PromptRecorder prompts;
    const char* typed[] = {"20.8", "3.75", "21.0", "3.7"};
    for (int i = 0; i < 4; ++i)
        SetText(page, kCurrents[i], typed[i]);
    Press(page, kSetCurrents);
    // Each value is an IEEE 754 single with its high byte first: 3.75 is 1.875 times 2, has the
    // biased exponent 128 and gives 40 70 00 00.
    EXPECT_EQ(DataOf(140), QByteArray::fromHex("41A66666" "40700000" "41A80000" "406CCCCD"));
    EXPECT_EQ(loop.device(0).extra.at("attachedCurrents"), Floats({20.8f, 3.75f, 21.0f, 3.7f}));
    EXPECT_EQ(Commands(), std::vector<int>{140});
    // The typed 20.8 comes back as 20.80, which shows that the edits were filled again and not
    // just left as typed.
    const char* shown[] = {"20.80", "3.75", "21.00", "3.70"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Text(page, kCurrents[i]), shown[i]);
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_EQ(prompts.Boxes()[0].text, "Success to Set Current Value.");
}

TEST_F(SensorSheetPageTest, CurrentOutOfScopeIsRefusedAndTheReadValueComesBack)
{
    CTablePage* page = Open(0);
    ASSERT_NE(page, nullptr);
    struct Case {
        int edit;
        const char* typed;
        const char* message;
        const char* restored;
    };
    // Every row spoils one edit and relies on the row before having put its own edit back;
    // otherwise a press could find an earlier bad value and give the wrong message. Text that is
    // no number counts as out of scope too.
    const Case cases[] = {
        {0, "20.0", "High saturation current is out of scope!", "20.60"},
        {1, "4.0", "Low saturation current is out of scope!", "3.80"},
        {2, "23.5", "High alarm current is out of scope!", "22.00"},
        {3, "abc", "Low alarm current is out of scope!", "3.55"},
    };
    for (const Case& c : cases) {
        testsupport::PromptRecorder prompts;
        loop.log().clear();
        SetText(page, kCurrents[c.edit], c.typed);
        // Clicked without a wait, because the refusal comes before any job starts: the message,
        // the restored text and the free lock must all be there when the click returns.
        Click(page, kSetCurrents);
        ASSERT_EQ(prompts.Boxes().size(), 1u) << c.typed;
        EXPECT_EQ(prompts.Boxes()[0].text, c.message);
        EXPECT_EQ(Text(page, kCurrents[c.edit]), c.restored);
        EXPECT_TRUE(page->GetDlgItem(kSetCurrents)->isEnabled());
        EXPECT_TRUE(Idle(page));
        EXPECT_TRUE(Requests().empty()) << c.typed << ": nothing sent";
    }
}

TEST_F(SensorSheetPageTest, UnknownCodeSurvivesAWriteOfAnotherField)
{
    loop.updateDevice(0, [](hartsim::Device& d) { d.extra["attachedCodes"][4] = 99; });
    CTablePage* page = Open(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(List(page, 4)->currentIndex(), -1) << "no seal type has code 99";
    List(page, 0)->setCurrentIndex(1); // Coplanar
    Press(page, kSetSensorInfo);
    const QByteArray sent = DataOf(141);
    ASSERT_EQ(sent.size(), 11);
    EXPECT_EQ(static_cast<unsigned char>(sent[0]), 2);
    // With nothing selected the list has no code to give, so the 99 must come from the record the
    // page keeps from its read.
    EXPECT_EQ(static_cast<unsigned char>(sent[4]), 99) << "written back as the device gave it";
    EXPECT_EQ(loop.device(0).extra.at("attachedCodes")[4], 99);
    EXPECT_EQ(List(page, 4)->currentIndex(), -1);

    // A second write still keeps it.
    Press(page, kSetSensorInfo);
    EXPECT_EQ(static_cast<unsigned char>(DataOf(141)[4]), 99);
}

TEST_F(SensorSheetPageTest, SerialNumberIsWrittenInUpperCaseAndAnUnchangedOneIsNot)
{
    CTablePage* page = Open(0);
    ASSERT_NE(page, nullptr);
    testsupport::PromptRecorder prompts;
    SetText(page, kSerial, "abcdefghijklmnop");
    loop.log().clear();
    Click(page, kSetSerial);
    ASSERT_TRUE(PumpUntil([&] { return Sent(128) && Idle(page) && page->GetDlgItem(kSetSerial)->isEnabled(); }));
    // The literal is in two parts because A, B and C are hex digits: joined, they would be read as
    // part of the \x02 escape.
    EXPECT_EQ(DataOf(128), QByteArray("\x02" "ABCDEFGHIJKLMNOP"));
    const hartsim::Bytes stored = loop.device(0).extra.at("attachedSerial");
    EXPECT_EQ(std::string(stored.begin(), stored.end()), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(Text(page, kSerial), "ABCDEFGHIJKLMNOP") << "shown from the answer";
    EXPECT_TRUE(prompts.Boxes().empty()) << "success shows no message";

    loop.log().clear();
    // The edit now equals the number taken from the answer, so the comparison made at the click
    // ends the matter without a job.
    Click(page, kSetSerial);
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_EQ(prompts.Boxes()[0].text, "No changes are found.");
    EXPECT_TRUE(Requests().empty());
}

TEST_F(SensorSheetPageTest, SerialNumberRefusedByTheDeviceIsReported)
{
    CTablePage* page = Open(0);
    ASSERT_NE(page, nullptr);
    // Added after the page has opened, since reading uses command 128 as well and the fault would
    // otherwise spoil the read.
    loop.addFault({hartsim::FaultKind::ResponseCode, 0, 128, 7});
    testsupport::PromptRecorder prompts;
    SetText(page, kSerial, "NEW-SERIAL");
    loop.log().clear();
    Click(page, kSetSerial);
    ASSERT_TRUE(PumpUntil([&] { return !prompts.Boxes().empty() && Idle(page) && page->GetDlgItem(kSetSerial)->isEnabled(); }));
    EXPECT_EQ(prompts.Boxes()[0].text, "Machine Serial Number Setting Failed.");
    // One request means that the refusal was not retried, and that the old number was not read
    // again from the device.
    EXPECT_EQ(Count(128), 1);
    EXPECT_EQ(Text(page, kSerial), "ABC123") << "the record's number shown again";
}

TEST_F(SensorSheetPageTest, NoSerialNumberCommandForOtherTypesOrRevisions)
{
    for (int address : {1, 2}) {
        CTablePage* page = Open(address);
        ASSERT_NE(page, nullptr) << address;
        // 139 comes just before 128 in the reading order, so its presence shows that the read got
        // far enough for the missing 128 to mean something.
        EXPECT_TRUE(Sent(139)) << address;
        EXPECT_FALSE(Sent(128)) << address << ": not read";
        testsupport::PromptRecorder prompts;
        SetText(page, kSerial, "XYZ");
        loop.log().clear();
        Click(page, kSetSerial);
        ASSERT_TRUE(PumpUntil([&] { return Idle(page) && page->GetDlgItem(kSetSerial)->isEnabled(); }));
        EXPECT_TRUE(Requests().empty()) << address << ": not written";
        EXPECT_TRUE(prompts.Boxes().empty());
        // The simulated devices do hold ABC123, but it was never read, so the typed XYZ gives way
        // to an empty text.
        EXPECT_EQ(Text(page, kSerial), "") << "the record holds none";
    }
}

TEST_F(SensorSheetPageTest, FailedWritesShowTheirFailureMessage)
{
    struct Case {
        hartsim::FaultKind fault;
        int command;
        int button;
        int sends; // a refusal ends the attempts; silence uses three attempts of three sends
        const char* message;
    };
    const Case cases[] = {
        {hartsim::FaultKind::ResponseCode, 141, kSetSensorInfo, 1, "Fail to Set Sensor Information."},
        {hartsim::FaultKind::ResponseCode, 140, kSetCurrents, 1, "Fail to Set Current Value."},
        {hartsim::FaultKind::NoAnswer, 140, kSetCurrents, 9, "Fail to Set Current Value."},
    };
    CTablePage* page = Open(0);
    ASSERT_NE(page, nullptr);
    for (const Case& c : cases) {
        // The silent case waits out the answer time for all nine sends; 150 ms keeps that to about
        // 1.4 seconds of waiting.
        if (c.fault == hartsim::FaultKind::NoAnswer)
            fieldlink::SetAnswerWait(std::chrono::milliseconds(150));
        // The handle is kept so that the fault can go at the end of the round; the refusal of 140
        // would otherwise still stand when the silent case begins.
        const int fault = loop.addFault({c.fault, 0, c.command, 6});
        testsupport::PromptRecorder prompts;
        const std::uint64_t before = loop.processedFrames();
        Press(page, c.button);
        EXPECT_TRUE(Handled(before, c.sends)) << c.command;
        EXPECT_EQ(Count(c.command), c.sends) << c.command;
        ASSERT_EQ(prompts.Boxes().size(), 1u) << c.command;
        EXPECT_EQ(prompts.Boxes()[0].text, c.message);
        loop.removeFault(fault);
    }
}

} // namespace
