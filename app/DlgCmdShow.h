#pragma once

// The frame monitor's window (dialog 180, "Command Show"): one row per frame, its header and its
// bytes, coloured per exchange; pause, clear, copy, select all and top most.

#include "platform/Dialog.h"

#include <QColor>

class QTableWidget;

class CDlgCmdShow : public platform::Dialog {
public:
    static constexpr UINT IDD = 180;
    static constexpr int kIdList = 1051;
    static constexpr int kIdClear = 1052;
    static constexpr int kIdCopy = 1044;
    static constexpr int kIdSelectAll = 1053;
    static constexpr int kIdStartStop = 1045;
    static constexpr int kIdTopMost = 1057;
    // The Type column is at least this wide, and wide enough for a header in the list's font.
    static constexpr int kTypeColumnWidth = 200;
    static constexpr int kDataColumnWidth = 1000;
    static constexpr int kExchangeWrap = 100000;
    // Posted to itself by Ctrl+Delete in the list.
    static constexpr UINT MsgCmdShowCopy = 1524;

    static inline const QColor kBurstColour{255, 128, 255};
    static inline const QColor kOddExchangeColour{51, 153, 255};

    explicit CDlgCmdShow(QWidget* parent = nullptr);

    // The width of the Type column for a list in that font: two time stamps and the longest
    // direction tag beside them, with the cell's margins.
    static int TypeColumnWidth(const QWidget* list);

    // Builds the window from its template as a top-level window of its own (hidden). FALSE when it
    // exists already.
    BOOL CreateModeless();
    // Appends a row unless paused; colours it and scrolls it into view.
    void AddLine(const QString& header, const QString& bytes);
    // Re-reads the title, the column headers and the button texts.
    void Localize();

    QTableWidget* List() const { return m_listCmd; }
    bool IsPaused() const { return m_bPaused != 0; }
    int ExchangeCount() const { return m_nExchange; }

    void OnClear();
    void OnCopy();
    void OnSelectAll();
    void OnStartStop();
    void OnTopMost();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommandTable(UINT id, int code) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LRESULT OnCopyMessage(WPARAM wParam, LPARAM lParam);
    void UpdateStartStopText();

    QTableWidget* m_listCmd = nullptr;
    int m_bPaused = 0;
    int m_nExchange = 0;
};
