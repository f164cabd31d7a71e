#pragma once

// Setup wizard, step 3: the instrument mounting, left or right of the displacer (code 4 of
// command 132, written with command 133 when changed).

#include "setup/CCodeChoiceStep.h"

namespace LLSetUp {

class CLLSetUp05 : public CCodeChoiceStep {
public:
    CLLSetUp05(WizardHost& host, WizardRun& run);
};

} // namespace LLSetUp
