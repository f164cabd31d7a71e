#pragma once

// The flow-measurement set-up wizard: four step layouts in one work area, stepped through with
// the previous and next buttons. It sends nothing and stores nothing.

#include "base/TablePage.h"

#include <vector>

class CWizardStep;

class VrMPWizd : public CTablePage {
public:
    explicit VrMPWizd(QWidget* parent = nullptr);
    ~VrMPWizd() override;

    void OnNextStep();
    void OnPreviousStep();
    int StepIndex() const { return m_nStep; }
    int StepCount() const { return static_cast<int>(m_steps.size()); }
    CWizardStep* Step(int position) const;

protected:
    BOOL OnInitDialog() override;
    bool OnCommandTable(UINT id, int code) override;
    void OnDestroy() override;

private:
    void AddStep(CWizardStep* step);
    void ShowStep();
    void DestroySteps();

    std::vector<CWizardStep*> m_steps;
    int m_nStep = 0;
};
