#pragma once

// Setup wizard, and "Edit Meta": the torque tube's temperature compensation table (table 2) in an
// in-place edit list, under the name of the tube's material. Shown, it reads the material and the
// table; Next writes the rows the user changed.

#include "setup/CTableStep.h"

#include <memory>

namespace LLSetUp {

class CLLSetUp18 : public CTableStep {
public:
    CLLSetUp18(WizardHost& host, WizardRun& run);
    ~CLLSetUp18() override;
    Verdict Next() override;

protected:
    BOOL OnInitDialog() override;

private:
    void Enter() override;

    std::unique_ptr<CompensationList> m_table;
};

} // namespace LLSetUp
