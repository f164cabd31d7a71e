/*
 * Pastes tab-separated clipboard text into a three-column list on a test dialog and checks which
 * rows are taken, where they go and which message boxes appear. PastePage counts the paste
 * messages it receives and hands them to CopyDataToList, while the Paste helper calls that method
 * directly and so tests the row rules without keys or messages. KeyPage adds the way from Ctrl+V
 * in a control to the posted message. A PromptRecorder collects the boxes so that their texts can
 * be compared. Dialog template and texts are registered by static objects, before the first page
 * is created.
 */
#include "base/ExcelPasteDlg.h"

#include "PromptRecorder.h"
#include "platform/DialogTemplate.h"
#include "platform/ResourceStrings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace {

constexpr UINT kTemplate = 59137;
constexpr int kPointList = 1037;
constexpr int kCountEdit = 1004;

// The page's message boxes take their text and caption from these ids; the cases below compare box
// texts with the strings given here.
const platform::StringTableRegistrar kLinerTexts("excel_paste_test", {
    {6666, u"Points must less than 16"},
    {6667, u"Input Error"},
});

// Builds the dialog that Create makes for kTemplate. The ids set here are what GetDlgItem and
// List() search by, and the dialog owns both widgets as their Qt parent.
const platform::DialogTemplateRegistrar kTemplateRegistrar({kTemplate, "ExcelPasteTest",
    [](QWidget* dialog) {
        auto* layout = new QVBoxLayout(dialog);
        auto* list = new QTableWidget(0, 3, dialog);
        platform::SetControlId(list, kPointList);
        layout->addWidget(list);
        auto* edit = new QLineEdit(dialog);
        platform::SetControlId(edit, kCountEdit);
        layout->addWidget(edit);
    }});

class PastePage : public CExcelPasteDlg {
public:
    PastePage() : CExcelPasteDlg(kTemplate, nullptr) {}
    // Dereferences the looked-up control without a check, so it may be used only after Create has
    // built the dialog.
    QTableWidget& List() { return *GetDlgItemAs<QTableWidget>(kPointList); }
    int pastes = 0;

protected:
    // Stands in for a real page's reaction to the message. The counter rises here alone, so direct
    // calls of CopyDataToList do not disturb it.
    LRESULT OnMsgExcelPaste(WPARAM, LPARAM) override
    {
        ++pastes;
        CopyDataToList(List());
        return 0;
    }
};

using Row = std::vector<QString>;

class ExcelPaste : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(page.Create(kTemplate, nullptr)); }

    // Reads the list back as text, with the running number in the first column. A cell that was
    // never given an item shows up as "?", so a half-filled row fails a comparison instead of
    // dereferencing null.
    std::vector<Row> Rows()
    {
        std::vector<Row> rows;
        QTableWidget& list = page.List();
        for (int r = 0; r < list.rowCount(); ++r) {
            Row row;
            for (int c = 0; c < 3; ++c)
                row.push_back(list.item(r, c) ? list.item(r, c)->text() : QStringLiteral("?"));
            rows.push_back(row);
        }
        return rows;
    }
    void Paste(const QString& text)
    {
        QApplication::clipboard()->setText(text);
        page.CopyDataToList(page.List());
    }
    std::vector<QString> BoxTexts() const
    {
        std::vector<QString> texts;
        for (const auto& box : prompts.Boxes())
            texts.push_back(box.text);
        return texts;
    }

    // Declared before page, so it is recording before the page exists and is destroyed after it.
    testsupport::PromptRecorder prompts;
    PastePage page;
};

Row R(const char* n, const char* a, const char* b)
{
    return {QString::fromLatin1(n), QString::fromLatin1(a), QString::fromLatin1(b)};
}

// The line break after the second row must not produce a third, empty one.
TEST_F(ExcelPaste, TwoRowsIntoAnEmptyList)
{
    Paste(QStringLiteral("1\t2\r\n3\t4\r\n"));
    EXPECT_EQ(Rows(), (std::vector<Row>{R("1", "1", "2"), R("2", "3", "4")}));
    EXPECT_TRUE(prompts.Boxes().empty());
}

TEST_F(ExcelPaste, RowsEndedByLineFeedAloneArePastedToo)
{
    Paste(QStringLiteral("1\t2\n3\t4\n"));
    EXPECT_EQ(Rows(), (std::vector<Row>{R("1", "1", "2"), R("2", "3", "4")}));
}

