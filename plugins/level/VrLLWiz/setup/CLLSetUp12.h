#pragma once

// Setup wizard, step 10: the PV unit and the upper and lower range values. Shown, it reads the
// PV's application, unit and range (commands 50, 3, 15) and offers the units of the application;
// choosing another unit shows the range converted into it. Next writes the unit (command 44) when
// it changed, then the range (command 35) in the unit chosen when either value changed. The
// application read is what the compensation question later branches on.

#include "rules/SetupRules.h"
#include "steps/CWizStep.h"

namespace LLSetUp {

class CLLSetUp12 : public CWizStep {
public:
    CLLSetUp12(WizardHost& host, WizardRun& run);
    Verdict Next() override;

protected:
    BOOL OnInitDialog() override;
    bool OnCommandTable(UINT id, int code) override;

private:
    void Enter() override;
    void Show(const HartDevTable& record);
    // The unit labels and the range as the selected unit shows it.
    void OnSelChangePvUnit();

    levelwiz::RangeShown m_shown;
    levelwiz::RangeValues m_range;
    bool m_read = false;
};

} // namespace LLSetUp
