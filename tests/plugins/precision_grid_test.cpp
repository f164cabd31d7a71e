// The precision test's grid as the user works it with the mouse and keys: a first press on a cell
// of the editable column arms it, a second opens the editor; Enter hands the typed text to the
// owner, Escape ends the edit with no text; a press on another column selects nothing.

#include "base/EditListCtrl.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

struct Ended {
    int row;
    int column;
    std::optional<QString> text;
};

class Owner final : public CEditListCtrl::Owner {
public:
    int EditableColumn() const override { return column; }
    void SetPreEditText(const QString& text) override { preEdit = text; }
    bool EndEdit(int row, int col, const std::optional<QString>& text) override
    {
        ended.push_back({row, col, text});
        return accept;
    }
    int column = 0;
    bool accept = true;
    QString preEdit = QStringLiteral("unset");
    std::vector<Ended> ended;
};

class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.setColumnCount(6);
        grid.setRowCount(5);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 6; ++c) {
                auto* item = new QTableWidgetItem(QString::number(r * 25) + QStringLiteral(".000"));
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
                grid.setItem(r, c, item);
            }
        grid.SetOwner(&owner);
        grid.resize(600, 300);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    void Press(int row, int column)
    {
        const QRect cell = grid.visualRect(grid.model()->index(row, column));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    }
    QLineEdit* Editor() const { return grid.viewport()->findChild<QLineEdit*>(); }
    // Enter hands the text over through the event queue: wait until the owner has it.
    void Enter(QLineEdit* editor)
    {
        const std::size_t before = owner.ended.size();
        QTest::keyClick(editor, Qt::Key_Return);
        for (int i = 0; i < 1000 && owner.ended.size() == before; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    Owner owner;
    CEditListCtrl grid;
};

TEST_F(GridTest, TwoPressesOnOneCellOpenItsEditorAndEnterHandsOverTheText)
{
    Press(3, 0);
    EXPECT_TRUE(grid.Armed());
    EXPECT_FALSE(grid.Editing());
    EXPECT_EQ(owner.preEdit, "");
    EXPECT_EQ(grid.currentRow(), 3);
    Press(3, 0);
    ASSERT_TRUE(grid.Editing());
    EXPECT_EQ(owner.preEdit, "75.000");
    QLineEdit* editor = Editor();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("60"));
    Enter(editor);
    ASSERT_EQ(owner.ended.size(), 1u);
    EXPECT_EQ(owner.ended[0].row, 3);
    EXPECT_EQ(owner.ended[0].column, 0);
    EXPECT_EQ(owner.ended[0].text, QStringLiteral("60"));
    EXPECT_FALSE(grid.Editing());
    // The grid never writes the typed text itself: the owner decides what the cell shows.
    EXPECT_EQ(grid.item(3, 0)->text(), "75.000");
}

TEST_F(GridTest, PressesOnTwoCellsOnlyMoveTheArmedCell)
{
    Press(1, 0);
    Press(2, 0);
    EXPECT_FALSE(grid.Editing());
    EXPECT_EQ(grid.EditRow(), 2);
    Press(2, 0);
    EXPECT_TRUE(grid.Editing());
}

TEST_F(GridTest, EscapeEndsTheEditWithoutText)
{
    Press(2, 0);
    Press(2, 0);
    QLineEdit* editor = Editor();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("55"));
    QTest::keyClick(editor, Qt::Key_Escape);
    ASSERT_EQ(owner.ended.size(), 1u);
    EXPECT_FALSE(owner.ended[0].text.has_value());
    EXPECT_EQ(grid.item(2, 0)->text(), "50.000");
}

TEST_F(GridTest, OnlyTheEditableColumnOfTheModeAnswersPresses)
{
    grid.setCurrentCell(-1, -1);
    Press(2, 3);
    Press(2, 3);
    EXPECT_FALSE(grid.Armed());
    EXPECT_FALSE(grid.Editing());
    EXPECT_EQ(grid.currentRow(), -1); // the row is not selected
    Press(2, 0);
    Press(2, 0); // column 0 is not the pressure mode's
    owner.column = 1;
    Press(4, 0);
    EXPECT_FALSE(grid.Editing());
    Press(4, 1);
    Press(4, 1);
    EXPECT_TRUE(grid.Editing());
    EXPECT_EQ(grid.EditColumn(), 1);
}

TEST_F(GridTest, ARefusedEntryKeepsTheCellArmed)
{
    owner.accept = false;
    Press(1, 0);
    Press(1, 0);
    ASSERT_NE(Editor(), nullptr);
    Editor()->setText(QStringLiteral("-5"));
    Enter(Editor());
    ASSERT_EQ(owner.ended.size(), 1u);
    EXPECT_TRUE(grid.Armed());
    EXPECT_EQ(grid.EditRow(), 1);
    // The next press on it opens the editor again at once.
    Press(1, 0);
    EXPECT_TRUE(grid.Editing());
}

} // namespace
