#pragma once
// The level wizard page (LT-201 of the demo loop) in the whole program, as its layout tests walk it:
// the page opened, the step shown, when a step has settled, and each step's controls whole in the
// step area.

#include "DemoScreenFixture.h"
#include "PromptRecorder.h"
#include "WizIds.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include <string>

namespace wizscreen {

// The controls a user sees (numbered ones, and the steps' texts), without the step area's frame,
// which holds the steps.
inline bool StepControl(const QWidget* w)
{
    return (platform::GetControlId(w) > 0 || qobject_cast<const QLabel*>(w)) && !qobject_cast<const QGroupBox*>(w)
        && !dynamic_cast<const CTablePage*>(w);
}

class WizardScreenTest : public demoscreen::DemoScreenTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        StartDemo({"Common", "VrLLWiz"}, {1});
        page = Show(1, QStringLiteral("SetupWiz"));
        ASSERT_NE(page, nullptr);
    }
    bool Enabled(int id) const { return page->GetDlgItem(id)->isEnabled(); }
    bool Finished() const { return page->GetDlgItemAs<QAbstractButton>(wizid::IdCancel)->text() == "Finish"; }
    CTablePage* Step() const
    {
        for (CTablePage* step : page->findChildren<CTablePage*>())
            if (!step->isHidden())
                return step;
        return nullptr;
    }
    bool Settled() const
    {
        return !VrLock::IsLocked() && (Enabled(wizid::IdNext) || Finished() || !prompts.Boxes().empty());
    }

    // Every text, edit and button of the step lies whole in the step area, at its full height.
    void ExpectInStepArea(const CTablePage* step, const std::string& name) const
    {
        const QWidget* area = page->GetDlgItem(wizid::IdStepArea);
        const QRect room(area->mapTo(page, QPoint(0, 0)), area->size());
        for (const auto& [w, r] : Controls(step, StepControl)) {
            const QRect inPage(w->mapTo(page, QPoint(0, 0)), w->size());
            EXPECT_TRUE(room.contains(inPage)) << name << " control " << platform::GetControlId(w);
            EXPECT_GE(w->height(), w->minimumSizeHint().height()) << name << " control " << platform::GetControlId(w);
        }
    }

    CTablePage* page = nullptr;
    testsupport::PromptRecorder prompts;
};

} // namespace wizscreen
