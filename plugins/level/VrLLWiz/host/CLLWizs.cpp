/*
 * Runs one wizard at a time on a page that otherwise shows a chooser of buttons. A chooser click
 * reaches StartWizard through OnCommandTable, which builds a fresh WizardRun and the steps that
 * refer to it. OnNext asks the shown step for a verdict; if that step has started a job,
 * m_pWaitingStep holds it until StepChanged finds the job over and calls Advance. The controls'
 * state is derived from m_bRunning, m_finish and the current step. ClearSteps tears a wizard down
 * and must leave the run until last.
 */
#include "host/CLLWizs.h"

#include "host/HostTemplate.h"
#include "steps/CWizStep.h"

#include "WizIds.h"
#include "WizTexts.h"

#include "base/Edition.h"
#include "device/VrDevice.h"
#include "platform/Prompts.h"

#include <QPushButton>
#include <QStackedLayout>

using namespace wizid;

namespace {

constexpr int kChooser[] = {IdSinglePoint, IdTrimPvZero, IdTwoPoint,  IdWeightBased,
                            IdWetDry,      IdSetupWiz,   IdDryCoupling};
// SetWizardMode only hides these; showing them again is left to UpdateControlVisibility, which
// also weighs the edition.
constexpr int kEditionButtons[] = {IdProcessRtd, IdDigitalTemp, IdEditSg, IdEditMeta};
constexpr int kWizardFrame[] = {IdStepArea, IdNext, IdCancel, IdTopLine, IdBottomLine, IdTitle};

} // namespace

CLLWizs::CLLWizs(WizardCatalog wizards, QWidget* parent)
    : CTablePage(IDD_HOST, parent), m_wizards(std::move(wizards))
{
}

CLLWizs::~CLLWizs()
{
    // The steps go while the page and its members still exist, since a job's end may call back
    // into it.
    ClearSteps();
    DestroyWindow();
}

void CLLWizs::OnDestroy()
{
    ClearSteps();
    CTablePage::OnDestroy();
}

BOOL CLLWizs::OnInitDialog()
{
    CTablePage::OnInitDialog();
    SetWizardMode(false);
    Localize();
    return TRUE;
}

bool CLLWizs::OnCommandTable(UINT id, int code)
{
    if (code == BN_CLICKED) {
        if (id == static_cast<UINT>(IdNext)) {
            OnNext();
            return true;
        }
        if (id == static_cast<UINT>(IdCancel)) {
            OnCancelFinish();
            return true;
        }
        for (const WizardSpec& wizard : m_wizards) {
            if (id == static_cast<UINT>(wizard.button)) {
                StartWizard(wizard);
                return true;
            }
        }
    }
    return CTablePage::OnCommandTable(id, code);
}

// --- wizard flow ---

void CLLWizs::StartWizard(const WizardSpec& wizard)
{
    ClearSteps();
    SetWizardMode(true);
    m_nTitleId = wizard.title;
    SetDlgItemText(IdTitle, WizText(m_nTitleId));
    // The run has to exist before its steps, which are constructed with a reference to it.
    m_run = std::make_unique<WizardRun>();
    m_run->device = VrDevice::GetCurrentDeviceIndex();
    std::vector<std::unique_ptr<CWizStep>> steps = wizard.steps(*this, *m_run);
    for (std::unique_ptr<CWizStep>& step : steps)
        AddStep(std::move(step));
    m_nCurrent = 0;
    ShowStep(m_nCurrent);
}

void CLLWizs::AddStep(std::unique_ptr<CWizStep> step)
{
    QStackedLayout* stack = StepStack(this);
    QWidget* area = GetDlgItem(IdStepArea);
    // A step whose window cannot be created is dropped, so StepCount counts only steps that can be
    // shown.
    if (!stack || !area || !step->Create(step->GetTemplateId(), area))
        return;
    stack->addWidget(step.get());
    m_steps.push_back(std::move(step));
}

void CLLWizs::ShowStep(int index)
{
    QStackedLayout* stack = StepStack(this);
    // Past the last step this is null: all steps are hidden and Next is disabled.
    CWizStep* shown = StepAt(index);
    if (stack && shown)
        stack->setCurrentWidget(shown);
    for (const auto& step : m_steps)
        step->setVisible(step.get() == shown);
    UpdateNavigation();
    if (shown)
        shown->SendMessage(MsgPageActive, 0, 0);
    // Handling the message may make the step busy or halt it, so Next is judged again.
    UpdateNavigation();
}

void CLLWizs::OnNext()
{
    if (!m_bRunning || m_pWaitingStep || m_nCurrent >= StepCount())
        return;
    if (CWizStep* step = StepAt(m_nCurrent)) {
        if (step->Busy() || step->Halted())
            return;
        // A step may refuse or halt itself inside Next; either way the wizard does not advance.
        if (step->Next() == CWizStep::Verdict::Stay || step->Halted())
            return UpdateNavigation();
        if (step->Busy()) {
            m_pWaitingStep = step; // moves on when its work has ended well (StepChanged)
            return UpdateNavigation();
        }
    }
    Advance();
}

void CLLWizs::Advance()
{
    // Next may have moved the index through SetCurrentStep: a step that set it to 16 is followed
    // by the one at 17.
    ++m_nCurrent;
    ShowStep(m_nCurrent);
}

