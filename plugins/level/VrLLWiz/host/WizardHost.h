#pragma once

// What a step of a level wizard may ask of the page that hosts it (CLLWizs), on the UI thread.

class WizardHost {
public:
    // The wizard is at its end: Cancel reads "Finish" and Next is hidden.
    virtual void ShowFinish() = 0;
    // A step's device work started or ended, or the step stopped the wizard: the host decides
    // anew what Next offers and whether it moves on.
    virtual void StepChanged() = 0;
    // The index of the step shown and the number of steps; a step may change the index in its
    // Next, and the wizard then goes on from that index plus one.
    virtual int CurrentStep() const = 0;
    virtual int StepCount() const = 0;
    virtual void SetCurrentStep(int index) = 0;

protected:
    ~WizardHost() = default;
};
