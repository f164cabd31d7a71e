#pragma once

// A step that only shows texts: it sends nothing and Next always goes on.

#include "steps/CWizStep.h"

#include <utility>
#include <vector>

class CTextStep : public CWizStep {
public:
    // texts: {control id, text id} set whenever the step is shown or the language changes.
    CTextStep(UINT templateId, WizardHost& host, WizardRun& run, std::vector<std::pair<int, int>> texts);
};
