// The level factory tool against simulated displacer level transmitters on a pty, loaded by the
// real page host beside the identity page: the long address written as its three bytes and the
// device addressed by it afterwards (a refusal reported, the device keeping its own), a device of
// the same type selected while the page is shown getting the next job, the voltages read and the
// angle standard calculated and written with the read-back shown, and typed values that are no
// numbers refused with nothing sent.

#include "FactoryIds.h"
#include "LoopPageFixture.h"

#include "sim/WireValues.h"
#include "sim/profiles/DisplacerLevelCommands.h"

namespace {

using looppage::PumpUntil;
using namespace llfactory;

const QString kCaption = QStringLiteral("FactoryTool");

hartsim::Device Displacer(int address, std::uint32_t id)
{
    hartsim::Device d;
    d.profile = hartsim::kDisplacerLevelProfile;
    d.hartRevision = 7;
    d.pollingAddress = static_cast<std::uint8_t>(address);
    d.manufacturerId = 0x601E;
    d.deviceType = 0xE0E1;
    d.deviceId = id;
    d.tag = "LT-" + std::to_string(200 + address);
    return d;
}

class FactoryPageTest : public looppage::LoopPageTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        StartProgram({"Common", "VrLLFactory"}, {Displacer(1, 0xA0B0C1), Displacer(2, 0xA0B0C2)});
    }

    // Clicks the button, empties the edits its job fills, and waits until the job's end filled
    // them again: only the job's end writes them.
    void RunJob(CTablePage* page, int button, std::initializer_list<int> filled)
    {
        Click(page, button);
        for (int id : filled)
            SetText(page, id, QString());
        ASSERT_TRUE(PumpUntil([&] {
            for (int id : filled)
                if (Text(page, id).isEmpty())
                    return false;
            return Idle(page);
        })) << button;
    }
    // The device's sensor voltage (setting 10 of its kept settings, the others 0).
    void SetDeviceVoltage(int device, float millivolts)
    {
        loop.updateDevice(device, [millivolts](hartsim::Device& d) {
            hartsim::Bytes settings;
            for (int n = 0; n < 20; ++n)
                hartsim::wire::putFloat(settings, n == 10 ? millivolts : 0.0f);
            d.extra["displacer.settings"] = settings;
        });
    }
    static QByteArray Factory(const hartsim::Device& d)
    {
        const auto kept = d.extra.find("displacer.factory");
        return kept == d.extra.end() ? QByteArray() : QByteArray(reinterpret_cast<const char*>(kept->second.data()),
                                                                 static_cast<int>(kept->second.size()));
    }
};

TEST_F(FactoryPageTest, LongAddressGoesAsItsBytesAndAddressesTheDeviceFromThenOn)
{
    CTablePage* page = ShowPage(1, kCaption);
    ASSERT_NE(page, nullptr);
    testsupport::PromptRecorder prompts;
    loop.log().clear();
    SetText(page, IdLongAddress, QStringLiteral("1193046")); // 0x123456
    RunJob(page, IdWriteLongAddress, {IdLongAddress});
    EXPECT_EQ(Text(page, IdLongAddress), "1193046") << "the identifier the device gave command 0";
    std::vector<looppage::Request> sent = Requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].command, 173);
    EXPECT_EQ(sent[0].address, 0xA0B0C1) << "the write goes to the old long address";
    EXPECT_EQ(sent[0].data.toHex(' '), "00 12 34 56");
    EXPECT_EQ(sent[1].command, 0);
    EXPECT_EQ(sent[1].address, 1) << "command 0 goes by polling address";
    EXPECT_EQ(loop.device(0).deviceId, 0x123456u);
    EXPECT_TRUE(prompts.Boxes().empty());

    // The next exchange with the device carries the new identifier; a second press while the
    // read runs starts nothing.
    loop.log().clear();
    Click(page, IdReadLongAddress);
    RunJob(page, IdReadLongAddress, {IdLongAddress});
    EXPECT_EQ(Text(page, IdLongAddress), "1193046");
    // (The program may ask the device other things meanwhile, once it identified it anew.)
    EXPECT_EQ(Count(172), 1) << "one read for two presses";
    for (const looppage::Request& r : Requests())
        EXPECT_NE(r.address, 0xA0B0C1) << "command " << r.command << " went to the old long address";
    sent = Requests();
    const auto read = std::find_if(sent.begin(), sent.end(), [](const looppage::Request& r) { return r.command == 172; });
    ASSERT_NE(read, sent.end());
    EXPECT_EQ(read->address, 0x123456);
}

