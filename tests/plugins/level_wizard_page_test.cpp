// The level wizard page against a simulated displacer level transmitter on a pty, loaded by the
// real page host: each short wizard walks its steps and sends its requests in order, a read
// comes before the write that depends on it, a refused write ends the wizard with the failure
// said and Cancel at hand, a step whose device lock is held elsewhere sends nothing and keeps
// Cancel, and the tab cannot be left while a wizard runs.

#include "LoopPageFixture.h"
#include "WizIds.h"

#include "../support/HangGuard.h"
#include "base/VrLock.h"
#include "sim/WireValues.h"
#include "sim/profiles/DisplacerLevelCommands.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using looppage::PumpUntil;
using namespace wizid;

const QString kCaption = QStringLiteral("SetupWiz");
const QString kMethodComplete = QStringLiteral("Method Complete.");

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

class WizardPageTest : public looppage::LoopPageTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        StartProgram({"Common", "VrLLWiz"}, {Displacer(1, 0xA0B0C1)});
        page = ShowPage(1, kCaption);
        ASSERT_NE(page, nullptr);
    }

    // The step shown in the step area.
    CTablePage* Step() const
    {
        for (CTablePage* step : page->findChildren<CTablePage*>())
            if (!step->isHidden())
                return step;
        return nullptr;
    }
    // The text a label, button or edit shows.
    static QString Shown(const CTablePage* on, int id)
    {
        QWidget* w = on->GetDlgItem(id);
        if (const auto* label = qobject_cast<QLabel*>(w))
            return label->text();
        if (const auto* button = qobject_cast<QAbstractButton*>(w))
            return button->text();
        return Text(on, id);
    }
    bool Enabled(int id) const { return page->GetDlgItem(id)->isEnabled(); }
    bool Finished() const { return Shown(page, IdCancel) == "Finish"; }
    // The step's work has ended: Next is offered again, or the wizard is at its end or stopped.
    bool Settled() const
    {
        return !VrLock::IsLocked() && (Enabled(IdNext) || Finished() || page->GetDlgItem(IdNext)->isHidden()
                                       || Prompts());
    }
    bool Prompts() const { return prompts && !prompts->Boxes().empty(); }
    void Start(int button)
    {
        Click(page, button);
        ASSERT_TRUE(PumpUntil([&] { return Settled(); })) << button;
    }
    void Next()
    {
        Click(page, IdNext);
        ASSERT_TRUE(PumpUntil([&] { return Settled(); }));
    }
    QByteArray Hex(const char* hex) const { return QByteArray::fromHex(hex); }

    CTablePage* page = nullptr;
    std::unique_ptr<testsupport::PromptRecorder> prompts = std::make_unique<testsupport::PromptRecorder>();
};

TEST_F(WizardPageTest, DryCouplingPointIsMarkedAndTheWizardFinishes)
{
    loop.log().clear();
    Start(IdDryCoupling);
    EXPECT_TRUE(Commands().empty()) << "the first step only tells what to do";
    EXPECT_EQ(Shown(page, IdTitle), "Mark Dry Coupling point");
    EXPECT_TRUE(page->GetDlgItem(IdTwoPoint)->isHidden()) << "the chooser is hidden";
    Next();
    ASSERT_TRUE(PumpUntil([&] { return Finished(); }));
    EXPECT_EQ(Commands(), std::vector<int>{151});
    EXPECT_EQ(Shown(Step(), IdResult), kMethodComplete);
    EXPECT_TRUE(page->GetDlgItem(IdNext)->isHidden());
    EXPECT_TRUE(Enabled(IdCancel));
    EXPECT_TRUE(prompts->Boxes().empty());
    Click(page, IdCancel);
    EXPECT_EQ(Step(), nullptr) << "the steps are gone";
    EXPECT_FALSE(page->GetDlgItem(IdTwoPoint)->isHidden());
    EXPECT_EQ(Shown(page, IdCancel), "Cancel");
}

TEST_F(WizardPageTest, ProcessRtdChoiceIsReadThenWritten)
{
    loop.log().clear();
    Start(IdProcessRtd);
    EXPECT_EQ(Commands(), std::vector<int>{132});
    EXPECT_EQ(DataOf(132), Hex("0b"));
    auto* yes = Step()->GetDlgItemAs<QRadioButton>(IdYes);
    auto* no = Step()->GetDlgItemAs<QRadioButton>(IdNo);
    EXPECT_TRUE(yes->isChecked()) << "the device has an RTD installed";
    no->setChecked(true);
    Next();
    ASSERT_TRUE(PumpUntil([&] { return Finished(); }));
    EXPECT_EQ(Commands(), (std::vector<int>{132, 133}));
    EXPECT_EQ(DataOf(133), Hex("0b00"));
    EXPECT_EQ(Shown(Step(), IdResult), kMethodComplete);

    // The device keeps the answer: a new run reads it back.
    Click(page, IdCancel);
    Start(IdProcessRtd);
    EXPECT_TRUE(Step()->GetDlgItemAs<QRadioButton>(IdNo)->isChecked());
}

