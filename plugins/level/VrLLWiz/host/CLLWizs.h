#pragma once

// The level wizard page: a chooser of procedures, each a wizard whose steps the page shows one at
// a time in its step area. Next asks the step shown, waits for the device work that starts, and
// shows the next step only once it has ended well; so a step never reads before the step before it
// has written, and a step that failed keeps the wizard where it is. Cancel (Finish at the end) is
// always at hand: it stops the steps' work and ends the wizard. The page itself sends nothing; the
// tab cannot be left while a wizard runs.

#include "host/WizardCatalog.h"
#include "host/WizardHost.h"
#include "host/WizardRun.h"

#include "base/TablePage.h"

#include <memory>
#include <vector>

class CWizStep;

class CLLWizs : public CTablePage, public WizardHost {
public:
    explicit CLLWizs(WizardCatalog wizards, QWidget* parent = nullptr);
    ~CLLWizs() override;

    void Localize() override;
    BOOL IsBusy() override;

    // WizardHost.
    void ShowFinish() override;
    void StepChanged() override;
    int CurrentStep() const override { return m_nCurrent; }
    int StepCount() const override { return static_cast<int>(m_steps.size()); }
    void SetCurrentStep(int index) override { m_nCurrent = index; }

    void OnNext();
    // Cancel, or Finish at the end: the wizard ends, its steps go.
    void OnCancelFinish();

protected:
    BOOL OnInitDialog() override;
    bool OnCommandTable(UINT id, int code) override;
    void OnDestroy() override;

private:
    void OnPageRefresh() override;
    void OnPageActive() override;
    void OnPageSelected() override;
    void OnPageDeActive() override;
    void OnPageLocalize() override;

    void StartWizard(const WizardSpec& wizard);
    void AddStep(std::unique_ptr<CWizStep> step);
    void ShowStep(int index);
    // Shows the step after the present index.
    void Advance();
    void ClearSteps();
    void SetWizardMode(bool on);
    void UpdateControlVisibility();
    void UpdateNavigation();
    CWizStep* StepAt(int index) const;
    // Whether a wizard of the catalog starts from the chooser button; the others stay hidden.
    bool Offers(int button) const;

    WizardCatalog m_wizards;
    std::vector<std::unique_ptr<CWizStep>> m_steps; // the running wizard's steps, in step order
    std::unique_ptr<WizardRun> m_run;
    int m_nCurrent = -1;
    int m_bRunning = 0;
    int m_nTitleId = 0;
    bool m_finish = false;
    // Next was pressed on this step and waits for its device work before moving on.
    CWizStep* m_pWaitingStep = nullptr;
};