TEST_F(FactoryPageTest, ARefusedLongAddressIsReportedAndTheDeviceKeepsItsOwn)
{
    CTablePage* page = ShowPage(1, kCaption);
    ASSERT_NE(page, nullptr);
    loop.updateDevice(0, [](hartsim::Device& d) { d.writeProtected = true; });
    testsupport::PromptRecorder prompts;
    loop.log().clear();
    SetText(page, IdLongAddress, QStringLiteral("1193046"));
    RunJob(page, IdWriteLongAddress, {IdLongAddress});
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_EQ(prompts.Boxes()[0].text, "Failed to set Long Address.");
    EXPECT_EQ(Count(173), 1);
    EXPECT_EQ(Count(0), 0) << "no command 0 after a refusal";
    EXPECT_EQ(loop.device(0).deviceId, 0xA0B0C1u);
    EXPECT_EQ(Text(page, IdLongAddress), QString::number(0xA0B0C1)) << "the identifier the record still holds";
}

TEST_F(FactoryPageTest, TheNextJobTalksToTheDeviceSelectedWhileThePageIsShown)
{
    CTablePage* page = ShowPage(1, kCaption);
    ASSERT_NE(page, nullptr);
    RunJob(page, IdReadLongAddress, {IdLongAddress});
    EXPECT_EQ(Text(page, IdLongAddress), QString::number(0xA0B0C1));
    Select(2); // the same type: the page stays and hears of the selection
    ASSERT_TRUE(PumpUntil([&] { return VrDevice::GetCurrentDeviceIndex() == 2 && Idle(page); }));
    ASSERT_EQ(host->GetActivePage(), page);
    loop.log().clear();
    RunJob(page, IdReadLongAddress, {IdLongAddress});
    EXPECT_EQ(Text(page, IdLongAddress), QString::number(0xA0B0C2));
    for (const looppage::Request& r : Requests())
        EXPECT_EQ(r.address, 0xA0B0C2) << "command " << r.command;
    EXPECT_EQ(Count(172), 1);
}

