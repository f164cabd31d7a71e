#pragma once

// The sensor range page: the user picks a range code, which fills in the range in kPa, may edit
// it, picks the pressure type, and downloads both into the pressure transmitter, which loses its
// calibration data with it.

#include "base/TablePage.h"
#include "platform/Thread.h"

#include <QByteArray>

#include <atomic>

class VrDlgAdjustSensor : public CTablePage {
public:
    explicit VrDlgAdjustSensor(QWidget* parent = nullptr);
    ~VrDlgAdjustSensor() override;

    void Localize() override;
    void OnSelChangeRangeCode();
    void OnBtnDownload();

    int DeviceIndex() const { return m_nDevIndex; }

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

    LRESULT OnMsgWorkDone(WPARAM, LPARAM);

    // Worker body.
    void ThreadDownloadRange(HWND page, int index, QByteArray request);

    platform::Thread m_pThdDownload;
    // From a download's start until its job reports the end: the thread itself may still be
    // leaving for a moment after the report, and the next download must not be refused then.
    std::atomic<bool> m_bDownloading{false};
};