TEST_F(WizardPageTest, DigitalProcessTemperatureGoesInTheDeviceUnit)
{
    // No RTD installed: the temperature is typed.
    loop.updateDevice(0, [](hartsim::Device& d) {
        hartsim::Bytes codes(15, 0);
        d.extra["displacer.codes"] = codes;
    });
    loop.log().clear();
    Start(IdDigitalTemp);
    EXPECT_EQ(Commands(), (std::vector<int>{132, 128}));
    auto* edit = Step()->GetDlgItemAs<QLineEdit>(IdTempEdit);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_EQ(edit->text(), "20.000000");
    EXPECT_EQ(Shown(Step(), IdUnitLabel), QString::fromUtf8("\u00b0C")) << "the device's unit";

    // A text that is not wholly a number is refused and nothing is sent.
    edit->setText(QStringLiteral("25,5"));
    Click(page, IdNext);
    ASSERT_EQ(prompts->Boxes().size(), 1u);
    EXPECT_EQ(Commands().size(), 2u);
    prompts = std::make_unique<testsupport::PromptRecorder>();

    edit->setText(QStringLiteral("25.5"));
    Next();
    ASSERT_TRUE(PumpUntil([&] { return Finished(); }));
    const std::vector<looppage::Request> sent = Requests();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[2].command, 129);
    EXPECT_EQ(sent[2].data, Hex("0520") + Hex("41cc0000")) << "sub-code 5, degC, 25.5";
    EXPECT_EQ(sent[3].command, 129);
    EXPECT_EQ(sent[3].data, Hex("062000000000")) << "no offset";
    EXPECT_EQ(Shown(Step(), IdResult), kMethodComplete);
}

TEST_F(WizardPageTest, TrimPvZeroWritesTheOffsetOnlyAfterItsReads)
{
    loop.log().clear();
    Start(IdTrimPvZero);
    Next();
    EXPECT_EQ(Commands(), (std::vector<int>{3, 128}));
    EXPECT_EQ(DataOf(128), Hex("04"));
    Step()->GetDlgItemAs<QLineEdit>(IdEdit)->setText(QStringLiteral("2.0"));
    Next();
    ASSERT_TRUE(PumpUntil([&] { return Finished(); }));
    const std::vector<looppage::Request> sent = Requests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].command, 129);
    ASSERT_EQ(sent[2].data.size(), 6);
    EXPECT_EQ(sent[2].data[0], 4);
    EXPECT_EQ(Shown(Step(), IdResult), kMethodComplete);
}

TEST_F(WizardPageTest, AFailedReadSendsNoOffset)
{
    loop.addFault({hartsim::FaultKind::ResponseCode, 0, 128, 2});
    loop.log().clear();
    Start(IdTrimPvZero);
    Next();
    ASSERT_TRUE(PumpUntil([&] { return Prompts() && !VrLock::IsLocked(); }));
    EXPECT_EQ(Commands(), (std::vector<int>{3, 128}));
    EXPECT_FALSE(Enabled(IdNext)) << "the wizard stops at the step that failed";
    EXPECT_TRUE(Enabled(IdCancel));
    Click(page, IdCancel);
    EXPECT_FALSE(Sent(129));
}

TEST_F(WizardPageTest, ARefusedWriteEndsWithTheFailureAndCancelAtHand)
{
    loop.addFault({hartsim::FaultKind::ResponseCode, 0, 151, 16});
    Start(IdDryCoupling);
    Next();
    ASSERT_TRUE(PumpUntil([&] { return Finished() && !VrLock::IsLocked(); }));
    EXPECT_NE(Shown(Step(), IdResult), kMethodComplete);
    EXPECT_FALSE(Shown(Step(), IdResult).isEmpty());
    EXPECT_TRUE(Enabled(IdCancel));
}

