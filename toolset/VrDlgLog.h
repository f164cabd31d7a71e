#pragma once

// The auto-save options (template 13002): four switches for the scan logs and the calibration
// files, read from the settings when the dialog opens and all written back on OK.

#include "platform/Dialog.h"

class VrDlgLog : public platform::Dialog {
public:
    static constexpr UINT IDD = 13002;
    static constexpr int kIdDeviceScanLog = 13003;
    static constexpr int kIdPvScanLog = 13004;
    static constexpr int kIdPressAutoSave = 13005;
    static constexpr int kIdTemperatureAutoSave = 13006;
    static constexpr int kIdOk = 1;
    static constexpr int kIdCancel = 2;

    explicit VrDlgLog(QWidget* parent = nullptr);

    void Localize();

protected:
    BOOL OnInitDialog() override;
    bool OnCommandTable(UINT id, int code) override;
    void OnOK() override { OnBnClickedOk(); }

    void OnBnClickedOk();

private:
    void OnBnClickedCancel() { OnCancel(); }
    // Check boxes from the fields (toControls) or the fields from the check boxes.
    void DoDataExchange(bool toControls);

    int m_nOneScanLog = 0;
    int m_nAllScanLog = 0;
    int m_nPressAutoSave = 0;
    int m_nTemperatureAutoSave = 0;
};
