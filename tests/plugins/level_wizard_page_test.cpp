// The level wizard page against a simulated displacer level transmitter on a pty, loaded by the
// real page host: each short wizard walks its steps and sends its requests in order, a read
// comes before the write that depends on it, a refused write ends the wizard with the failure
// said and Cancel at hand, a step whose device lock is held elsewhere sends nothing and keeps
// Cancel, and the tab cannot be left while a wizard runs. The calibrations that write a
// torque-tube rate (two-point, wet/dry, weight-based) send each step's requests and a rate the
// device then reports back; a refused rate write leaves the device's rate as it was.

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

// The calibrations that end by writing a torque-tube rate. The simulated displacer: 1.61 L,
// 0.356 m long on a 0.2032 m arm; its PV in inches; the lower fluid's SG table falls by 0.01 every
// 10 °C from 1.0 at 0 °C, and the process is at 31 °C.
constexpr double kG = 9.81;
constexpr double kVolume = 1.61e-3; // m³
constexpr double kLength = 0.356;   // m
constexpr double kArm = 0.2032;     // m
constexpr double kInch = 0.0254;    // m
constexpr double kLowerSg = 0.97;   // the entry at 30 °C, nearest the process; never interpolated

enum class Calibration { TwoPoint, WetDry, WeightBased };

struct CalibrationCase {
    const char* name;
    Calibration wizard;
    double rate; // N·m per degree
};

void PrintTo(const CalibrationCase& c, std::ostream* out)
{
    *out << c.name;
}

class CalibrationWizardTest : public WizardPageTest, public ::testing::WithParamInterface<CalibrationCase> {
protected:
    void SetUp() override
    {
        WizardPageTest::SetUp();
        if (HasFatalFailure())
            return;
        loop.updateDevice(0, [](hartsim::Device& d) {
            d.pv.unit = 47;
            d.rangeUnit = 47;
            d.tv = {32, 31.0f};
            hartsim::Bytes tables;
            for (int t = 0; t < 3; ++t) {
                for (int e = 0; e < 10; ++e) {
                    hartsim::wire::putFloat(tables, 10.0f * static_cast<float>(e));
                    hartsim::wire::putFloat(tables, t == 1 ? 1.0f - 0.01f * static_cast<float>(e) : 1.0f);
                }
            }
            d.extra["displacer.compensation"] = tables;
        });
    }

