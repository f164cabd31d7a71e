#pragma once

// The wizards the page offers: for each chooser button its title and the steps it creates.

#include "host/WizardHost.h"
#include "host/WizardRun.h"

#include <functional>
#include <memory>
#include <vector>

class CWizStep;

struct WizardSpec {
    int button = 0; // the chooser button that starts it
    int title = 0;  // the title's text id
    // The steps of one run, in step order, constructed but without windows yet.
    std::function<std::vector<std::unique_ptr<CWizStep>>(WizardHost& host, WizardRun& run)> steps;
};

using WizardCatalog = std::vector<WizardSpec>;

// Every wizard of the level wizard page.
WizardCatalog LevelWizards();