void CLLWizs::StepChanged()
{
    if (m_pWaitingStep && !m_pWaitingStep->Busy()) {
        CWizStep* step = m_pWaitingStep;
        // Cleared before Advance, because the next step may start a job on entry and call
        // StepChanged again, which would otherwise advance twice.
        m_pWaitingStep = nullptr;
        if (!step->Halted())
            return Advance();
    }
    UpdateNavigation();
}

void CLLWizs::OnCancelFinish()
{
    SetWizardMode(false);
    m_nCurrent = -1;
    ClearSteps();
    UpdateControlVisibility();
}

void CLLWizs::ShowFinish()
{
    m_finish = true;
    SetDlgItemText(IdCancel, WizText(TxtFinish));
    if (QWidget* next = GetDlgItem(IdNext))
        next->hide();
    UpdateControlVisibility();
}

void CLLWizs::ClearSteps()
{
    // Forgotten first, so a StepChanged from a job being stopped cannot advance the wizard.
    m_pWaitingStep = nullptr;
    // Every step's work is stopped before any step goes: a job's end may reach the host.
    for (const auto& step : m_steps)
        step->StopJobs();
    for (const auto& step : m_steps)
        step->DestroyWindow();
    // The steps were given a reference to the run, so they are destroyed before it.
    m_steps.clear();
    m_run.reset();
}

void CLLWizs::SetWizardMode(bool on)
{
    m_bRunning = on ? 1 : 0;
    m_finish = false;
    for (int id : kWizardFrame)
        if (QWidget* w = GetDlgItem(id))
            w->setVisible(on);
    if (QWidget* previous = GetDlgItem(IdPrevious))
        previous->hide();
    for (int id : kChooser)
        if (QWidget* w = GetDlgItem(id))
            w->setVisible(!on && Offers(id));
    if (on)
        for (int id : kEditionButtons)
            if (QWidget* w = GetDlgItem(id))
                w->hide();
    SetDlgItemText(IdCancel, WizText(TxtCancel));
    UpdateNavigation();
}

void CLLWizs::UpdateControlVisibility()
{
    if (m_bRunning)
        return;
    // Both checks must hold for the buttons to be hidden; otherwise the catalog decides.
    const bool hidden = IsRussianEdition() && IsRussianUserEdition();
    for (int id : kEditionButtons)
        if (QWidget* w = GetDlgItem(id))
            w->setVisible(!hidden && Offers(id));
}

void CLLWizs::UpdateNavigation()
{
    const CWizStep* step = StepAt(m_nCurrent);
    const bool idle = !m_pWaitingStep && !(step && (step->Busy() || step->Halted()));
    EnableButton(IdNext, m_bRunning && !m_finish && m_nCurrent < StepCount() && idle);
    EnableButton(IdCancel, m_bRunning);
}

bool CLLWizs::Offers(int button) const
{
    for (const WizardSpec& wizard : m_wizards)
        if (wizard.button == button)
            return true;
    return false;
}

CWizStep* CLLWizs::StepAt(int index) const
{
    return index >= 0 && index < StepCount() ? m_steps[static_cast<std::size_t>(index)].get() : nullptr;
}

// --- page hooks ---

void CLLWizs::OnPageRefresh()
{
    UpdateControlVisibility();
}

void CLLWizs::OnPageActive()
{
    UpdateControlVisibility();
}

void CLLWizs::OnPageSelected()
{
    UpdateControlVisibility();
}

void CLLWizs::OnPageDeActive()
{
    // Leaving is refused while a wizard runs; an attempt after it has ended takes the unlock
    // branch.
    if (m_bRunning) {
        platform::MessageBox(GetSafeHwnd(), WizText(TxtExitFirst), QString(), MB_OK);
        PageLock();
    } else {
        PageUnLock();
    }
}

void CLLWizs::OnPageLocalize()
{
    UpdateControlVisibility();
    Localize();
}

BOOL CLLWizs::IsBusy()
{
    return m_bRunning;
}

void CLLWizs::Localize()
{
    if (!GetSafeHwnd())
        return;
    setWindowTitle(WizText(TxtCaption));
    static constexpr std::pair<int, int> texts[] = {
        {IdSetupWiz, TxtSetupWiz},       {IdProcessRtd, TxtProcessRtd}, {IdDigitalTemp, TxtDigitalTemp},
        {IdDryCoupling, TxtDryCoupling}, {IdTwoPoint, TxtTwoPoint},     {IdTrimPvZero, TxtTrimPvZero},
        {IdSinglePoint, TxtSinglePoint}, {IdWetDry, TxtWetDry},         {IdWeightBased, TxtWeightBased},
        {IdEditSg, TxtEditSg},           {IdEditMeta, TxtEditMeta},     {IdPrevious, TxtPrevious},
        {IdNext, TxtNext},               {IdCancel, TxtCancel},
    };
    for (const auto& [control, text] : texts)
        SetDlgItemText(control, WizText(text));
    // The id is 0 until a first wizard has been started, which leaves the title empty.
    SetDlgItemText(IdTitle, m_nTitleId ? WizText(m_nTitleId) : QString());
    for (const auto& step : m_steps)
        step->Localize();
}
