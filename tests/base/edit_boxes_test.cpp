/*
 * Checks four edit-box filters, each attached to a QLineEdit, by sending them key events and
 * pastes and comparing the resulting text. Attached pairs one edit with one filter, and most cases
 * loop over the Box values so that the same input meets each filter. Those values also index the
 * expectation tables, so enum, factory and tables have to keep the same order. Characters arrive
 * either as key events through Press or by direct OnChar and OnPaste calls, which skip the key
 * handling of QLineEdit.
 */
#include "base/EditCharCheck.h"
#include "base/EditFloatNumCheck.h"
#include "base/EditIsPrintfCharCheck.h"
#include "base/EditNumOrCharCheck.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

#include <memory>

namespace {

// sendEvent delivers at once and to the given widget, so neither focus nor an event loop is
// needed. Key and text are separate inputs: a shortcut is sent with a key and no text, a typed
// character with both.
void Press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
           const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

// Types one character as a keyboard would: the key code of a plain letter or digit with its text.
void TypeChar(QWidget* w, QChar c)
{
    // Qt key codes for letters are those of the capitals, so 'a' is sent as 0x41 with the text
    // "a". Punctuation and characters from 0x80 up get Key_unknown, which leaves the text as the
    // sole clue to what was typed.
    const int key = c.isLetterOrNumber() && c.unicode() < 0x80 ? int(c.toUpper().unicode())
                                                                : int(Qt::Key_unknown);
    Press(w, key, Qt::NoModifier, QString(c));
}

void TypeText(QWidget* w, const QString& text)
{
    for (QChar c : text)
        TypeChar(w, c);
}

// The values index CharRow::taken and the expected array of the paste case, and kBoxes is their
// size. A new box goes before kBoxes and needs a column in both tables and a branch in MakeBox.
enum Box { Char, Float, Printf, NumOrChar, kBoxes };

// Gives null for kBoxes or another stray value, and Attached would then dereference null; callers
// pass real boxes.
std::unique_ptr<CFilteredEdit> MakeBox(Box box)
{
    switch (box) {
    case Char: return std::make_unique<CEditCharCheck>();
    case Float: return std::make_unique<CEditFloatNumCheck>();
    case Printf: return std::make_unique<CEditIsPrintfCharCheck>();
    case NumOrChar: return std::make_unique<CEditNumOrCharCheck>();
    default: return nullptr;
    }
}

struct Attached {
    explicit Attached(Box box) : filter(MakeBox(box))
    {
        edit.resize(200, 30);
        EXPECT_TRUE(filter->SubclassWindow(&edit));
    }
    // Declared before filter, so it is built first and destroyed last; the filter is never left
    // attached to a dead edit.
    QLineEdit edit;
    std::unique_ptr<CFilteredEdit> filter;
};

struct CharRow {
    char16_t c;
    bool taken[kBoxes]; // CEditCharCheck, CEditFloatNumCheck, CEditIsPrintfCharCheck, CEditNumOrCharCheck
};

// What each box takes when the character is typed into it.
const CharRow kCharTable[] = {
    {u'a', {true, false, true, true}},
    {u'Z', {true, false, true, true}},
    {u'0', {false, true, true, true}},
    {u'9', {false, true, true, true}},
    {u'.', {false, true, true, false}},
    {u' ', {false, false, true, false}},
    {u'-', {false, false, true, false}},
    {u'+', {false, false, true, false}},
    {u'e', {true, false, true, true}},
    {u',', {false, false, true, false}},
    {u'_', {false, false, true, false}},
    {u'~', {false, false, true, false}},
    {u'@', {false, false, true, false}},
    {u'\u00E9', {false, false, false, false}}, // accented e
    {u'\u00B0', {false, false, false, false}}, // degree sign
    {u'\uFF21', {false, false, false, false}}, // full-width A
    {u'\u0416', {false, false, false, false}}, // Cyrillic letter
};

TEST(EditBoxes, TypedCharacterTable)
{
    for (const CharRow& row : kCharTable) {
        for (int box = 0; box < kBoxes; ++box) {
            Attached a{Box(box)};
            // The edit starts with "x" and the cursor behind it, so a refused character must leave
            // exactly "x", and an accepted one is seen to be added rather than to replace the
            // text.
            a.edit.setText(QStringLiteral("x"));
            TypeChar(&a.edit, QChar(row.c));
            const QString expected = row.taken[box] ? QStringLiteral("x") + QChar(row.c)
                                                    : QStringLiteral("x");
            EXPECT_EQ(a.edit.text(), expected)
                << "box " << box << " char U+" << std::hex << unsigned(row.c);
        }
    }
}

TEST(EditBoxes, ControlCodesOtherThanBackspaceAreDropped)
{
    // Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z type 3, 22, 24, 26: none passes.
    const int keys[] = {Qt::Key_C, Qt::Key_V, Qt::Key_X, Qt::Key_Z, Qt::Key_A};
    // With text on the clipboard, a Ctrl+V that got through would change the edit and be noticed.
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    for (int box = 0; box < kBoxes; ++box) {
        Attached a{Box(box)};
        a.edit.setText(QStringLiteral("ab"));
        a.edit.setCursorPosition(1);
        for (int key : keys)
            Press(&a.edit, key, Qt::ControlModifier);
        EXPECT_EQ(a.edit.text(), QStringLiteral("ab")) << "box " << box;
        // Catches Ctrl+A, which would leave the text alone but move the cursor from 1 to the end.
        EXPECT_EQ(a.edit.cursorPosition(), 1);
        // The same codes handed straight to the filter, without a key event. Code 8 is left out
        // because backspace is the one control code that has an effect.
        for (UINT code : {1u, 3u, 9u, 13u, 22u, 24u, 26u, 27u, 127u})
            a.filter->OnChar(code, 1, 0);
        EXPECT_EQ(a.edit.text(), QStringLiteral("ab")) << "box " << box;
    }
}

// Each character is judged by itself and never the text as a whole: "1.2.3" passes although it is
// no number, so code that reads the box must still check what it gets. From "-1e+2,5" the minus,
// e, plus and comma drop out, which leaves 125.
TEST(EditBoxes, TypingKeepsPerCharacterRulesOnly)
{
    Attached number(Float);
    TypeText(&number.edit, QStringLiteral("12.5"));
    EXPECT_EQ(number.edit.text(), QStringLiteral("12.5"));
    number.edit.clear();
    TypeText(&number.edit, QStringLiteral("1.2.3"));
    EXPECT_EQ(number.edit.text(), QStringLiteral("1.2.3"));
    number.edit.clear();
    TypeText(&number.edit, QStringLiteral("-1e+2,5"));
    EXPECT_EQ(number.edit.text(), QStringLiteral("125"));

    Attached mixed(NumOrChar);
    TypeText(&mixed.edit, QStringLiteral("A1b2. "));
    EXPECT_EQ(mixed.edit.text(), QStringLiteral("A1b2"));
}

// "abcd" loses d to backspace, two steps left put the cursor at 1, and Delete takes b, leaving
// "ac". The letters get into the Float box too, because setText does not pass through the filter.
TEST(EditBoxes, BackspaceDeleteAndArrowsWorkInEveryBox)
{
    for (int box = 0; box < kBoxes; ++box) {
        Attached a{Box(box)};
        a.edit.setText(QStringLiteral("abcd"));
        a.edit.setCursorPosition(4);
        Press(&a.edit, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        EXPECT_EQ(a.edit.text(), QStringLiteral("abc")) << "box " << box;
        Press(&a.edit, Qt::Key_Left);
        Press(&a.edit, Qt::Key_Left);
        EXPECT_EQ(a.edit.cursorPosition(), 1);
        // Delete carries the text 0x7f, which is dropped as a character (code 127 above), so the
        // deletion has to come from the key itself.
        Press(&a.edit, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
        EXPECT_EQ(a.edit.text(), QStringLiteral("ac")) << "box " << box;
        Press(&a.edit, Qt::Key_Home);
        EXPECT_EQ(a.edit.cursorPosition(), 0);
        a.edit.selectAll();
        Press(&a.edit, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        EXPECT_EQ(a.edit.text(), QString()) << "box " << box;
    }
}

// A paste is filtered character by character and not refused as a whole. A backspace inside the
// pasted text is dropped, unlike a typed one, which would delete. Pasting between the brackets
// shows that the text lands at the cursor and that the cursor ends behind it, for example at 1 + 2
// = 3 in the Char box.
TEST(EditBoxes, PasteKeepsToTheBoxSet)
{
    const QString pasted = QStringLiteral("A1.-b \u00E9~\t\b");
    const QString expected[kBoxes] = {QStringLiteral("Ab"), QStringLiteral("1."),
                                      QStringLiteral("A1.-b ~"), QStringLiteral("A1b")};
    for (int box = 0; box < kBoxes; ++box) {
        QApplication::clipboard()->setText(pasted);
        Attached a{Box(box)};
        a.edit.setText(QStringLiteral("[]"));
        a.edit.setCursorPosition(1);
        Press(&a.edit, Qt::Key_Insert, Qt::ShiftModifier); // the paste request
        EXPECT_EQ(a.edit.text(), QStringLiteral("[") + expected[box] + QStringLiteral("]"))
            << "box " << box;
        EXPECT_EQ(a.edit.cursorPosition(), 1 + expected[box].size()) << "box " << box;
    }
}

TEST(EditBoxes, PasteOfNothingAcceptableKeepsTheSelection)
{
    QApplication::clipboard()->setText(QStringLiteral("-+,"));
    Attached a(Float);
    a.edit.setText(QStringLiteral("12"));
    a.edit.selectAll();
    // The filtered text is empty here. Inserting it would still delete the selected "12", so the
    // filter has to stop before it inserts.
    EXPECT_EQ(a.filter->OnPaste(0, 0), 0);
    EXPECT_EQ(a.edit.text(), QStringLiteral("12"));
    EXPECT_EQ(a.edit.selectedText(), QStringLiteral("12"));

    QApplication::clipboard()->setText(QStringLiteral("3.5x"));
    // The selection from above is still in place, so "3.5" replaces "12"; the x is filtered out.
    a.filter->OnPaste(0, 0);
    EXPECT_EQ(a.edit.text(), QStringLiteral("3.5"));
}

TEST(EditBoxes, AttachesOnceAndOnlyToEditControls)
{
    CEditCharCheck box;
    EXPECT_FALSE(box.SubclassWindow(nullptr));
    EXPECT_FALSE(box.SubclassDlgItem(1000, nullptr));
    QLineEdit first;
    QLineEdit second;
    EXPECT_TRUE(box.SubclassWindow(&first));
    // One filter serves one control: the second attach fails. The digit typed into second is one
    // that CEditCharCheck refuses, so its arrival proves that no filter sits there.
    EXPECT_FALSE(box.SubclassWindow(&second));
    TypeChar(&second, QChar(u'5'));
    EXPECT_EQ(second.text(), QStringLiteral("5")); // not attached: unfiltered
}

TEST(EditBoxes, ReadOnlyBoxTakesNothing)
{
    Attached a(Printf);
    a.edit.setReadOnly(true);
    // Both calls bypass the read-only handling that QLineEdit applies to keys, so the filter has
    // to respect the flag itself. The Printf box takes 'a' and "abc" otherwise, so nothing else
    // can be the cause of the refusal.
    a.filter->OnChar('a', 1, 0);
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    a.filter->OnPaste(0, 0);
    EXPECT_EQ(a.edit.text(), QString());
}

} // namespace
