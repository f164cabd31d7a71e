// A compensation table in the in-place edit list as the user works it: a press selects a cell, a
// second press on it opens its editor, Enter hands the text over; the cell then shows the number in
// its column's format and the row is marked only when the number moved. Escape keeps the cell and
// its mark, a text that is not a number is refused, the entry numbers are not edited, and filling
// the list again replaces its rows.

#include "setup/CompensationList.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace levelwiz;

SgTable Table(float sg)
{
    SgTable t{};
    for (int e = 0; e < kSgEntries; ++e)
        t[static_cast<std::size_t>(e)] = {10.0f * static_cast<float>(e), sg};
    return t;
}

class CompensationListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        table.Fill(Table(0.8f));
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }
    void Press(int row, int column)
    {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(row, column)).center());
    }
    // The open editor: one closed before stays hidden until it is deleted.
    QLineEdit* Editor() const
    {
        QLineEdit* open = nullptr;
        for (QLineEdit* e : list.viewport()->findChildren<QLineEdit*>())
            open = e->isHidden() ? open : e;
        return open;
    }
    // Enter hands the text over through the event queue: wait until the edit has ended.
    void Enter(const char* text)
    {
        ASSERT_NE(Editor(), nullptr);
        Editor()->setText(QString::fromLatin1(text));
        QTest::keyClick(Editor(), Qt::Key_Return);
        for (int i = 0; i < 1000 && list.Editing(); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_FALSE(list.Editing());
    }
    QString Cell(int row, int column) const { return list.item(row, column)->text(); }
    std::vector<bool> Marks() const
    {
        std::vector<bool> out;
        for (const TableRow& r : table.Rows())
            out.push_back(r.changed);
        return out;
    }

    CEditListCtrl list;
    int refused = 0;
    CompensationList table{list, QStringLiteral("SGU"), [this] { ++refused; }};
};

TEST_F(CompensationListTest, APressSelectsASecondEditsAndOnlyAMovedNumberMarksTheRow)
{
    EXPECT_EQ(list.horizontalHeaderItem(2)->text(), "SGU");
    EXPECT_EQ(Cell(3, 0), "3");
    EXPECT_EQ(Cell(3, 1), "30.0");
    EXPECT_EQ(Cell(3, 2), "0.800");
    Press(2, 1);
    EXPECT_TRUE(list.Armed());
    EXPECT_FALSE(list.Editing());
    EXPECT_EQ(list.currentRow(), 2);
    Press(3, 1); // another cell: the selection moves, nothing opens
    EXPECT_FALSE(list.Editing());
    EXPECT_EQ(list.EditRow(), 3);
    Press(3, 1);
    ASSERT_TRUE(list.Editing());
    Enter("30.04");
    EXPECT_EQ(Cell(3, 1), "30.0");
    Press(4, 2);
    Press(4, 2);
    Enter("0.80001");
    EXPECT_EQ(Cell(4, 2), "0.800");
    Press(5, 2);
    Press(5, 2);
    Enter("0.8");
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false, true, false, false, false, false, false, false}));
    EXPECT_EQ(table.ChangedRows(), 1);
    EXPECT_EQ(refused, 0);
}

TEST_F(CompensationListTest, EscapeKeepsTheCellAndItsMark)
{
    Press(1, 2);
    Press(1, 2);
    Enter("0.9");
    Press(1, 2);
    ASSERT_TRUE(list.Editing());
    Editor()->setText(QStringLiteral("0.1"));
    QTest::keyClick(Editor(), Qt::Key_Escape);
    EXPECT_FALSE(list.Editing());
    EXPECT_EQ(Cell(1, 2), "0.900");
    EXPECT_TRUE(table.Rows()[1].changed);
    EXPECT_EQ(refused, 0);
}

TEST_F(CompensationListTest, ATextThatIsNoNumberIsRefusedAndTheEntryNumberIsNotEdited)
{
    Press(6, 2);
    for (const char* text : {"abc", "", "0,5"}) {
        Press(6, 2); // a refused entry leaves the cell selected: one press opens it again
        ASSERT_TRUE(list.Editing()) << text;
        Enter(text);
    }
    EXPECT_EQ(refused, 3);
    EXPECT_EQ(Cell(6, 2), "0.800");
    EXPECT_EQ(table.ChangedRows(), 0);
    Press(6, 0);
    Press(6, 0);
    EXPECT_FALSE(list.Editing());
    EXPECT_EQ(Cell(6, 0), "6");
}

TEST_F(CompensationListTest, FillingAgainReplacesTheRowsAndTheirMarks)
{
    Press(0, 2);
    Press(0, 2);
    Enter("0.5");
    ASSERT_EQ(table.ChangedRows(), 1);
    table.Fill(Table(1.0f));
    EXPECT_EQ(list.rowCount(), kSgEntries);
    EXPECT_EQ(Cell(0, 2), "1.000");
    EXPECT_EQ(table.ChangedRows(), 0);
    table.Clear();
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_TRUE(table.Rows().empty());
}

} // namespace
