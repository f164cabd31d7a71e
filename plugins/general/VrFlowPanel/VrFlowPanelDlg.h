#pragma once

// The flow settings layout: PT/AP mode, flow substitution and cut-off, totaliser control. It
// sends nothing and stores nothing.

#include "base/TablePage.h"

class VrFlowPanelDlg : public CTablePage {
public:
    static constexpr UINT IDD = 5000;
    explicit VrFlowPanelDlg(QWidget* parent = nullptr);
    ~VrFlowPanelDlg() override;

protected:
    BOOL OnInitDialog() override;
};

const platform::DialogTemplate& FlowPanelTemplate();
