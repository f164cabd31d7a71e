// The level setup wizard against a simulated displacer level transmitter on a pty, loaded by the
// real page host: the unit and dimension steps send only what changed, a dimension that is no
// number is refused before anything goes out, a PV unit change sends the unit and then the range
// converted into it, direct action orders the range and the default alarms follow it, each step
// reads only after the step before it has written, Cancel ends a step's exchange at once, and
// without a device the wizard sends nothing and can be walked to its end.

#include "DisplacerDevice.h"
#include "LoopPageFixture.h"
#include "RequestCases.h"
#include "WizIds.h"

#include "../support/HangGuard.h"
#include "base/VrLock.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <set>

namespace {

using looppage::PumpUntil;
using requesttest::BeFloat;
using namespace wizid;

// Step indexes of the setup wizard.
enum SetupStep : int {
    Units = 0,
    Dimensions = 1,
    Mounting = 2,
    Application = 5,
    Action = 8,
    Range = 9,
    Alarms = 10,
    Question = 11,
    TablesNote = 12,
};

using Asked = std::vector<std::pair<int, QByteArray>>;

QByteArray Hex(const char* hex)
{
    return QByteArray::fromHex(hex);
}

class SetupWizardTest : public looppage::LoopPageTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        StartProgram({"Common", "VrLLWiz"}, {Device()});
        page = ShowPage(1, QStringLiteral("SetupWiz"));
        ASSERT_NE(page, nullptr);
    }
    // The device of the test: LT-201 of the demo loop unless a test changes it.
    virtual hartsim::Device Device() const { return simpage::DisplacerDevice(); }

    CTablePage* Step() const
    {
        for (CTablePage* step : page->findChildren<CTablePage*>())
            if (!step->isHidden())
                return step;
        return nullptr;
    }
    bool Enabled(int id) const { return page->GetDlgItem(id)->isEnabled(); }
    bool Finished() const { return page->GetDlgItemAs<QAbstractButton>(IdCancel)->text() == "Finish"; }
    bool Prompted() const { return !prompts->Boxes().empty(); }
    bool Settled() const { return !VrLock::IsLocked() && (Enabled(IdNext) || Finished() || Prompted()); }
    QString Shown(int id) const
    {
        QWidget* w = Step()->GetDlgItem(id);
        if (const auto* label = qobject_cast<QLabel*>(w))
            return label->text();
        if (const auto* edit = qobject_cast<QLineEdit*>(w))
            return edit->text();
        if (const auto* box = qobject_cast<QComboBox*>(w))
            return box->currentText();
        return {};
    }
    void Type(int id, const char* text) { Step()->GetDlgItemAs<QLineEdit>(id)->setText(QString::fromUtf8(text)); }
    // Chooses a row as the user does, so the step hears of it.
    void Choose(int id, int row)
    {
        auto* box = Step()->GetDlgItemAs<QComboBox>(id);
        box->setCurrentIndex(row);
        emit box->activated(row);
    }
    void Start()
    {
        page->GetDlgItemAs<QAbstractButton>(IdSetupWiz)->click();
        ASSERT_TRUE(PumpUntil([&] { return Settled(); }));
    }
    void Next()
    {
        page->GetDlgItemAs<QAbstractButton>(IdNext)->click();
        ASSERT_TRUE(PumpUntil([&] { return Settled(); }));
    }
    // Next until the step of the index is shown, changing nothing on the way.
    void WalkTo(int index)
    {
        while (Step() && StepIndex() < index && !HasFatalFailure() && !Prompted())
            Next();
        ASSERT_EQ(StepIndex(), index);
    }
    // The index of the step shown, by its dialog.
    int StepIndex() const
    {
        static constexpr UINT kDialogs[] = {6018, 6021, 6068, 6069, 6070, 6071, 6072, 6073, 6074,
                                            6075, 6076, 6077, 6078, 6079, 6080, 6081, 6082, 6110};
        const CTablePage* step = Step();
        for (std::size_t i = 0; step && i < std::size(kDialogs); ++i)
            if (step->GetTemplateId() == kDialogs[i])
                return static_cast<int>(i);
        return -1;
    }
    Asked AskedSinceClear() const
    {
        Asked out;
        for (const looppage::Request& r : Requests())
            out.emplace_back(r.command, r.data);
        return out;
    }

    CTablePage* page = nullptr;
    std::unique_ptr<testsupport::PromptRecorder> prompts = std::make_unique<testsupport::PromptRecorder>();
};

