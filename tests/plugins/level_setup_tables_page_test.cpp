// The compensation table steps against the simulated LT-201 on a pty, loaded by the real page
// host: "Edit Special Gravity" reads the PV's application and then the SG tables it uses (ten
// entries for Level, twenty for Interface, none for Density), "Edit Meta" the torque tube's
// material and table; cells are edited in place with the mouse and keys, Next writes only the
// changed rows, each as the cell shows it, and the device keeps them. A row the device refuses does
// not keep the others back but stops the wizard with Cancel at hand; Cancel while the tables are
// read returns at once.

#include "DisplacerDevice.h"
#include "LoopPageFixture.h"
#include "WizIds.h"

#include "../support/HangGuard.h"
#include "base/EditListCtrl.h"
#include "base/VrLock.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using looppage::PumpUntil;
using namespace wizid;

const QString kFinished = QStringLiteral("Finished with Setup Wizard.");

using Asked = std::vector<std::pair<int, QByteArray>>;

Asked TableReads(std::initializer_list<int> tables)
{
    Asked out;
    for (int t : tables)
        for (char e = 0; e < 10; ++e)
            out.emplace_back(142, QByteArray(1, static_cast<char>(t)) + QByteArray(1, e));
    return out;
}

Asked Join(Asked a, const Asked& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class TableStepsTest : public looppage::LoopPageTest {
protected:
    // The PV's application of the device (0 Level, 1 Interface, 2 Density).
    void StartWith(std::uint8_t application)
    {
        ProgramFolderTest::SetUp();
        StartProgram({"Common", "VrLLWiz"}, {simpage::DisplacerDevice(application)});
        page = ShowPage(1, QStringLiteral("SetupWiz"));
        ASSERT_NE(page, nullptr);
    }
    void SetUp() override {}

    CTablePage* Step() const
    {
        for (CTablePage* step : page->findChildren<CTablePage*>())
            if (!step->isHidden())
                return step;
        return nullptr;
    }
    CEditListCtrl* List(int id) const { return Step()->GetDlgItemAs<CEditListCtrl>(id); }
    bool Enabled(int id) const { return page->GetDlgItem(id)->isEnabled(); }
    bool Finished() const { return page->GetDlgItemAs<QAbstractButton>(IdCancel)->text() == "Finish"; }
    bool Prompts() const { return !prompts.Boxes().empty(); }
    bool Settled() const { return !VrLock::IsLocked() && (Enabled(IdNext) || Finished() || Prompts()); }
    void Start(int button)
    {
        loop.log().clear();
        page->GetDlgItemAs<QAbstractButton>(button)->click();
        ASSERT_TRUE(PumpUntil([&] { return Settled(); }));
    }
    void Next()
    {
        page->GetDlgItemAs<QAbstractButton>(IdNext)->click();
        ASSERT_TRUE(PumpUntil([&] { return Settled(); }));
    }
    Asked Frames() const
    {
        Asked out;
        for (const looppage::Request& r : Requests())
            out.emplace_back(r.command, r.data);
        return out;
    }
    static QString Shown(const CTablePage* on, int id)
    {
        const auto* label = on->GetDlgItemAs<QLabel>(id);
        return label ? label->text() : QString();
    }

    // Types into a cell as a user does: a press selects it, a second opens its editor (one press
    // on a cell still selected), Enter ends it.
    void Type(CEditListCtrl* list, int row, int column, const char* text)
    {
        const QPoint at = list->visualRect(list->model()->index(row, column)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (!list->Editing())
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        // The open editor: one closed before stays hidden until it is deleted.
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : list->viewport()->findChildren<QLineEdit*>())
            editor = e->isHidden() ? editor : e;
        ASSERT_NE(editor, nullptr) << row << "," << column;
        editor->setText(QString::fromLatin1(text));
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_TRUE(PumpUntil([&] { return !list->Editing(); }));
    }
    // The setup wizard from its first step to the compensation question, changing nothing on the
    // way, answered Yes (row 0) or No (row 1); Next then shows the step after it.
    void AnswerCompensation(int row)
    {
        Start(IdSetupWiz);
        while (Step() && Step()->GetTemplateId() != 6077 && !HasFatalFailure() && !Prompts())
            Next();
        ASSERT_EQ(Step()->GetTemplateId(), 6077u);
        auto* choice = Step()->GetDlgItemAs<QComboBox>(IdCompChoice);
        choice->setCurrentIndex(row);
        emit choice->activated(row);
        loop.log().clear();
        Next();
    }
    static QString Cell(const CEditListCtrl* list, int row, int column)
    {
        const QTableWidgetItem* item = list->item(row, column);
        return item ? item->text() : QString();
    }

    CTablePage* page = nullptr;
    testsupport::PromptRecorder prompts;
};

struct ApplicationCase {
    const char* name;
    std::uint8_t application;
    Asked tables;
    bool lower;
    bool upper;
};

void PrintTo(const ApplicationCase& c, std::ostream* out)
{
    *out << c.name;
}

class EditSpecialGravityTest : public TableStepsTest, public ::testing::WithParamInterface<ApplicationCase> {};

TEST_P(EditSpecialGravityTest, ReadsTheTablesOfTheApplicationAndNextWithoutEditsSendsNothing)
{
    StartWith(GetParam().application);
    if (HasFatalFailure())
        return;
    Start(IdEditSg);
    EXPECT_EQ(Frames(), Join({{50, {}}}, GetParam().tables));
    const CEditListCtrl* lower = List(IdLowerTable);
    const CEditListCtrl* upper = List(IdUpperTable);
    EXPECT_EQ(lower->isEnabled(), GetParam().lower);
    EXPECT_EQ(upper->isEnabled(), GetParam().upper);
    EXPECT_EQ(lower->rowCount(), GetParam().lower ? 10 : 0);
    EXPECT_EQ(upper->rowCount(), GetParam().upper ? 10 : 0);
    if (GetParam().lower) {
        // The simulated tables: 0 to 90 °C, the lower fluid's SG 1.0, the upper one's 0.8.
        EXPECT_EQ(Cell(lower, 9, 0), "9");
        EXPECT_EQ(Cell(lower, 9, 1), "90.0");
        EXPECT_EQ(Cell(lower, 9, 2), "1.000");
    }
    if (GetParam().upper) {
        EXPECT_EQ(Cell(upper, 4, 2), "0.800");
    }

    loop.log().clear();
    Next();
    EXPECT_TRUE(Frames().empty());
    EXPECT_TRUE(Finished());
    EXPECT_EQ(Shown(Step(), IdFinishedNote), kFinished);
    EXPECT_TRUE(page->GetDlgItem(IdNext)->isHidden());
    EXPECT_TRUE(prompts.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Applications, EditSpecialGravityTest,
    ::testing::Values(ApplicationCase{"Level", 0, TableReads({1}), true, false},
                      ApplicationCase{"Interface", 1, TableReads({1, 0}), true, true},
                      ApplicationCase{"Density", 2, {}, false, false}),
    [](const ::testing::TestParamInfo<ApplicationCase>& info) { return std::string(info.param.name); });

TEST_F(TableStepsTest, OnlyChangedRowsAreWrittenAndTheDeviceKeepsThem)
{
    StartWith(1);
    if (HasFatalFailure())
        return;
    Start(IdEditSg);
    CEditListCtrl* lower = List(IdLowerTable);
    CEditListCtrl* upper = List(IdUpperTable);
    Type(lower, 2, 1, "20.04"); // moves the number: shown rounded, written as shown
    Type(lower, 5, 2, "1.0");   // the same number
    Type(upper, 4, 2, "0.80001");
    Type(upper, 3, 2, "0.75");
    EXPECT_EQ(Cell(lower, 2, 1), "20.0");
    EXPECT_EQ(Cell(upper, 3, 2), "0.750");
    EXPECT_EQ(Cell(upper, 4, 2), "0.800");
    ASSERT_TRUE(prompts.Boxes().empty());

    loop.log().clear();
    Next();
    ASSERT_TRUE(Finished());
    EXPECT_EQ(Frames(), (Asked{{143, QByteArray::fromHex("0102" "41a00000" "3f800000")},
                               {143, QByteArray::fromHex("0003" "41f00000" "3f400000")}}))
        << "the lower fluid's rows first, then the upper one's";
    EXPECT_TRUE(prompts.Boxes().empty());

    // A new run reads back what the device kept.
    page->GetDlgItemAs<QAbstractButton>(IdCancel)->click();
    Start(IdEditSg);
    EXPECT_EQ(Cell(List(IdUpperTable), 3, 2), "0.750");
    EXPECT_EQ(Cell(List(IdLowerTable), 2, 1), "20.0");
}

TEST_F(TableStepsTest, AnEntryThatIsNoNumberIsRefusedAndShowingTheStepAgainReplacesItsRows)
{
    StartWith(0);
    if (HasFatalFailure())
        return;
    Start(IdEditSg);
    CEditListCtrl* lower = List(IdLowerTable);
    Type(lower, 1, 2, "1,5");
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_EQ(prompts.Boxes()[0].text, "The entry is not a number.");
    EXPECT_EQ(Cell(lower, 1, 2), "1.000") << "the cell keeps what it showed";
    Type(lower, 1, 2, "0.95");
    EXPECT_EQ(Cell(lower, 1, 2), "0.950");

    // Shown again, the step reads the device anew: ten rows as the device holds them, unmarked.
    loop.log().clear();
    Step()->SendMessage(CTablePage::MsgPageActive, 0, 0);
    ASSERT_FALSE(Enabled(IdNext)) << "Next waits for the read";
    ASSERT_TRUE(PumpUntil([&] { return Enabled(IdNext) && !VrLock::IsLocked(); }));
    EXPECT_EQ(Frames().size(), 11u);
    EXPECT_EQ(lower->rowCount(), 10);
    EXPECT_EQ(Cell(lower, 1, 2), "1.000");
    loop.log().clear();
    Next();
    EXPECT_TRUE(Frames().empty());
    EXPECT_TRUE(Finished());
}

TEST_F(TableStepsTest, ARefusedRowDoesNotKeepTheOthersBackButStopsTheWizard)
{
    StartWith(0);
    if (HasFatalFailure())
        return;
    Start(IdEditSg);
    Type(List(IdLowerTable), 0, 2, "0.9");
    Type(List(IdLowerTable), 7, 1, "75");
    hartsim::FaultRule refuse{hartsim::FaultKind::ResponseCode, 0, 143, 7};
    refuse.count = 1;
    loop.addFault(refuse);
    loop.log().clear();
    page->GetDlgItemAs<QAbstractButton>(IdNext)->click();
    ASSERT_TRUE(PumpUntil([&] { return Prompts() && !VrLock::IsLocked(); }));
    EXPECT_EQ(Frames(), (Asked{{143, QByteArray::fromHex("0100" "00000000" "3f666666")},
                               {143, QByteArray::fromHex("0107" "42960000" "3f800000")}}));
    EXPECT_FALSE(Finished()) << "the wizard stays at the step whose write failed";
    EXPECT_FALSE(Enabled(IdNext));
    EXPECT_TRUE(Enabled(IdCancel));
}

TEST_F(TableStepsTest, EditMetaReadsTheMaterialAndTheTubesTableAndWritesTheChangedRow)
{
    StartWith(1);
    if (HasFatalFailure())
        return;
    Start(IdEditMeta);
    EXPECT_EQ(Frames(), Join({{132, QByteArray(1, 0)}}, TableReads({2})));
    EXPECT_EQ(Shown(Step(), IdMaterialName), "316");
    EXPECT_EQ(Shown(Step(), IdTubeTableLabel), "Temperature compensation table for torque tube material: ");
    CEditListCtrl* table = List(IdLowerTable);
    ASSERT_EQ(table->rowCount(), 10);
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), "Coeff");
    Type(table, 1, 2, "1.05");
    loop.log().clear();
    Next();
    ASSERT_TRUE(Finished());
    EXPECT_EQ(Frames(), (Asked{{143, QByteArray::fromHex("0201" "41200000" "3f866666")}}));
    EXPECT_EQ(Shown(Step(), IdFinishedNote), kFinished);
}