TEST_F(WizardPageTest, AStepWhoseLockIsHeldElsewhereSendsNothingAndKeepsCancel)
{
    ASSERT_TRUE(VrLock::TryLock(5));
    loop.log().clear();
    Click(page, IdProcessRtd);
    ASSERT_TRUE(PumpUntil([&] { return Prompts(); }));
    VrLock::UnLock();
    ASSERT_TRUE(PumpUntil([&] { return !Enabled(IdNext) && Enabled(IdCancel); }));
    EXPECT_TRUE(Commands().empty());
    Click(page, IdCancel);
    EXPECT_FALSE(page->GetDlgItem(IdTwoPoint)->isHidden());
}

TEST_F(WizardPageTest, CancelMidStepAndNoLeavingWhileAWizardRuns)
{
    loop.addFault({hartsim::FaultKind::Slow, 0, 132, 300});
    Click(page, IdProcessRtd);
    {
        testsupport::HangGuard guard("cancel while the read runs", std::chrono::seconds(20));
        Click(page, IdCancel);
    }
    EXPECT_EQ(Step(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !VrLock::IsLocked(); }));

    // The tab is not left while a wizard runs; it is once the wizard ended.
    Start(IdDryCoupling);
    const int tab = host->TableControl().GetCurSel();
    const int other = tab == 0 ? 1 : 0;
    ASSERT_GT(host->TableControl().GetPageCount(), 1);
    EXPECT_FALSE(host->TableControl().SelectTabByUser(other));
    ASSERT_EQ(prompts->Boxes().size(), 1u);
    EXPECT_EQ(prompts->Boxes()[0].text, "Please exit the wizard first");
    EXPECT_EQ(host->TableControl().GetCurSel(), tab);
    Click(page, IdCancel);
    EXPECT_TRUE(host->TableControl().SelectTabByUser(other));
    EXPECT_EQ(prompts->Boxes().size(), 1u);
}

// Walks the single-point calibration with the level typed at its entry step.
TEST_F(WizardPageTest, SinglePointResetsTheOffsetReadsTheAngleAndWritesTheRate)
{
    loop.log().clear();
    Start(IdSinglePoint);
    for (int i = 0; i < 3; ++i)
        Next();
    Step()->GetDlgItemAs<QLineEdit>(IdEdit)->setText(QStringLiteral("0.2"));
    Next();
    std::vector<looppage::Request> sent = Requests();
    ASSERT_GE(sent.size(), 3u);
    const std::size_t reset = sent.size() - 3;
    EXPECT_EQ(sent[reset].command, 3) << "a fresh PV unit";
    EXPECT_EQ(sent[reset + 1].command, 129);
    ASSERT_EQ(sent[reset + 1].data.size(), 6);
    EXPECT_EQ(sent[reset + 1].data[0], 4);
    EXPECT_EQ(sent[reset + 1].data.mid(2), Hex("00000000")) << "offset 0.0";
    EXPECT_EQ(sent[reset + 2].command, 134) << "the angle only after the offset was taken";
    for (int i = 0; i < 3 && !Finished(); ++i)
        Next();
    ASSERT_TRUE(Finished());
    EXPECT_EQ(Shown(Step(), IdResult), kMethodComplete);
    sent = Requests();
    EXPECT_EQ(sent.back().command, 129);
    ASSERT_EQ(sent.back().data.size(), 6);
    EXPECT_EQ(sent.back().data.left(2), Hex("08f8")) << "the torque rate in N·m per degree";
    // The device keeps the rate: parameter 8 holds what was written.
    const hartsim::Device device = loop.device(0);
    const hartsim::Bytes& parameters = device.extra.at("displacer.parameters");
    const QByteArray kept(reinterpret_cast<const char*>(parameters.data()) + 8 * 5, 5);
    EXPECT_EQ(kept, sent.back().data.mid(1));
}

TEST_F(WizardPageTest, ARefusedOffsetResetStopsTheCalibrationBeforeItsAngle)
{
    Start(IdSinglePoint);
    for (int i = 0; i < 3; ++i)
        Next();
    loop.addFault({hartsim::FaultKind::ResponseCode, 0, 129, 7});
    loop.log().clear();
    Step()->GetDlgItemAs<QLineEdit>(IdEdit)->setText(QStringLiteral("0.2"));
    Click(page, IdNext);
    ASSERT_TRUE(PumpUntil([&] { return Prompts() && !VrLock::IsLocked(); }));
    EXPECT_EQ(Commands(), (std::vector<int>{3, 129}));
    EXPECT_FALSE(Enabled(IdNext));
    EXPECT_TRUE(Enabled(IdCancel));
}

} // namespace
