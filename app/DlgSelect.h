#pragma once

// The meter-type chooser of File > Open: the user picks one of the meter types whose stand-alone
// pages can be opened without a device, or cancels and nothing is opened.

#include "platform/Dialog.h"

class CDlgSelect : public platform::Dialog {
public:
    static constexpr UINT IDD = 1047;
    static constexpr int kIdType = 1040;
    static constexpr int kIdOk = 1041;
    static constexpr int kIdLabel = 1042;
    static constexpr int kIdCancel = IDCANCEL;

    explicit CDlgSelect(QWidget* parent = nullptr);

    // The type code of the chosen meter type; 0 when nothing was chosen or the user cancelled.
    WORD TypeCode() const { return m_wTypeCode; }

protected:
    BOOL OnInitDialog() override;
    bool OnCommandTable(UINT id, int code) override;
    void OnOK() override;

private:
    void OnSelect();

    WORD m_wTypeCode = 0;
};