// The setup wizard without compensation: each fluid becomes a one-entry table at 0.0 °C, and the
// wizard goes on to its finish step.
struct FluidCase {
    const char* name;
    std::uint8_t application;
    Asked reads;
    bool upperShown;
    Asked writes; // the lower fluid's SG typed as 0.95, the upper one's as 0.75
};

void PrintTo(const FluidCase& c, std::ostream* out)
{
    *out << c.name;
}

class FluidSgTest : public TableStepsTest, public ::testing::WithParamInterface<FluidCase> {};

TEST_P(FluidSgTest, WritesEachFluidAsAOneEntryTableAndGoesOnToTheFinishStep)
{
    StartWith(GetParam().application);
    if (HasFatalFailure())
        return;
    AnswerCompensation(1);
    ASSERT_EQ(Step()->GetTemplateId(), 6110u) << "No: the fluids' SG without compensation";
    EXPECT_EQ(Frames(), GetParam().reads);
    auto* lower = Step()->GetDlgItemAs<QLineEdit>(IdLowerSg);
    auto* upper = Step()->GetDlgItemAs<QLineEdit>(IdUpperSg);
    EXPECT_EQ(lower->text(), "1.000000") << "the lower fluid's entry 0 as the device holds it";
    EXPECT_EQ(!upper->isHidden(), GetParam().upperShown);

    // An edit left holding no number shows its last number again; Next refuses one still typed.
    lower->setText(QStringLiteral("heavy"));
    emit lower->editingFinished();
    EXPECT_EQ(lower->text(), "1.000000");
    lower->setText(QStringLiteral("0,95"));
    loop.log().clear();
    page->GetDlgItemAs<QAbstractButton>(IdNext)->click();
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_EQ(prompts.Boxes()[0].text, "The entry is not a number.");
    EXPECT_EQ(Step()->GetTemplateId(), 6110u);
    EXPECT_TRUE(Frames().empty());

    lower->setText(QStringLiteral("0.95"));
    upper->setText(QStringLiteral("0.75"));
    page->GetDlgItemAs<QAbstractButton>(IdNext)->click();
    ASSERT_TRUE(PumpUntil([&] { return Finished() && !VrLock::IsLocked(); }));
    EXPECT_EQ(Frames(), GetParam().writes);
    EXPECT_EQ(Step()->GetTemplateId(), 6082u) << "the finish step";
    EXPECT_EQ(Shown(Step(), IdFinishedNote), kFinished);
    EXPECT_EQ(prompts.Boxes().size(), 1u);
}