TEST_F(SetupWizardTest, UnitAndDimensionStepsSendOnlyWhatChanged)
{
    loop.log().clear();
    Start();
    EXPECT_EQ(page->GetDlgItemAs<QLabel>(IdTitle)->text(), "Setup Wiz");
    EXPECT_EQ(AskedSinceClear(), (Asked{{3, {}}, {129, Hex("042d00000000")}, {132, Hex("01")}, {132, Hex("02")},
                                        {132, Hex("03")}}))
        << "the level offset set to 0.0 in the PV unit, then the three units";
    EXPECT_EQ(Shown(IdWeightUnits), "kg");
    EXPECT_EQ(Shown(IdVolumeUnits), "liter");
    EXPECT_EQ(Shown(IdLengthUnits), "meter");

    // Only the length unit changes: one write, and the dimensions are read after it.
    Choose(IdLengthUnits, 4);
    loop.log().clear();
    Next();
    EXPECT_EQ(AskedSinceClear(),
              (Asked{{133, Hex("0331")}, {128, Hex("00")}, {128, Hex("01")}, {128, Hex("02")}, {128, Hex("03")}}));
    EXPECT_EQ(Shown(IdLengthUnitText), "mm") << "the length in the unit just written";
    EXPECT_EQ(Shown(IdWeight), "2.270000");
    EXPECT_EQ(Shown(IdWeightUnitText), "kg");
    EXPECT_EQ(Shown(IdVolumeUnitText), "liter");

    // A dimension that is no number is refused: nothing is sent, the step stays.
    const CTablePage* dimensions = Step();
    Type(IdVolume, "1,61");
    Type(IdWeight, "5");
    loop.log().clear();
    page->GetDlgItemAs<QAbstractButton>(IdNext)->click();
    ASSERT_EQ(prompts->Boxes().size(), 1u);
    EXPECT_EQ(prompts->Boxes()[0].text, "The entry is not a number.");
    EXPECT_EQ(Step(), dimensions);
    EXPECT_TRUE(Enabled(IdNext));
    EXPECT_TRUE(AskedSinceClear().empty());
    prompts = std::make_unique<testsupport::PromptRecorder>();

    // The weight typed in another form is a change; the others as shown are not.
    Type(IdVolume, "1.610000");
    Next();
    EXPECT_EQ(AskedSinceClear(), (Asked{{129, Hex("003d") + BeFloat(5.0f)}, {132, Hex("04")}, {50, {}}}));
    EXPECT_EQ(Shown(IdMounting), "Left");

    // Nothing changed on the mounting step: nothing written.
    loop.log().clear();
    Next();
    EXPECT_TRUE(AskedSinceClear().empty()) << "a text step follows";
    EXPECT_FALSE(Prompted());
}

// Level in ft with its range reversed (URV 0, LRV 1).
class SetupRangeTest : public SetupWizardTest {
protected:
    hartsim::Device Device() const override
    {
        hartsim::Device d = simpage::DisplacerDevice(0);
        d.pv = {44, 0.5f};
        d.rangeUnit = 44;
        d.upperRange = 0.0f;
        d.lowerRange = 1.0f;
        return d;
    }
};

TEST_F(SetupRangeTest, DirectActionOrdersTheRangeAUnitChangeConvertsItAndTheAlarmsFollow)
{
    Start();
    WalkTo(Application);
    EXPECT_EQ(Shown(IdApplication), "Level");
    Next();
    WalkTo(Action);
    EXPECT_EQ(Shown(IdAction), "Direct");
    loop.log().clear();
    Next();
    const Asked afterAction = AskedSinceClear();
    ASSERT_FALSE(afterAction.empty());
    EXPECT_EQ(afterAction.front(), (std::pair<int, QByteArray>{35, Hex("2c") + BeFloat(1.0f) + BeFloat(0.0f)}))
        << "direct: the upper range value the larger";
    EXPECT_EQ(StepIndex(), Range);
    EXPECT_EQ(Shown(IdPvUnit), "ft");
    EXPECT_EQ(Shown(IdUrv), "1.000");
    EXPECT_EQ(Shown(IdLrv), "0.000");

    Choose(IdPvUnit, 4);
    EXPECT_EQ(Shown(IdUrv), "304.800");
    EXPECT_EQ(Shown(IdLrv), "0.000");
    EXPECT_EQ(Shown(IdUrvUnit), "mm");
    loop.log().clear();
    Next();
    EXPECT_EQ(AskedSinceClear(), (Asked{{44, Hex("31")}, {35, Hex("31") + BeFloat(304.8f) + BeFloat(0.0f)}, {50, {}}, {3, {}},
                                        {15, {}}}))
        << "the unit, then the range converted into it, then the alarm step's reads";

    loop.log().clear();
    Next();
    const QByteArray pv = Hex("0031"); // Level, mm
    EXPECT_EQ(AskedSinceClear(), (Asked{{131, Hex("0b00000000")},
                                        {147, pv + BeFloat(304.8f)},
                                        {146, pv + BeFloat(304.8f * 0.95f)},
                                        {148, pv + BeFloat(static_cast<float>(0.05 * 304.8f))},
                                        {149, pv + BeFloat(0.0f)}}));
    EXPECT_EQ(StepIndex(), Question);
    EXPECT_FALSE(Prompted());
}

