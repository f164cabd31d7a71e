/*
 * Runs the wizard page: initialisation creates four hidden step dialogs in order, and the two
 * buttons move an index that ShowStep turns into visibility. The page owns the steps through
 * m_steps and destroys them itself, from OnDestroy or from the destructor.
 */
#include "VrMPWizd.h"

#include "WizardStep.h"
#include "WizardTemplates.h"

#include "platform/MessageTable.h"

VrMPWizd::VrMPWizd(QWidget* parent) : CTablePage(wizard::PageTemplate().id, parent) {}

VrMPWizd::~VrMPWizd()
{
    DestroyWindow();
    DestroySteps();
}

BOOL VrMPWizd::OnInitDialog()
{
    CTablePage::OnInitDialog();
    setWindowTitle(QStringLiteral("wizd"));
    AddStep(new CStep1);
    AddStep(new CStep2);
    AddStep(new CStep3);
    AddStep(new CStep4);
    return TRUE;
}

void VrMPWizd::AddStep(CWizardStep* step)
{
    step->CreateIn(this);
    // The step is a child of the page; the work area supplies just a size, the larger of its
    // minimum and current value in each direction, so at least 560 by 360 with PageTemplate.
    QWidget* area = GetDlgItem(wizard::IdWorkArea);
    const QSize size = area ? area->minimumSize().expandedTo(area->size()) : QSize();
    step->setGeometry(QRect(QPoint(0, 0), size));
    step->setVisible(false);
    m_steps.push_back(step);
}

CWizardStep* VrMPWizd::Step(int position) const
{
    return position >= 0 && position < StepCount() ? m_steps[static_cast<std::size_t>(position)] : nullptr;
}

bool VrMPWizd::OnCommandTable(UINT id, int code)
{
    static constexpr platform::CommandEntry<VrMPWizd> table[] = {
        {wizard::IdPrevious, BN_CLICKED, &VrMPWizd::OnPreviousStep},
        {wizard::IdNext, BN_CLICKED, &VrMPWizd::OnNextStep},
    };
    return platform::RunCommandTable(this, table, id, code) || CTablePage::OnCommandTable(id, code);
}

void VrMPWizd::OnNextStep()
{
    // Not clamped: with four steps, index 4 shows none, and one press of previous returns to step
    // 3.
    ++m_nStep;
    ShowStep();
}

void VrMPWizd::OnPreviousStep()
{
    --m_nStep;
    ShowStep();
}

void VrMPWizd::ShowStep()
{
    // An index outside the steps leaves every step hidden; the index keeps counting.
    for (int i = 0; i < StepCount(); ++i)
        m_steps[static_cast<std::size_t>(i)]->setVisible(i == m_nStep);
}

void VrMPWizd::OnDestroy()
{
    DestroySteps();
    CTablePage::OnDestroy();
}

void VrMPWizd::DestroySteps()
{
    for (CWizardStep* step : m_steps) {
        step->DestroyWindow();
        delete step;
    }
    // The emptied list makes a repeated call do nothing, since OnDestroy and the destructor both
    // come here.
    m_steps.clear();
}
