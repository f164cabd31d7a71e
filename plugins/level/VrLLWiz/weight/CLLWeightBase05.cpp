/*
 * Works out the second weight on each entry and shows it with its unit; SuggestSecond must come
 * first, because the text is built from Suggested2.
 */
#include "weight/CLLWeightBase05.h"

#include "WizIds.h"

using namespace wizid;

namespace LLWeightBase {

CLLWeightBase05::CLLWeightBase05(WizardHost& host, WizardRun& run) : CWizStep(6106, host, run)
{
    SetTexts({{IdNote, 12085}});
}

void CLLWeightBase05::Enter()
{
    levelwiz::WeightCalData& weight = Run().weight;
    weight.SuggestSecond();
    SetDlgItemText(IdSuggested2,
                   QString::asprintf("%f ", static_cast<double>(weight.Suggested2)) + weight.UnitName);
}

} // namespace LLWeightBase
