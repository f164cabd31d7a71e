#pragma once

// The dialog in which the standard pressures of the calibration points are typed, in kPa: the
// values must rise or fall strictly, and a table across zero must hold a zero point. Equal
// Division proposes points spread over the current device's sensor limits.

#include "CalibrationRules.h"

#include "platform/Dialog.h"

class VrSetStandardPressure : public platform::Dialog {
public:
    VrSetStandardPressure(const float (&values)[calibratepress::kMaxPoints], int count, QWidget* parent = nullptr);

    // The ten values the dialog ended with (the page's own when it was cancelled).
    void Values(float (&out)[calibratepress::kMaxPoints]) const;

    // Handlers, public for tests that drive the dialog without its modal loop.
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBnClickedEqualDivision();
    // An edit lost the focus: k is the point's index 1 to 9.
    void OnKillFocusEdit(int k);

    // Builds the controls without showing the dialog.
    BOOL CreateHidden();

protected:
    bool OnCommandTable(UINT id, int code) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    float Value(int k) const;
    void ConnectFocus();

    float m_values[calibratepress::kMaxPoints] = {};
    int m_count = calibratepress::kMinPoints;
    int m_address = -1;
    bool m_ascending = true;
};
