#pragma once

// Setup wizard: the temperature compensation tables of the process fluids' specific gravity, the
// lower fluid's (table 1) and, for Interface, the upper fluid's (table 0), each in an in-place
// edit list. Shown, it reads which application the PV has and then the tables that application
// uses; Next writes the rows the user changed.

#include "setup/CTableStep.h"

#include <memory>

namespace LLSetUp {

class CLLSetUp16 : public CTableStep {
public:
    CLLSetUp16(WizardHost& host, WizardRun& run);
    ~CLLSetUp16() override;
    Verdict Next() override;

protected:
    BOOL OnInitDialog() override;

private:
    void Enter() override;
    void Show(const HartDevTable& record);

    std::unique_ptr<CompensationList> m_lower;
    std::unique_ptr<CompensationList> m_upper;
};

} // namespace LLSetUp
