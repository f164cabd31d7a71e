#pragma once

// The base of pages that edit a short table of calibration points: two columns of numbers copied
// in a spreadsheet and pasted with Ctrl+V go into the page's three-column point list (position,
// first value, second value), kept ascending in both values, at most 16 points.

#include "base/TablePage.h"

#include <QString>
#include <QStringList>

#include <memory>

class QKeyEvent;
class QTableWidget;

class CExcelPasteDlg : public CTablePage {
public:
    // Posted by the page to itself when Ctrl+V goes down on it (wParam 0, lParam 0).
    static constexpr UINT MsgExcelPaste = WM_USER + 114; // 1138
    // Clipboard formats GetClipboardContent understands.
    static constexpr UINT CfText = 1;
    static constexpr UINT CfUnicodeText = 13;
    static constexpr int kMaxPoints = 16;

    explicit CExcelPasteDlg(UINT templateId = 0, QWidget* parent = nullptr, const char* module = TALVIK_THIS_MODULE);
    ~CExcelPasteDlg() override;

    // Sees every key press of the page and its controls before they do: Ctrl+V posts 1138.
    // FALSE: the key is then processed as usual.
    virtual BOOL PreTranslateMessage(QKeyEvent* keyDown);

    // Pastes the clipboard's text into the point list, row by row.
    void CopyDataToList(QTableWidget& list);
    // FALSE when that format is not on the clipboard; otherwise the text (when there is any).
    BOOL GetClipboardContent(QString& text, UINT format);
    // Appends the pieces of text between matches of the separator, an ECMAScript regular
    // expression. An empty rest after the last separator and an empty text give no piece.
    static void SplitString(const QString& text, const QString& separator, QStringList& out);
    // Inserts one point in order; a point that cannot go in is reported in a message box.
    // Always false.
    bool InsertLinerData(const QString& first, const QString& second, QTableWidget& list);

protected:
    // The handler of 1138; a page pastes here, as a rule with CopyDataToList, and returns 0.
    virtual LRESULT OnMsgExcelPaste(WPARAM wParam, LPARAM lParam) = 0;

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void ShowLinerMessage(int textId);

    std::unique_ptr<QObject> keyWatcher_;
};
