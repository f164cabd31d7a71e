#pragma once

// A step that ends a wizard with a write: shown, it sends what the run has made ready and says
// how that went in its result text (6112), "Method Complete." only when the device took every
// request; then the wizard offers Finish. Without a device, or when the run has nothing that may
// be written, it says so and sends nothing.

#include "steps/CWizStep.h"

#include <QString>

class CResultStep : public CWizStep {
public:
    // working: what the result text shows while the requests go out.
    CResultStep(UINT templateId, WizardHost& host, WizardRun& run, std::vector<std::pair<int, int>> texts,
                QString working = QString());

protected:
    // What the step sends, decided on the UI thread from the run: the work, or, without work,
    // the text to show instead.
    struct Plan {
        Work work;
        int text = 0;
    };
    virtual Plan MakePlan() = 0;
    // The result text and Finish.
    void Conclude(int textId);

private:
    void Enter() override;

    QString m_working;
};