TEST_F(ExcelPaste, OrderedInsertRules)
{
    struct Case {
        const char* name;
        const char* before;   // pasted first
        const char* paste;    // pasted then
        std::vector<Row> rows;
        std::vector<QString> boxes;
    };
    // Both columns have to stay in ascending order. (3, 6) fits neither before (5, 5), since 6 >
    // 5, nor after it, since 3 < 5, so it is refused with a box. Comparison is by number, so 3.0
    // equals 3, but the cell keeps the text as pasted. Rows whose second cell is missing or empty
    // are skipped silently; a cell that is not wholly a number brings up a box.
    const Case cases[] = {
        {"between two rows", "1\t1\r\n5\t5\r\n", "3\t3\r\n",
         {R("1", "1", "1"), R("2", "3", "3"), R("3", "5", "5")}, {}},
        {"before the first row", "5\t5\r\n", "1\t2\r\n", {R("1", "1", "2"), R("2", "5", "5")}, {}},
        {"after the last row", "1\t1\r\n", "2\t3\r\n", {R("1", "1", "1"), R("2", "2", "3")}, {}},
        {"equal row goes before its equal", "1\t2\r\n3\t4\r\n", "3.0\t4.0\r\n",
         {R("1", "1", "2"), R("2", "3.0", "4.0"), R("3", "3", "4")}, {}},
        {"first greater, second smaller than the last", "1\t2\r\n3\t4\r\n", "5\t1\r\n",
         {R("1", "1", "2"), R("2", "3", "4")}, {QStringLiteral("Input Error")}},
        {"crossing rows in the middle", "1\t1\r\n5\t5\r\n", "3\t6\r\n",
         {R("1", "1", "1"), R("2", "5", "5")}, {QStringLiteral("Input Error")}},
        {"single cell ignored", "1\t1\r\n", "7\r\n", {R("1", "1", "1")}, {}},
        {"empty second cell ignored", "1\t1\r\n", "7\t\r\n", {R("1", "1", "1")}, {}},
        {"further cells ignored", "", "1\t2\t9\r\n", {R("1", "1", "2")}, {}},
        {"header row refused, numbers kept", "", "Target\tMeasured\r\n1\t2\r\n",
         {R("1", "1", "2")}, {QStringLiteral("Input Error")}},
        {"partly numeric cell refused", "1\t1\r\n", "2x\t3\r\n", {R("1", "1", "1")},
         {QStringLiteral("Input Error")}},
        {"blanks around a number are fine", "", " 1.5 \t2e1\r\n", {R("1", " 1.5 ", "2e1")}, {}},
        {"a bad row does not stop the next", "", "1\t1\r\n0\t5\r\n2\t2\r\n",
         {R("1", "1", "1"), R("2", "2", "2")}, {QStringLiteral("Input Error")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page.List().setRowCount(0);
        // A recorder for each case, so that boxes from earlier cases do not count. It covers both
        // pastes, which is why the first one has to be free of refused rows.
        testsupport::PromptRecorder local;
        Paste(QString::fromLatin1(c.before));
        Paste(QString::fromLatin1(c.paste));
        EXPECT_EQ(Rows(), c.rows);
        std::vector<QString> texts;
        for (const auto& box : local.Boxes())
            texts.push_back(box.text);
        EXPECT_EQ(texts, c.boxes);
    }
}

TEST_F(ExcelPaste, SeventeenthPointIsRefused)
{
    QString sixteen;
    // arg replaces both %1 markers with i, so the rows run from (1, 1) to (16, 16) and are in
    // order from the start.
    for (int i = 1; i <= 16; ++i)
        sixteen += QStringLiteral("%1\t%1\r\n").arg(i);
    Paste(sixteen);
    ASSERT_EQ(page.List().rowCount(), 16);
    EXPECT_EQ(Rows().back(), R("16", "16", "16"));
    EXPECT_TRUE(prompts.Boxes().empty());

    // Each refused row brings up its own box. (0, 0) would sort to the front, so the limit is
    // applied no matter where the row would go.
    Paste(QStringLiteral("17\t17\r\n0\t0\r\n"));
    EXPECT_EQ(page.List().rowCount(), 16);
    EXPECT_EQ(BoxTexts(), (std::vector<QString>{QStringLiteral("Points must less than 16"),
                                                QStringLiteral("Points must less than 16")}));
    EXPECT_EQ(prompts.Boxes().front().owner, page.GetSafeHwnd());
}

TEST_F(ExcelPaste, RowsAreRenumberedAfterEveryInsert)
{
    page.List().setRowCount(0);
    Paste(QStringLiteral("5\t5\r\n"));
    // Plants a wrong running number. Inserting (1, 1) in front must rewrite it to 2, so numbers
    // come from the position and are not merely counted up.
    page.List().item(0, 0)->setText(QStringLiteral("9"));
    Paste(QStringLiteral("1\t1\r\n"));
    EXPECT_EQ(Rows(), (std::vector<Row>{R("1", "1", "1"), R("2", "5", "5")}));
}

TEST_F(ExcelPaste, NothingUsableOnTheClipboardPastesNothing)
{
    QApplication::clipboard()->clear();
    page.CopyDataToList(page.List());
    auto* image = new QMimeData;
    image->setImageData(QImage(4, 4, QImage::Format_RGB32));
    // The clipboard takes ownership of the QMimeData, so it must not be deleted here.
    QApplication::clipboard()->setMimeData(image);
    page.CopyDataToList(page.List());
    QString text = QStringLiteral("unchanged");
    // On failure the output string must be left as it was; the caller's earlier text stays valid.
    EXPECT_FALSE(page.GetClipboardContent(text, CExcelPasteDlg::CfUnicodeText));
    EXPECT_EQ(text, QStringLiteral("unchanged"));
    Paste(QString());
    EXPECT_EQ(page.List().rowCount(), 0);
    EXPECT_TRUE(prompts.Boxes().empty());

    QApplication::clipboard()->setText(QStringLiteral("1\t2"));
    EXPECT_FALSE(page.GetClipboardContent(text, 2)); // a bitmap was asked for
    EXPECT_TRUE(page.GetClipboardContent(text, CExcelPasteDlg::CfUnicodeText));
    EXPECT_EQ(text, QStringLiteral("1\t2"));
}

// The pieces are appended to what the list already holds. Empty pieces at the start or between two
// separators are kept, but a separator at the very end adds none, and an empty text yields
// nothing.
TEST(ExcelPasteSplit, PiecesBetweenSeparators)
{
    const std::pair<QString, QStringList> cases[] = {
        {QString(), {}},
        {QStringLiteral("a"), {QStringLiteral("a")}},
        {QStringLiteral("a\r\n"), {QStringLiteral("a")}},
        {QStringLiteral("a\r\n\r\nb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("\r\nb"), {QString(), QStringLiteral("b")}},
    };
    for (const auto& [text, pieces] : cases) {
        QStringList out{QStringLiteral("kept")};
        CExcelPasteDlg::SplitString(text, QStringLiteral("\r\n"), out);
        EXPECT_EQ(out, QStringList{QStringLiteral("kept")} + pieces) << text.toStdString();
    }
    QStringList out;
    // The separator is read as a regular expression: both "1" and "22" match [0-9]+ and split the
    // text once each. Characters with a special meaning must therefore be escaped by the caller.
    CExcelPasteDlg::SplitString(QStringLiteral("a1b22c"), QStringLiteral("[0-9]+"), out);
    EXPECT_EQ(out, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

class KeyPage : public ExcelPaste {
protected:
    void Key(QWidget* target, Qt::KeyboardModifiers mods, bool autoRepeat = false)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, mods, QString(), autoRepeat);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, mods, QString(), autoRepeat);
        QApplication::sendEvent(target, &release);
        // The page posts its paste message instead of handling it at once, so the counter moves
        // only after the queue has run.
        QApplication::processEvents();
    }
};

TEST_F(KeyPage, CtrlVPostsThePasteMessageOncePerPress)
{
    QApplication::clipboard()->setText(QStringLiteral("1\t2\r\n"));
    QWidget* edit = page.GetDlgItem(kCountEdit);
    ASSERT_NE(edit, nullptr);

    Key(edit, Qt::ControlModifier); // the edit takes Ctrl+V itself, and the page still sees it
    EXPECT_EQ(page.pastes, 1);
    EXPECT_EQ(Rows(), (std::vector<Row>{R("1", "1", "2")}));

    Key(&page.List(), Qt::ControlModifier); // ignored by the list, handed on to the page
    EXPECT_EQ(page.pastes, 2);
    Key(&page, Qt::ControlModifier);
    EXPECT_EQ(page.pastes, 3);

    // None of these may count: a plain V, Shift+V, and the repeat of a key held down. The counter
    // stays at 3.
    Key(edit, Qt::NoModifier);
    Key(&page, Qt::ShiftModifier);
    Key(edit, Qt::ControlModifier, /*autoRepeat=*/true);
    EXPECT_EQ(page.pastes, 3);
}

// The line edit has no parent and so does not belong to the page, which must ignore the shortcut
// even though it reacts to one in its own controls.
TEST_F(KeyPage, KeysOutsideThePageAreNotItsBusiness)
{
    QLineEdit elsewhere;
    Key(&elsewhere, Qt::ControlModifier);
    EXPECT_EQ(page.pastes, 0);
}

TEST_F(KeyPage, PasteMessageGoesToTheHook)
{
    QApplication::clipboard()->setText(QStringLiteral("4\t5"));
    // SendMessage returns the hook's own result, so the hook has already run when it comes back
    // and no events need processing.
    EXPECT_EQ(page.SendMessage(CExcelPasteDlg::MsgExcelPaste, 0, 0), 0);
    EXPECT_EQ(page.pastes, 1);
    EXPECT_EQ(Rows(), (std::vector<Row>{R("1", "4", "5")}));
    EXPECT_EQ(CExcelPasteDlg::MsgExcelPaste, 1138u);
}

} // namespace
