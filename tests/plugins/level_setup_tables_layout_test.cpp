// "Edit Special Gravity" and "Edit Meta" in the whole program against the demo loop (LT-201, its
// PV the interface), at the start geometry of a small screen (1366 x 768): each step laid out whole
// in the step area with the frame's buttons, none covering another, every table shown with all ten
// entries. Screenshots go to /tmp/talvik-level-wizard-edit-*-1366x768.png.

#include "WizardScreenFixture.h"

#include "base/EditListCtrl.h"

#include <QAbstractButton>

namespace {

using demoscreen::PumpUntil;
using namespace wizid;

class TableStepsLayoutTest : public wizscreen::WizardScreenTest {
protected:
    // Walks the wizard from its first step and checks each step shown; the number of steps seen.
    int Walk(int button, const char* name)
    {
        page->GetDlgItemAs<QAbstractButton>(button)->click();
        int seen = 0;
        while (PumpUntil([&] { return Settled(); })) {
            CTablePage* step = Step();
            if (!step)
                break;
            ++seen;
            const std::string shot = std::string("level-wizard-") + name + "-" + std::to_string(seen);
            for (int i = 0; i < 20; ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            ExpectInStepArea(step, shot);
            if (!Finished())
                ExpectLaidOut(page, shot.c_str(), wizscreen::StepControl);
            for (const CEditListCtrl* list : step->findChildren<CEditListCtrl*>())
                if (list->rowCount() > 0)
                    ExpectWholeTable(list, shot);
            Shot(shot.c_str());
            if (Finished() || !Enabled(IdNext) || !prompts.Boxes().empty())
                break;
            page->GetDlgItemAs<QAbstractButton>(IdNext)->click();
        }
        EXPECT_TRUE(prompts.Boxes().empty()) << name;
        page->GetDlgItemAs<QAbstractButton>(IdCancel)->click();
        return seen;
    }

    // All ten entries and all three columns in sight, none scrolled away or cut.
    static void ExpectWholeTable(const CEditListCtrl* list, const std::string& name)
    {
        const QRect sight = list->viewport()->rect();
        for (int column = 0; column < list->columnCount(); ++column)
            for (int row : {0, list->rowCount() - 1})
                EXPECT_TRUE(sight.contains(list->visualRect(list->model()->index(row, column))))
                    << name << " list " << platform::GetControlId(list) << " cell " << row << "," << column;
    }

};

TEST_F(TableStepsLayoutTest, BothShortWizardsKeepTheirStepsWholeInTheStepArea)
{
    ASSERT_FALSE(page->GetDlgItem(IdEditSg)->isHidden());
    ASSERT_FALSE(page->GetDlgItem(IdEditMeta)->isHidden());
    ExpectLaidOut(page, "level-wizard-chooser-edit", wizscreen::StepControl);
    EXPECT_EQ(Walk(IdEditSg, "edit-sg"), 2);
    EXPECT_EQ(Walk(IdEditMeta, "edit-meta"), 2);
}

} // namespace
