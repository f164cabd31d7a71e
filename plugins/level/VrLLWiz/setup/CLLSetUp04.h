#pragma once

// Setup wizard, step 2: the displacer's weight, volume and length and the moment arm length
// (parameters 0 to 3 of command 128), each in the unit the device reports for it. Next writes each
// value whose text changed (command 129), in that unit; a changed value that is not wholly a
// number is refused and nothing is written.

#include "rules/SetupRules.h"
#include "steps/CWizStep.h"

#include <array>

namespace LLSetUp {

class CLLSetUp04 : public CWizStep {
public:
    CLLSetUp04(WizardHost& host, WizardRun& run);
    Verdict Next() override;

private:
    void Enter() override;
    void Show(const HartDevTable& record);

    levelwiz::DimensionTexts m_shown; // "%f" of the values as read
    std::array<BYTE, levelwiz::kDimensions> m_units{};
    bool m_read = false;
};

} // namespace LLSetUp
