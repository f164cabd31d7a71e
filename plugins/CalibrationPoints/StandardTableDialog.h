#pragma once

// The dialog in which the standard values of the calibration points are typed (the pressure and
// the temperature calibration pages each have their own template and texts): the values must rise
// or fall strictly, and a table across zero must hold a zero point. Leaving an edit empties it when
// it breaks the order the first two values set; OK refuses a table that breaks the rules and stays.

#include "CalibrationPoints.h"

#include "platform/Dialog.h"

class StandardTableDialog : public platform::Dialog {
public:
    // The OK and Cancel buttons of every such template.
    static constexpr int IdOkButton = 1;
    static constexpr int IdCancelButton = 2;

    // The dialog opens with the first count of the values in use.
    StandardTableDialog(UINT templateId, const float (&values)[calibratepress::kMaxPoints], int count,
                        QWidget* parent, const char* module = TALVIK_THIS_MODULE);

    // The ten values the dialog ended with (those it was opened with when it was cancelled).
    void Values(float (&out)[calibratepress::kMaxPoints]) const;

    // Handlers, public for tests that drive the dialog without its modal loop.
    BOOL OnInitDialog() override;
    void OnOK() override;
    // An edit lost the focus: k is the point's index 1 to 9.
    void OnKillFocusEdit(int k);

protected:
    // The edit of point k (0 to 9).
    virtual int EditId(int k) const = 0;
    virtual QString NotInOrderText() const = 0;
    virtual QString NoZeroPointText() const = 0;

    bool OnCommandTable(UINT id, int code) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    int Count() const { return m_count; }

private:
    float Value(int k) const;

    float m_values[calibratepress::kMaxPoints] = {};
    int m_count = calibratepress::kMinPoints;
    bool m_ascending = true;
};
