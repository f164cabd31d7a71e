#pragma once

// The dialog in which the standard pressures of the calibration points are typed, in kPa (the
// rules are StandardTableDialog's). Equal Division proposes points spread over the current
// device's sensor limits.

#include "StandardTableDialog.h"

class VrSetStandardPressure : public StandardTableDialog {
public:
    VrSetStandardPressure(const float (&values)[calibratepress::kMaxPoints], int count, QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnBnClickedEqualDivision();

    // Builds the controls without showing the dialog.
    BOOL CreateHidden();

protected:
    int EditId(int k) const override;
    QString NotInOrderText() const override;
    QString NoZeroPointText() const override;
    bool OnCommandTable(UINT id, int code) override;
};
