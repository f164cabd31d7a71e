#pragma once

#include "platform/Dialog.h"

// One step of the wizard: a child dialog that only shows its layout. Enter and Escape do nothing.
class CWizardStep : public platform::Dialog {
public:
    explicit CWizardStep(const platform::DialogTemplate& tpl) : Dialog(tpl.id, nullptr), m_tpl(tpl) {}
    BOOL CreateIn(QWidget* parent) { return Create(m_tpl, parent); }

protected:
    void OnOK() override {}
    void OnCancel() override {}

private:
    const platform::DialogTemplate& m_tpl;
};

class CStep1 : public CWizardStep {
public:
    CStep1();
};
class CStep2 : public CWizardStep {
public:
    CStep2();
};
class CStep3 : public CWizardStep {
public:
    CStep3();
};
class CStep4 : public CWizardStep {
public:
    CStep4();
};
