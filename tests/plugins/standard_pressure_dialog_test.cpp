// The standard pressure dialog: the edits in use show the page's values, OK takes the typed
// values only when they run strictly in one direction and hold a zero point across zero (else
// the dialog stays open with its message), and leaving an edit empties a value that breaks the
// order.

#include "../support/PromptRecorder.h"

#include "CalibratePressIds.h"
#include "VrSetStandardPressure.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace calibratepress;

// Each test builds the dialog hidden from kMaxPoints values and a count of points in use, types
// into the edits, and calls OnOK or OnKillFocusEdit directly instead of clicking or moving the
// focus. The outcome is read from the edits' texts, result(), Values() and the boxes the fixture's
// recorder collects. The recorder lasts for the whole test, so a test that opens several dialogs
// compares box counts instead of expecting an empty list.
struct DialogCase {
    std::vector<const char*> typed;
    const char* message; // null: accepted
};

class StandardPressureDialogTest : public ::testing::Test {
protected:
    // The array reference fixes the length at compile time, so a shorter table cannot be passed. A
    // failed creation is reported, but the dialog is still returned and the caller owns it.
    std::unique_ptr<VrSetStandardPressure> Open(const float (&values)[kMaxPoints], int count)
    {
        auto dialog = std::make_unique<VrSetStandardPressure>(values, count);
        EXPECT_TRUE(dialog->CreateHidden());
        return dialog;
    }
    static QLineEdit* Edit(VrSetStandardPressure& d, int k) { return d.GetDlgItemAs<QLineEdit>(IdFirstValue + k); }

    testsupport::PromptRecorder prompts;
};

TEST_F(StandardPressureDialogTest, ShowsThePointsInUseAndReturnsDisabledOnesAsZero)
{
    // Points 3 to 9 hold non-zero numbers although only three points are in use, so the zeros
    // expected from Values() cannot come from the input.
    const float values[kMaxPoints] = {-100, 0, 150.255f, 7, 8, 9, 10, 11, 12, 13};
    auto dialog = Open(values, 3);
    EXPECT_EQ(Edit(*dialog, 0)->text(), "-100.00");
    // The nearest float to 150.255 lies slightly above it (about 150.255005), so two decimals give
    // 150.26 and not 150.25.
    EXPECT_EQ(Edit(*dialog, 2)->text(), "150.26");
    EXPECT_TRUE(Edit(*dialog, 2)->isEnabled());
    EXPECT_FALSE(Edit(*dialog, 3)->isEnabled());
    EXPECT_TRUE(Edit(*dialog, 3)->text().isEmpty());
    EXPECT_EQ(dialog->GetDlgItemText(IdEqualDivision), "Equal Division");
    dialog->OnOK();
    EXPECT_TRUE(prompts.Boxes().empty());
    EXPECT_EQ(dialog->result(), IDOK);
    float out[kMaxPoints];
    dialog->Values(out);
    EXPECT_EQ(out[0], -100.0f);
    EXPECT_EQ(out[2], 150.26f) << "the value as the edit shows it";
    for (int k = 3; k < kMaxPoints; ++k)
        EXPECT_EQ(out[k], 0.0f) << k;
}

TEST_F(StandardPressureDialogTest, OkRefusesATableOutOfOrderOrWithoutZero)
{
    // Order is judged before the zero point: 20, 20, 30 fails on its equal pair, while -10, 10
    // rises properly and fails only because it crosses zero without holding it. A table that stays
    // on one side, such as 100, 50, 0, crosses nothing. Texts without a number, "" and "abc", are
    // reported as an order error.
    const DialogCase cases[] = {
        {{"100", "50", "0"}, nullptr},
        {{"0", "50", "50"}, " Avoidable Setting. Pressure value must be in order."},
        {{"-10", "10"}, " Avoidable Setting. Please add zero point."},
        {{"-10", "0", "10"}, nullptr},
        {{"20", "20", "30"}, " Avoidable Setting. Pressure value must be in order."},
        {{"", "abc"}, " Avoidable Setting. Pressure value must be in order."},
    };
    const float zeros[kMaxPoints] = {};
    for (const DialogCase& c : cases) {
        auto dialog = Open(zeros, static_cast<int>(c.typed.size()));
        for (std::size_t k = 0; k < c.typed.size(); ++k)
            Edit(*dialog, static_cast<int>(k))->setText(QString::fromLatin1(c.typed[k]));
        const std::size_t before = prompts.Boxes().size();
        dialog->OnOK();
        const std::string what = c.typed.front() + std::string("...");
        if (c.message) {
            // This has to be an ASSERT, because back() on an empty list is undefined.
            ASSERT_EQ(prompts.Boxes().size(), before + 1) << what;
            EXPECT_EQ(prompts.Boxes().back().text, c.message) << what;
            EXPECT_NE(dialog->result(), IDOK) << what << ": stays open";
            float out[kMaxPoints];
            dialog->Values(out);
            // The dialog was opened with zeros, so a typed 50, 10 or 20 would show here if the
            // refused OK had stored it.
            EXPECT_EQ(out[1], 0.0f) << "nothing taken";
        } else {
            EXPECT_EQ(prompts.Boxes().size(), before) << what;
            EXPECT_EQ(dialog->result(), IDOK) << what;
        }
    }
}

TEST_F(StandardPressureDialogTest, LeavingAnEditEmptiesAValueThatBreaksTheOrder)
{
    const float zeros[kMaxPoints] = {};
    auto dialog = Open(zeros, 4);
    Edit(*dialog, 0)->setText("10");
    Edit(*dialog, 1)->setText("10");
    dialog->OnKillFocusEdit(1);
    EXPECT_TRUE(Edit(*dialog, 1)->text().isEmpty()) << "equal to the first decides no order";
    Edit(*dialog, 1)->setText("20");
    dialog->OnKillFocusEdit(1);
    EXPECT_EQ(Edit(*dialog, 1)->text(), "20");
    // The first two points, 10 and 20, set a rising direction, so 15 at point 2 is emptied.
    Edit(*dialog, 2)->setText("15");
    dialog->OnKillFocusEdit(2);
    EXPECT_TRUE(Edit(*dialog, 2)->text().isEmpty()) << "falls in a rising table";
    Edit(*dialog, 2)->setText("20");
    dialog->OnKillFocusEdit(2);
    EXPECT_EQ(Edit(*dialog, 2)->text(), "20") << "equal neighbours pass here";
    dialog->OnOK();
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_EQ(prompts.Boxes()[0].text, " Avoidable Setting. Pressure value must be in order.") << "but not at OK";
    // A falling table.
    Edit(*dialog, 0)->setText("30");
    Edit(*dialog, 1)->setText("20");
    dialog->OnKillFocusEdit(1);
    // 30 then 20 makes the table fall, so 25 is emptied: it is below the first point but rises
    // from its neighbour.
    Edit(*dialog, 2)->setText("25");
    dialog->OnKillFocusEdit(2);
    EXPECT_TRUE(Edit(*dialog, 2)->text().isEmpty());
}

} // namespace
