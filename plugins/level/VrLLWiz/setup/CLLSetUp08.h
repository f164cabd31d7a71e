#pragma once

// Setup wizard, step 6: the measurement application, which device variable the PV is (Level,
// Interface or Density; command 50), written with command 51 when changed.

#include "setup/CCodeChoiceStep.h"

namespace LLSetUp {

class CLLSetUp08 : public CCodeChoiceStep {
public:
    CLLSetUp08(WizardHost& host, WizardRun& run);
};

} // namespace LLSetUp
