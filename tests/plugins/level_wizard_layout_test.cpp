// The level wizard page in the whole program against the demo loop (LT-201), at the start geometry
// of a small screen (1366 x 768): the chooser, then every step of every wizard as the wizard walks
// them, each laid out whole in the step area with the frame's buttons; none covers another.
// Screenshots go to /tmp/talvik-level-wizard-*-1366x768.png.

#include "WizardScreenFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

namespace {

using demoscreen::PumpUntil;
using namespace wizid;

class WizardLayoutTest : public wizscreen::WizardScreenTest {
protected:
    // Walks the wizard from its first step, typing a plausible number into every edit, and
    // checks each step shown; the number of steps seen.
    int Walk(int button, const char* name, bool compensation = false)
    {
        page->GetDlgItemAs<QAbstractButton>(button)->click();
        int seen = 0;
        for (;;) {
            if (!PumpUntil([&] { return Settled(); }))
                break;
            CTablePage* step = Step();
            if (!step)
                break;
            ++seen;
            const std::string shot = std::string("level-wizard-") + name + "-" + std::to_string(seen);
            for (int i = 0; i < 20; ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            ExpectInStepArea(step, shot);
            if (!page->GetDlgItem(IdNext)->isHidden()) // an end step has too few controls to weigh
                ExpectLaidOut(page, shot.c_str(), wizscreen::StepControl);
            if (seen == 1 || (Finished() && seen > 2))
                Shot(shot.c_str());
            if (Finished() || !Enabled(IdNext) || !prompts.Boxes().empty())
                break;
            for (QLineEdit* edit : step->findChildren<QLineEdit*>())
                if (!edit->isReadOnly())
                    edit->setText(QStringLiteral("0.2"));
            if (auto* question = step->GetDlgItemAs<QComboBox>(IdCompChoice))
                question->setCurrentIndex(compensation ? 0 : 1);
            page->GetDlgItemAs<QAbstractButton>(IdNext)->click();
        }
        page->GetDlgItemAs<QAbstractButton>(IdCancel)->click();
        return seen;
    }

};

TEST_F(WizardLayoutTest, ChooserAndEveryStepKeepTheirRoom)
{
    ExpectLaidOut(page, "level-wizard-chooser", wizscreen::StepControl);
    Shot("level-wizard-chooser");
    struct Wizard {
        int button;
        const char* name;
        int steps; // the steps a walk with the demo device reaches (its RTD ends the digital one)
        bool compensation = false; // the setup wizard's answer: its tables are walked too
    };
    const Wizard wizards[] = {
        {IdSetupWiz, "setup", 14}, {IdSetupWiz, "setup-compensated", 17, true},
        {IdProcessRtd, "process-rtd", 2}, {IdDigitalTemp, "digital-temp", 1}, {IdDryCoupling, "dry-coupling", 2},
        {IdTrimPvZero, "trim-pv-zero", 3}, {IdTwoPoint, "two-point", 9},       {IdSinglePoint, "single-point", 7},
        {IdWetDry, "wet-dry", 8},          {IdWeightBased, "weight-based", 10},
    };
    for (const Wizard& w : wizards) {
        const int seen = Walk(w.button, w.name, w.compensation);
        EXPECT_EQ(seen, w.steps) << w.name;
    }
}

} // namespace