TEST_F(FactoryPageTest, VoltagesReadAreCalculatedAndTheAngleValuesWrittenAndReadBack)
{
    CTablePage* page = ShowPage(1, kCaption);
    ASSERT_NE(page, nullptr);
    testsupport::PromptRecorder prompts;
    SetDeviceVoltage(0, -100.0f);
    RunJob(page, IdReadNegativeVoltage, {IdNegativeVoltage});
    EXPECT_EQ(Text(page, IdNegativeVoltage), "-100.000000");
    // Equal voltages give no angle standard.
    RunJob(page, IdReadPositiveVoltage, {IdPositiveVoltage});
    SetText(page, IdAngleStandard, QStringLiteral("0.5"));
    Click(page, IdCalculateAngle);
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_EQ(Text(page, IdAngleStandard), "0.5") << "left as it was";
    // The value just read is the one calculated with.
    SetDeviceVoltage(0, 100.0f);
    RunJob(page, IdReadPositiveVoltage, {IdPositiveVoltage});
    EXPECT_EQ(Text(page, IdPositiveVoltage), "100.000000");
    Click(page, IdCalculateAngle);
    EXPECT_EQ(Text(page, IdAngleStandard), "0.060000") << "(6 - -6) / (100 - -100)";
    EXPECT_EQ(prompts.Boxes().size(), 1u);

    SetText(page, IdAngleImbalance, QStringLiteral("-2"));
    SetText(page, IdVoltageImbalance, QStringLiteral("1.5"));
    loop.log().clear();
    RunJob(page, IdWriteAngleValues, {IdAngleStandard, IdAngleImbalance, IdVoltageImbalance});
    const std::vector<int> commands = Commands();
    EXPECT_EQ(commands, (std::vector<int>{171, 171, 171, 170, 170, 170}));
    // Kept by the device: angle imbalance, angle standard, coefficient (unchanged), voltage imbalance.
    EXPECT_EQ(Factory(loop.device(0)).toHex(' ').left(23), "c0 00 00 00 3d 75 c2 8f");
    EXPECT_EQ(Factory(loop.device(0)).right(4).toHex(' '), "3f c0 00 00");
    EXPECT_EQ(Text(page, IdAngleStandard), "0.060000");
    EXPECT_EQ(Text(page, IdAngleImbalance), "-2.000000");
    EXPECT_EQ(Text(page, IdVoltageImbalance), "1.500000");
    EXPECT_EQ(prompts.Boxes().size(), 1u);
}

TEST_F(FactoryPageTest, NoNumberIsRefusedAndNothingSent)
{
    CTablePage* page = ShowPage(1, kCaption);
    ASSERT_NE(page, nullptr);
    struct Case {
        int edit;
        const char* typed;
        int button;
        const char* message;
    };
    const char* notANumber = "Please enter a number: nothing was calculated or sent.";
    const char* badAddress = "The long address must be a whole number from 0 to 16777215: nothing was sent.";
    const Case cases[] = {
        {IdNegativeVoltage, "abc", IdCalculateAngle, notANumber},
        {IdLowVoltage, "1,5", IdCalculateCoefficient, notANumber},
        {IdAngleStandard, "0.06x", IdWriteAngleValues, notANumber},
        {IdVoltageImbalance, "", IdWriteAngleValues, notANumber},
        {IdCoefficient, "nan", IdWriteCoefficient, notANumber},
        {IdCoefficient, "1e39", IdWriteCoefficient, notANumber},
        {IdLongAddress, "12a", IdWriteLongAddress, badAddress},
        {IdLongAddress, "16777216", IdWriteLongAddress, badAddress},
        {IdLongAddress, "-1", IdWriteLongAddress, badAddress},
    };
    for (const Case& c : cases) {
        testsupport::PromptRecorder prompts;
        SetText(page, IdNegativeVoltage, QStringLiteral("-100"));
        SetText(page, IdPositiveVoltage, QStringLiteral("100"));
        SetText(page, IdLowVoltage, QStringLiteral("1000"));
        SetText(page, IdHighVoltage, QStringLiteral("990"));
        SetText(page, IdLowTemperature, QStringLiteral("20"));
        SetText(page, IdHighTemperature, QStringLiteral("80"));
        SetText(page, IdAngleStandard, QStringLiteral("0.06"));
        SetText(page, IdVoltageImbalance, QStringLiteral("0"));
        SetText(page, c.edit, QString::fromUtf8(c.typed));
        loop.log().clear();
        Click(page, c.button);
        ASSERT_EQ(prompts.Boxes().size(), 1u) << c.typed;
        EXPECT_EQ(prompts.Boxes()[0].text, c.message) << c.typed;
        EXPECT_EQ(Text(page, c.edit), QString::fromUtf8(c.typed)) << "the text stays for the user to mend";
        // A read after the refusal is the first thing the device hears.
        RunJob(page, IdReadCoefficient, {IdCoefficient});
        EXPECT_EQ(Commands(), std::vector<int>{170}) << c.typed;
    }
}

} // namespace
