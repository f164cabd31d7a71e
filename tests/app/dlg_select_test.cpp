// The meter-type chooser of File > Open: its texts, its list in order with the first entry
// chosen, the type code each entry gives (0 when nothing is chosen), and Cancel.

#include "AppFixture.h"

#include "app/DlgSelect.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>

namespace {

// Drives the meter-type dialog through its own controls and reads the outcome from TypeCode and
// result. The code stays 0 until OK is pressed, even though the list opens with its first entry
// selected, so callers can take 0 as no choice. Button clicks are followed by processEvents so
// that queued work is done before the result is read.
class DlgSelectTest : public ProgramFolderTest {};

TEST_F(DlgSelectTest, ShowsItsTextsAndTheMeterTypesWithTheFirstChosen)
{
    CDlgSelect dlg;
    ASSERT_TRUE(dlg.Create(CDlgSelect::IDD, nullptr));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Talvik"));
    EXPECT_EQ(dlg.GetDlgItemText(CDlgSelect::kIdOk), QStringLiteral("OK"));
    EXPECT_EQ(dlg.GetDlgItemText(CDlgSelect::kIdCancel), QStringLiteral("Cancel"));
    EXPECT_EQ(dlg.GetDlgItemText(CDlgSelect::kIdLabel), QStringLiteral("Select data type:"));
    auto* combo = dlg.GetDlgItemAs<QComboBox>(CDlgSelect::kIdType);
    ASSERT_NE(combo, nullptr);
    QStringList names;
    for (int i = 0; i < combo->count(); ++i)
        names << combo->itemText(i);
    EXPECT_EQ(names, (QStringList{"GD480", "GD480-SP", "RX4471", "RX4481"}));
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(dlg.TypeCode(), 0);
}

TEST_F(DlgSelectTest, OkGivesTheTypeCodeOfTheChoice)
{
    // The index -1 clears the combo box: OK still closes the dialog with IDOK, but the code is 0,
    // so IDOK alone does not prove that a type was chosen.
    const std::pair<int, WORD> cases[] = {{0, 57523}, {1, 57551}, {2, 58081}, {3, 58082}, {-1, 0}};
    for (const auto& [index, code] : cases) {
        SCOPED_TRACE(index);
        // A new dialog for each case keeps the code of one choice from showing up in the next.
        CDlgSelect dlg;
        ASSERT_TRUE(dlg.Create(CDlgSelect::IDD, nullptr));
        dlg.GetDlgItemAs<QComboBox>(CDlgSelect::kIdType)->setCurrentIndex(index);
        dlg.GetDlgItemAs<QAbstractButton>(CDlgSelect::kIdOk)->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(dlg.TypeCode(), code);
        EXPECT_EQ(dlg.result(), IDOK);
    }
}

TEST_F(DlgSelectTest, CancelChoosesNothing)
{
    CDlgSelect dlg;
    ASSERT_TRUE(dlg.Create(CDlgSelect::IDD, nullptr));
    // Entry 2 would give 58081 with OK, so the 0 below comes from cancelling and not from an empty
    // list.
    dlg.GetDlgItemAs<QComboBox>(CDlgSelect::kIdType)->setCurrentIndex(2);
    auto* cancel = dlg.GetDlgItemAs<QAbstractButton>(CDlgSelect::kIdCancel);
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.result(), IDCANCEL);
    EXPECT_EQ(dlg.TypeCode(), 0) << "a cancelled choice gives no type, whatever the list shows";
}

} // namespace