const Asked kLowerOneEntry = {{143, QByteArray::fromHex("0100" "00000000" "3f733333")},
                              {143, QByteArray::fromHex("0101" "00000000" "00000000")}};
const Asked kUpperOneEntry = {{143, QByteArray::fromHex("0000" "00000000" "3f400000")},
                              {143, QByteArray::fromHex("0001" "00000000" "00000000")}};

INSTANTIATE_TEST_SUITE_P(
    Applications, FluidSgTest,
    ::testing::Values(FluidCase{"Level", 0, {{142, QByteArray::fromHex("0100")}}, false, kLowerOneEntry},
                      FluidCase{"Interface", 1, {{142, QByteArray::fromHex("0100")}, {142, QByteArray::fromHex("0000")}},
                                true, Join(kLowerOneEntry, kUpperOneEntry)}),
    [](const ::testing::TestParamInfo<FluidCase>& info) { return std::string(info.param.name); });

// With compensation: the SG tables, then the tube's material, written only when another is chosen,
// and the tube's table under the material the device now holds.
TEST_F(TableStepsTest, TheMaterialIsWrittenOnlyWhenChangedAndTheTubesTableShowsItsName)
{
    StartWith(0);
    if (HasFatalFailure())
        return;
    AnswerCompensation(0);
    Next(); // the tables' note
    ASSERT_EQ(Step()->GetTemplateId(), 6079u);
    loop.log().clear();
    Next();
    ASSERT_EQ(Step()->GetTemplateId(), 6080u);
    EXPECT_EQ(Frames(), (Asked{{132, QByteArray(1, 0)}})) << "no table row changed: nothing written";
    auto* material = Step()->GetDlgItemAs<QComboBox>(IdMaterial);
    EXPECT_EQ(material->currentText(), "316");
    EXPECT_EQ(material->count(), 14);

    // Another material is written; the next step then reads it back.
    material->setCurrentIndex(material->findText(QStringLiteral("304")));
    loop.log().clear();
    Next();
    ASSERT_EQ(Step()->GetTemplateId(), 6081u);
    EXPECT_EQ(Frames(), Join({{133, QByteArray::fromHex("0001")}, {132, QByteArray(1, 0)}}, TableReads({2})));
    EXPECT_EQ(Shown(Step(), IdMaterialName), "304");
    loop.log().clear();
    Next();
    EXPECT_TRUE(Finished());
    EXPECT_TRUE(Frames().empty());
    EXPECT_TRUE(prompts.Boxes().empty());
}

TEST_F(TableStepsTest, CancelWhileTheTablesAreReadReturnsAtOnce)
{
    StartWith(1);
    if (HasFatalFailure())
        return;
    loop.addFault({hartsim::FaultKind::Slow, 0, 142, 300});
    page->GetDlgItemAs<QAbstractButton>(IdEditSg)->click();
    ASSERT_TRUE(PumpUntil([&] { return Sent(142); }));
    {
        testsupport::HangGuard guard("cancel while the tables are read", std::chrono::seconds(20));
        page->GetDlgItemAs<QAbstractButton>(IdCancel)->click();
    }
    EXPECT_EQ(Step(), nullptr);
    EXPECT_FALSE(page->GetDlgItem(IdEditSg)->isHidden());
    ASSERT_TRUE(PumpUntil([&] { return !VrLock::IsLocked(); }));
    EXPECT_TRUE(prompts.Boxes().empty());
}

} // namespace
