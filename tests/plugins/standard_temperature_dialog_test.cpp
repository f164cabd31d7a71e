// The standard-temperature dialog: its texts, the edits of the points in use (ids that do not run
// in one sequence), and OK taking the typed temperatures only when they run strictly in one
// direction and hold a zero point across zero; else the dialog stays open with its message.

#include "../support/PromptRecorder.h"

#include "CalibrateTIds.h"
#include "VrSetStandardT.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace calibratet;
using calibratepress::kMaxPoints;

// The tests open the dialog hidden with a table and a count of points in use, type into its edits
// and call OnOK as the button would. An accepted table ends with IDOK and comes back through
// Values(); a refused one adds one box to the fixture's recorder and leaves the result unset to
// IDOK. Edits are reached by point index through a table of ids, so the tests do not depend on how
// the ids are numbered.
class StandardTemperatureDialogTest : public ::testing::Test {
protected:
    std::unique_ptr<VrSetStandardT> Open(const float (&values)[kMaxPoints], int count)
    {
        auto dialog = std::make_unique<VrSetStandardT>(values, count);
        EXPECT_TRUE(dialog->CreateHidden());
        return dialog;
    }
    static QLineEdit* Edit(VrSetStandardT& d, int k) { return d.GetDlgItemAs<QLineEdit>(kValueEdits[k]); }

    testsupport::PromptRecorder prompts;
};

TEST_F(StandardTemperatureDialogTest, ShowsThePointsInUseUnderItsTexts)
{
    // The last two temperatures, 140 and 160, lie beyond the count of 8, so the zero expected for
    // point 8 shows that Values() drops them.
    const float values[kMaxPoints] = {-20, 0, 20, 40, 60, 80, 100, 120, 140, 160};
    auto dialog = Open(values, 8);
    EXPECT_EQ(dialog->GetDlgItemText(IdPointHeading), "Num.");
    EXPECT_EQ(dialog->GetDlgItemText(IdValueHeading), "Temperature Value");
    EXPECT_EQ(dialog->GetDlgItemText(IDOK), "OK");
    EXPECT_EQ(dialog->GetDlgItemText(IDCANCEL), "Cancel");
    for (int k = 0; k < kMaxPoints; ++k) {
        // Every point must have its edit, in use or not; the ASSERT stops the test before the next
        // lines would dereference a null pointer.
        ASSERT_NE(Edit(*dialog, k), nullptr) << k;
        EXPECT_EQ(Edit(*dialog, k)->isEnabled(), k < 8) << k;
        EXPECT_EQ(Edit(*dialog, k)->text(), k < 8 ? QString::asprintf("%.2f", values[k]) : QString()) << k;
    }
    dialog->OnOK();
    EXPECT_TRUE(prompts.Boxes().empty());
    EXPECT_EQ(dialog->result(), IDOK);
    float out[kMaxPoints];
    dialog->Values(out);
    EXPECT_EQ(out[7], 120.0f);
    EXPECT_EQ(out[8], 0.0f) << "a point not in use";
}

TEST_F(StandardTemperatureDialogTest, OkRefusesTemperaturesOutOfOrderOrWithoutZero)
{
    // Texts are compared exactly, so the leading space counts.
    const char* const notInOrder = " Avoidable Setting. Pressure value must be in order.";
    const char* const noZero = " Avoidable Setting. Please add zero point.";
    struct Case {
        std::vector<const char*> typed;
        const char* message; // null: accepted
    };
    // Both directions are accepted, and zero may be at either end or in the middle. 10, 20, 15
    // turns back after rising, and 30, 30, 40 fails on its first pair although the rest rises.
    // -20, 20 is in order, so only the zero check can refuse it.
    const Case cases[] = {
        {{"0", "50", "100"}, nullptr},
        {{"100", "50", "0"}, nullptr},
        {{"-20", "0", "20"}, nullptr},
        {{"10", "20", "20"}, notInOrder},
        {{"10", "20", "15"}, notInOrder},
        {{"30", "30", "40"}, notInOrder},
        {{"-20", "20"}, noZero},
    };
    const float zeros[kMaxPoints] = {};
    for (const Case& c : cases) {
        auto dialog = Open(zeros, static_cast<int>(c.typed.size()));
        for (std::size_t k = 0; k < c.typed.size(); ++k)
            Edit(*dialog, static_cast<int>(k))->setText(QString::fromLatin1(c.typed[k]));
        const std::size_t before = prompts.Boxes().size();
        dialog->OnOK();
        // Each case needs at least two typed values, since typed[1] is read here without a check.
        const std::string what = c.typed[0] + std::string(", ") + c.typed[1] + "...";
        if (c.message) {
            ASSERT_EQ(prompts.Boxes().size(), before + 1) << what;
            EXPECT_EQ(prompts.Boxes().back().text, c.message) << what;
            EXPECT_NE(dialog->result(), IDOK) << what << ": stays open";
        } else {
            EXPECT_EQ(prompts.Boxes().size(), before) << what;
            EXPECT_EQ(dialog->result(), IDOK) << what;
            float out[kMaxPoints];
            dialog->Values(out);
            // The last point typed is the one compared, so a copy that stopped one short of the
            // count would be caught, as in 0, 50, 100 where 100 must come back.
            EXPECT_EQ(out[c.typed.size() - 1], std::stof(c.typed.back())) << what;
        }
    }
}

} // namespace
