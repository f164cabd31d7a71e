#pragma once

// The dialog in which the standard temperatures of the calibration points are typed, in degrees
// Celsius (the rules are StandardTableDialog's).

#include "StandardTableDialog.h"

class VrSetStandardT : public StandardTableDialog {
public:
    VrSetStandardT(const float (&values)[calibratepress::kMaxPoints], int count, QWidget* parent = nullptr);

    BOOL OnInitDialog() override;

    // Builds the controls without showing the dialog.
    BOOL CreateHidden();

protected:
    int EditId(int k) const override;
    QString NotInOrderText() const override;
    QString NoZeroPointText() const override;
};
