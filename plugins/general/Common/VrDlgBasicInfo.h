#pragma once

// The identity page: who the selected device is, and its polling address, message, tag,
// descriptor, date, final assembly number and long tag, which the user may change.

#include "ApplyCheck.h"
#include "IdentityFields.h"

#include "base/TablePage.h"
#include "platform/Thread.h"

#include <QByteArray>

#include <atomic>

class VrDlgBasicInfo : public CTablePage {
public:
    explicit VrDlgBasicInfo(QWidget* parent = nullptr);
    ~VrDlgBasicInfo() override;

    void Localize() override;
    void OnApply();

    // Each group the write job sends, decided and built on the UI thread before it starts.
    struct WritePlan {
        bool polling = false;
        bool message = false;
        bool tagDescriptorDate = false;
        bool assembly = false;
        bool longTag = false;
        BYTE previous = 0;
        BYTE next = 0;
        QByteArray pollingData, messageData, tagDescriptorDateData, assemblyData, longTagData;
        QString tagUpper;
    };

    bool IsReading() const { return m_pThdReadData.IsRunning(); }
    bool IsWriting() const { return m_pThdWriteData.IsRunning(); }
    int DeviceIndex() const { return m_nDevIndex; }
    int PreviousPolling() const { return m_byPrevPolling; }

protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnCommandTable(UINT id, int code) override;
    void OnDestroy() override;

private:
    void OnPageRefresh() override;
    void OnPageStop() override;
    void OnPageActive() override;
    void OnPageSelected() override;
    void OnPageDeActive() override;
    void OnPageLocalize() override;
    BOOL IsBusy() override;

    LRESULT OnMsgShowData(WPARAM, LPARAM);
    LRESULT OnMsgActivate(WPARAM, LPARAM);

    void StartRead();
    void ResetFields();
    void UpdateFieldAccess();
    void ShowDeviceInfo();
    void CheckVendorSupport();
    IdentityFields ReadControls() const;
    void SetReadOnly(int id, bool readOnly);
    void ShowSpecialControls(bool show);

    // Worker bodies.
    void ThreadReadData(HWND page, int index);
    void ThreadWriteData(HWND page, WritePlan plan);

    platform::Thread m_pThdReadData;
    platform::Thread m_pThdWriteData;
    std::atomic<int> m_byPrevPolling{255};
    IdentityFields m_shown; // what the page displayed last, for the change test of Apply
};
