/*
 * Ties each step class to its own layout template; the base does the rest.
 */
#include "WizardStep.h"

#include "WizardTemplates.h"

CStep1::CStep1() : CWizardStep(wizard::Step1Template()) {}
CStep2::CStep2() : CWizardStep(wizard::Step2Template()) {}
CStep3::CStep3() : CWizardStep(wizard::Step3Template()) {}
CStep4::CStep4() : CWizardStep(wizard::Step4Template()) {}