TEST_F(SetupWizardTest, CancelEndsAStepsExchangeAtOnce)
{
    struct Case {
        const char* name;
        int slowCommand;
        bool change; // the step's Next writes
    };
    const Case cases[] = {{"while the dimensions are read", 128, false}, {"while a unit is written", 133, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        hartsim::FaultRule slow{hartsim::FaultKind::Slow, 0, c.slowCommand, 300};
        loop.addFault(slow);
        if (c.change)
            Choose(IdLengthUnits, 4);
        page->GetDlgItemAs<QAbstractButton>(IdNext)->click();
        ASSERT_TRUE(PumpUntil([&] { return Sent(c.slowCommand); }));
        {
            testsupport::HangGuard guard(c.name, std::chrono::seconds(20));
            page->GetDlgItemAs<QAbstractButton>(IdCancel)->click();
        }
        EXPECT_EQ(Step(), nullptr);
        EXPECT_FALSE(page->GetDlgItem(IdSetupWiz)->isHidden());
        ASSERT_TRUE(PumpUntil([&] { return !VrLock::IsLocked(); }));
        loop.clearFaults();
        loop.log().clear();
    }
    EXPECT_FALSE(Prompted());
}

TEST_F(SetupWizardTest, WithoutADeviceNothingIsSentAndTheWizardCanBeWalkedToItsEnd)
{
    VrDevice::SetCurrentDevice(nullptr);
    loop.log().clear();
    Start();
    int shown = 1;
    while (!Finished() && shown < 30) {
        ASSERT_TRUE(Enabled(IdNext)) << shown;
        ASSERT_TRUE(Enabled(IdCancel)) << shown;
        Next();
        ++shown;
    }
    EXPECT_TRUE(Finished());
    EXPECT_TRUE(Enabled(IdCancel));
    EXPECT_TRUE(Requests().empty());
    EXPECT_FALSE(Prompted());
}

// The three ways through the wizard, by the PV's application and the answer to the compensation
// question, each walked without changing anything else. On every Next the step left writes first:
// no read of the step shown next reaches the device before the last write of the step before it.
struct PathCase {
    const char* name;
    std::uint8_t application;
    int answer; // 0 Yes, 1 No
    std::vector<int> indexes;
};

void PrintTo(const PathCase& c, std::ostream* out)
{
    *out << c.name;
}

class SetupPathTest : public SetupWizardTest, public ::testing::WithParamInterface<PathCase> {
protected:
    hartsim::Device Device() const override
    {
        hartsim::Device d = simpage::DisplacerDevice(GetParam().application);
        if (GetParam().application == 2) {
            d.pv = {90, 0.9f};
            d.rangeUnit = 90;
            d.upperRange = 1.0f;
            d.lowerRange = 0.5f;
        }
        return d;
    }
    static bool IsWrite(int command)
    {
        static const std::set<int> writes = {35, 44, 51, 129, 131, 133, 143, 146, 147, 148, 149};
        return writes.count(command) > 0;
    }
};

TEST_P(SetupPathTest, WalksItsStepsAndReadsOnlyAfterTheWritesBeforeThem)
{
    Start();
    std::vector<int> walked{StepIndex()};
    while (!Finished() && walked.size() < 30 && !HasFatalFailure()) {
        if (auto* question = Step()->GetDlgItemAs<QComboBox>(IdCompChoice))
            question->setCurrentIndex(GetParam().answer);
        loop.log().clear();
        const int from = StepIndex();
        Next();
        int lastWrite = -1;
        int firstRead = -1;
        const std::vector<looppage::Request> sent = Requests();
        for (int i = 0; i < static_cast<int>(sent.size()); ++i) {
            if (IsWrite(sent[static_cast<std::size_t>(i)].command))
                lastWrite = i;
            else if (firstRead < 0)
                firstRead = i;
        }
        EXPECT_TRUE(lastWrite < 0 || firstRead < 0 || lastWrite < firstRead) << "Next on step " << from;
        walked.push_back(StepIndex());
    }
    EXPECT_TRUE(Finished());
    EXPECT_EQ(walked, GetParam().indexes);
    EXPECT_EQ(Shown(walked.back() == TablesNote ? IdResult : IdFinishedNote), "Finished with Setup Wizard.");
    EXPECT_TRUE(page->GetDlgItem(IdNext)->isHidden());
    EXPECT_TRUE(Enabled(IdCancel));
    EXPECT_FALSE(Prompted());
}

INSTANTIATE_TEST_SUITE_P(
    LevelSetup, SetupPathTest,
    ::testing::Values(
        PathCase{"Compensated", 1, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        PathCase{"UncompensatedInterface", 1, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 17, 16}},
        PathCase{"UncompensatedLevel", 0, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 17, 16}},
        PathCase{"UncompensatedDensity", 2, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

} // namespace