    // The torque-tube angle the device measures (its rotation angle, setting 19).
    void SetAngle(float degrees)
    {
        loop.updateDevice(0, [degrees](hartsim::Device& d) {
            hartsim::Bytes settings;
            for (int n = 0; n < 20; ++n)
                hartsim::wire::putFloat(settings, n == 19 ? degrees : 0.0f);
            d.extra["displacer.settings"] = settings;
        });
    }
    void Type(int id, const char* text) { Step()->GetDlgItemAs<QLineEdit>(id)->setText(QString::fromLatin1(text)); }
    static float FloatAt(const QByteArray& data, int at)
    {
        return hartsim::wire::getFloat(reinterpret_cast<const std::uint8_t*>(data.constData()) + at);
    }
    // The requests since the log was last cleared, as command and data.
    std::vector<std::pair<int, QByteArray>> Asked() const
    {
        std::vector<std::pair<int, QByteArray>> out;
        for (const looppage::Request& r : Requests())
            out.emplace_back(r.command, r.data);
        return out;
    }
    std::vector<std::pair<int, QByteArray>> SgTableReads(int table) const
    {
        std::vector<std::pair<int, QByteArray>> out;
        for (char e = 0; e < 10; ++e)
            out.emplace_back(142, QByteArray(1, static_cast<char>(table)) + QByteArray(1, e));
        return out;
    }
    static std::vector<std::pair<int, QByteArray>> Join(std::vector<std::pair<int, QByteArray>> a,
                                                        const std::vector<std::pair<int, QByteArray>>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    // The level offset reset: the PV unit read afresh, then offset 0.0 in it (inches).
    std::vector<std::pair<int, QByteArray>> OffsetReset() const { return {{3, {}}, {129, Hex("042f00000000")}}; }
    std::pair<int, QByteArray> AngleRead() const { return {134, Hex("03100030")}; }

    // Walks the wizard up to the step whose Next writes the rate, checking what each step sent.
    void WalkToRate(Calibration wizard, float deflection = 2.0f)
    {
        switch (wizard) {
        case Calibration::TwoPoint:
            return WalkTwoPoint();
        case Calibration::WetDry:
            return WalkWetDry(deflection);
        case Calibration::WeightBased:
            return WalkWeightBased();
        }
    }

    // Levels 4 in and 12 in at angles 1 and 2 degrees.
    void WalkTwoPoint()
    {
        loop.log().clear();
        Start(IdTwoPoint);
        for (int i = 0; i < 3; ++i)
            Next();
        EXPECT_EQ(Commands(), (std::vector<int>{2, 15, 50})) << "the first level's unit";
        EXPECT_EQ(Shown(Step(), IdLevelUnit), "in");
        SetAngle(1.0f);
        loop.log().clear();
        Type(IdEdit, "4.0");
        Next();
        EXPECT_EQ(Asked(), Join(OffsetReset(), {AngleRead()}));
        loop.log().clear();
        Next();
        EXPECT_EQ(Commands(), (std::vector<int>{2, 15, 50})) << "the second level's unit";
        SetAngle(2.0f);
        loop.log().clear();
        Type(IdEdit, "12.0");
        Next();
        EXPECT_EQ(Asked(), (std::vector<std::pair<int, QByteArray>>{AngleRead()})) << "the offset is reset once";
        loop.log().clear();
        Next();
        const std::vector<std::pair<int, QByteArray>> inputs = {
            {128, Hex("01")}, {128, Hex("02")}, {128, Hex("03")}, {132, Hex("0b")}, {50, {}}, {3, {}}};
        EXPECT_EQ(Asked(), Join(inputs, SgTableReads(1))) << "Level needs the lower fluid's table, whole";
        EXPECT_TRUE(Enabled(IdNext));
    }

    // The fluid's SG typed as 1.0; the displacer moves by the given angle.
    void WalkWetDry(float deflection)
    {
        SetAngle(deflection);
        loop.log().clear();
        Start(IdWetDry);
        EXPECT_TRUE(Commands().empty());
        Next();
        EXPECT_EQ(Asked(), Join(OffsetReset(), {{128, Hex("01")}, {128, Hex("02")}, {128, Hex("03")}}));
        Type(IdEdit, "1.0");
        loop.log().clear();
        for (int i = 0; i < 5; ++i)
            Next();
        EXPECT_EQ(Asked(), (std::vector<std::pair<int, QByteArray>>{{128, Hex("08")}, AngleRead()}));
        EXPECT_TRUE(Enabled(IdNext));
    }

    // Weights of 2.25 kg and 0.75 kg at angles 1 and 2 degrees.
    void WalkWeightBased()
    {
        loop.log().clear();
        Start(IdWeightBased);
        EXPECT_EQ(Asked(), (std::vector<std::pair<int, QByteArray>>{{50, {}}, {132, Hex("0b")}}));
        Next();
        EXPECT_FALSE(Step()->GetDlgItem(IdSgMin)->isEnabled()) << "no SG range for Level";
        loop.log().clear();
        Next();
        EXPECT_EQ(Asked(), (std::vector<std::pair<int, QByteArray>>{
                              {128, Hex("00")}, {128, Hex("01")}, {128, Hex("02")}, {128, Hex("03")}}));
        EXPECT_EQ(Shown(Step(), IdWeightUnit), "kg");
        loop.log().clear();
        Next();
        EXPECT_EQ(Shown(Step(), IdSuggested1), "2.270000 kg") << "the dry displacer's weight";
        EXPECT_EQ(Asked(), Join({{3, {}}}, SgTableReads(1))) << "the SG at the process temperature";
        Next();
        SetAngle(1.0f);
        loop.log().clear();
        Type(IdActual1, "2.25");
        Next();
        EXPECT_EQ(Asked(), (std::vector<std::pair<int, QByteArray>>{AngleRead()}));
        Next();
        // Fully submerged: the weight less the buoyancy of 1.61 L of the lower fluid, plus 1 g.
        const QString second = Shown(Step(), IdSuggested2);
        EXPECT_TRUE(second.endsWith(" kg")) << second.toStdString();
        EXPECT_NEAR(second.section(' ', 0, 0).toDouble(), 2.27 + 0.001 - kLowerSg * 1000 * kVolume, 1e-5);
        Next();
        SetAngle(2.0f);
        loop.log().clear();
        Type(IdActual2, "0.75");
        Next();
        EXPECT_EQ(Asked(), (std::vector<std::pair<int, QByteArray>>{AngleRead()}));
        EXPECT_TRUE(Enabled(IdNext));
    }

    // The rate write: one command 129 [8, N·m per degree, rate]; its payload.
    QByteArray WriteRate()
    {
        loop.log().clear();
        Click(page, IdNext);
        EXPECT_TRUE(PumpUntil([&] { return Finished() && !VrLock::IsLocked(); }));
        const std::vector<looppage::Request> sent = Requests();
        EXPECT_EQ(sent.size(), 1u);
        if (sent.empty())
            return {};
        EXPECT_EQ(sent.back().command, 129);
        EXPECT_EQ(sent.back().data.size(), 6);
        EXPECT_EQ(sent.back().data.left(2), Hex("08f8"));
        return sent.back().data;
    }
    // What the device reports as its rate: with the displacer still, the wet/dry calibration
    // falls back to the rate it reads from the device and writes that back.
    QByteArray RateTheDeviceReports()
    {
        Click(page, IdCancel);
        WalkWetDry(0.0f);
        EXPECT_TRUE(Shown(Step(), IdResult).contains("didn't move")) << Shown(Step(), IdResult).toStdString();
        return WriteRate();
    }
};

TEST_P(CalibrationWizardTest, WalksItsStepsAndTheDeviceKeepsTheRateItWrites)
{
    WalkToRate(GetParam().wizard);
    ASSERT_FALSE(HasFailure());
    const QByteArray written = WriteRate();
    ASSERT_EQ(written.size(), 6);
    EXPECT_NEAR(FloatAt(written, 2), GetParam().rate, GetParam().rate * 1e-5);
    EXPECT_EQ(Shown(Step(), IdResult), kMethodComplete);
    EXPECT_TRUE(Enabled(IdCancel));
    EXPECT_TRUE(prompts->Boxes().empty());
    EXPECT_EQ(RateTheDeviceReports(), written);
}

TEST_P(CalibrationWizardTest, ARefusedRateWriteEndsWithTheFailureAndTheDeviceKeepsItsRate)
{
    WalkToRate(GetParam().wizard);
    ASSERT_FALSE(HasFailure());
    hartsim::FaultRule refuse{hartsim::FaultKind::ResponseCode, 0, 129, 7};
    refuse.count = 1;
    loop.addFault(refuse);
    const QByteArray refused = WriteRate();
    EXPECT_NE(Shown(Step(), IdResult), kMethodComplete);
    EXPECT_FALSE(Shown(Step(), IdResult).isEmpty());
    EXPECT_TRUE(Enabled(IdCancel));
    const QByteArray kept = RateTheDeviceReports();
    ASSERT_EQ(kept.size(), 6);
    EXPECT_FLOAT_EQ(FloatAt(kept, 2), 1.2f) << "the rate the device had";
}

INSTANTIATE_TEST_SUITE_P(
    LevelCalibrations, CalibrationWizardTest,
    ::testing::Values(
        // ΔSG · water · g · V · A · Δlevel / (Δangle · L), the upper fluid vapour for Level.
        CalibrationCase{"TwoPoint", Calibration::TwoPoint,
                        kLowerSg * 1000 * kG * kVolume * kArm * (12.0 - 4.0) * kInch / (1.0 * kLength)},
        // Fully submerged in water: its buoyancy torque over the deflection.
        CalibrationCase{"WetDry", Calibration::WetDry, 1.0 * 1000 * kVolume * kG * kArm / 2.0},
        // The torque of the weights' difference over the change of angle.
        CalibrationCase{"WeightBased", Calibration::WeightBased, kG * kArm * (2.25 - 0.75) / 1.0}),
    [](const ::testing::TestParamInfo<CalibrationCase>& info) { return std::string(info.param.name); });

} // namespace
