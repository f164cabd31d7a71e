#pragma once

// The process-variable layout of a flow meter: variable assignment, values with units, loop
// current and range. It sends nothing and stores nothing.

#include "base/TablePage.h"

class VrProVarDlg : public CTablePage {
public:
    static constexpr UINT IDD = 4000;
    explicit VrProVarDlg(QWidget* parent = nullptr);
    ~VrProVarDlg() override;

protected:
    BOOL OnInitDialog() override;
};

const platform::DialogTemplate& ProVarTemplate();
