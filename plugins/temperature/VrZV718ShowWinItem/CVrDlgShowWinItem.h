#pragma once

// The LCD window settings page: what each of the transmitter display's four windows shows (a
// source and a number of decimal places) and how long each stays on the display. A read job asks
// the four windows (229) and the display time (227); a write job sends the windows the user changed
// (230) and the display time (228). Both are jobs of the page, under VrLock, ended with it; what
// they read reaches the controls through the page.

#include "DisplayWindowSettings.h"

#include "base/TablePage.h"
#include "device/PageJobs.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace device {
class PageConversation;
}

class CVrDlgShowWinItem : public CTablePage {
public:
    enum Slot : int { SlotRead, SlotWrite, SlotCount };

    explicit CVrDlgShowWinItem(QWidget* parent = nullptr);
    ~CVrDlgShowWinItem() override;

    void Localize() override;
    BOOL IsBusy() override;

    // Control handlers (UI thread).
    void OnSelchangeWindow();
    void OnSelchangeDecimals();
    void OnSelchangeSource();
    void OnChangeTime();
    void OnApply();

    // For the page's tests (inline: a test reaches it without linking the module).
    bool JobUnderWay() const { return m_jobs.Any(); }

protected:
    BOOL OnInitDialog() override;
    bool OnCommandTable(UINT id, int code) override;
    void OnDestroy() override;

private:
    void OnPageRefresh() override;
    void OnPageStop() override;
    void OnPageActive() override;
    void OnPageDeActive() override;
    void OnPageLocalize() override;

    void OnJobEnded();
    void OnWindowRead(int window, showwinitem::WindowChoice read);
    void OnTimeRead(std::int32_t seconds);
    void ShowSelectedWindow();
    int SelectedWindow() const;
    void EnableControls(bool enable);
    void StartRead();

    // Job bodies (worker threads).
    static void ReadWindows(device::PageConversation& talk, CVrDlgShowWinItem* page, const QByteArray& shownTime);
    static void WriteWindows(device::PageConversation& talk, const std::vector<QByteArray>& windows,
                             const QByteArray& time);

    device::PageJobs m_jobs{*this, SlotCount, [this](int) { OnJobEnded(); }};
    showwinitem::DisplayWindowSettings m_settings;
};
