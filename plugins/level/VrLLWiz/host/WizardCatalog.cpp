/*
 * Lists the level wizards and how each is put together from steps. Every catalog entry pairs a
 * button and a title with a builder function; the page calls the builder when the button is
 * clicked and owns the steps it returns. A builder passes the same host and run to all its steps,
 * so an early step can leave values for a later one. A step's position in the list is its index,
 * which makes the order part of the behaviour.
 */
#include "host/WizardCatalog.h"

#include "WizIds.h"

#include "calibration/CInputReadStep.h"
#include "calibration/CLLWetDryCal02.h"
#include "calibration/CLLWetDryCal04.h"
#include "calibration/CLLWetDryCal07.h"
#include "calibration/CLevelEntryStep.h"
#include "calibration/CRateWriterStep.h"
#include "setup/CLLSetUp03.h"
#include "setup/CLLSetUp04.h"
#include "setup/CLLSetUp05.h"
#include "setup/CLLSetUp08.h"
#include "setup/CLLSetUp11.h"
#include "setup/CLLSetUp12.h"
#include "setup/CLLSetUp13.h"
#include "setup/CLLSetUp14.h"
#include "setup/CLLSetUp15.h"
#include "setup/CLLSetUp16.h"
#include "setup/CLLSetUp17.h"
#include "setup/CLLSetUp18.h"
#include "setup/CLLSetUp19.h"
#include "setup/CLLSetUp20.h"
#include "short/CLLDigWiz01.h"
#include "short/CLLDigWiz02.h"
#include "short/CLLDryWiz02.h"
#include "short/CLLRTDWiz01.h"
#include "short/CLLRTDWiz02.h"
#include "short/CLLTrimPVWiz02.h"
#include "short/CLLTrimPVWiz03.h"
#include "steps/CTextStep.h"
#include "weight/CLLWeightBase01.h"
#include "weight/CLLWeightBase01a.h"
#include "weight/CLLWeightBase02.h"
#include "weight/CLLWeightBase03.h"
#include "weight/CLLWeightBase05.h"
#include "weight/CLLWeightBase07.h"
#include "weight/CLLWeightBase08.h"
#include "weight/CWeightEntryStep.h"

using namespace wizid;

namespace {

using Steps = std::vector<std::unique_ptr<CWizStep>>;

// Collects steps of different classes into one list, moving them because a unique_ptr cannot be
// copied out of an initializer list. The fold keeps the argument order, so the first argument
// becomes index 0. The language does not fix the order in which the arguments are constructed, so
// no step's constructor may rely on another's.
template <class... S>
Steps Make(std::unique_ptr<S>... steps)
{
    Steps out;
    (out.push_back(std::move(steps)), ...);
    return out;
}

// A text step whose note (6116 unless said otherwise) shows the text.
std::unique_ptr<CTextStep> Text(UINT templateId, WizardHost& host, WizardRun& run, int text, int control = IdNote)
{
    return std::make_unique<CTextStep>(templateId, host, run, std::vector<std::pair<int, int>>{{control, text}});
}

// A step that shows only its template.
std::unique_ptr<CTextStep> Plain(UINT templateId, WizardHost& host, WizardRun& run)
{
    return std::make_unique<CTextStep>(templateId, host, run, std::vector<std::pair<int, int>>{});
}

// Gives CRateWriterStep a rate only once rateAccepted is set; an empty result makes it send
// nothing.
std::optional<float> LevelsRate(const WizardRun& run)
{
    return run.levels.rateAccepted ? std::optional<float>(run.levels.rate) : std::nullopt;
}

// rateComputed says only that a rate was obtained, not that it is in range; CRateWriterStep checks
// the range itself.
std::optional<float> WetDryRate(const WizardRun& run)
{
    return run.wetDry.rateComputed ? std::optional<float>(run.wetDry.rate) : std::nullopt;
}

// The setup wizard. Its compensation question (index 11) branches: Yes goes on through the
// compensation tables (12 to 16), No to the fluids' SG (17, then the end at 16), No with Density
// ends at 12.
Steps Setup(WizardHost& h, WizardRun& r)
{
    using namespace LLSetUp;
    // Counting from 0, CLLSetUp14 is index 11, CLLSetUp19 index 16 and CLLSetUp20 index 17.
    // Adding, removing or moving an entry shifts the indices after it, and the branches have to be
    // adjusted to match.
    return Make(std::make_unique<CLLSetUp03>(h, r), std::make_unique<CLLSetUp04>(h, r),
                std::make_unique<CLLSetUp05>(h, r), Text(6069, h, r, TxtNote06, IdNote06),
                Text(6070, h, r, TxtNote07, IdNote07), std::make_unique<CLLSetUp08>(h, r),
                Text(6072, h, r, TxtNote09, IdNote09),
                std::make_unique<CTextStep>(6073, h, r,
                                            std::vector<std::pair<int, int>>{{IdNote10a, TxtNote10a},
                                                                             {IdNote10b, TxtNote10b}}),
                std::make_unique<CLLSetUp11>(h, r), std::make_unique<CLLSetUp12>(h, r),
                std::make_unique<CLLSetUp13>(h, r), std::make_unique<CLLSetUp14>(h, r),
                std::make_unique<CLLSetUp15>(h, r), std::make_unique<CLLSetUp16>(h, r),
                std::make_unique<CLLSetUp17>(h, r), std::make_unique<CLLSetUp18>(h, r),
                std::make_unique<CLLSetUp19>(h, r), std::make_unique<CLLSetUp20>(h, r));
}

Steps ProcessRtd(WizardHost& h, WizardRun& r)
{
    return Make(std::make_unique<LLRTDWiz::CLLRTDWiz01>(h, r), std::make_unique<LLRTDWiz::CLLRTDWiz02>(h, r));
}

Steps DigitalTemperature(WizardHost& h, WizardRun& r)
{
    return Make(std::make_unique<LLDigWiz::CLLDigWiz01>(h, r), std::make_unique<LLDigWiz::CLLDigWiz02>(h, r));
}

Steps DryCoupling(WizardHost& h, WizardRun& r)
{
    return Make(Text(6040, h, r, 12061, IdDryNote), std::make_unique<LLDryWiz::CLLDryWiz02>(h, r),
                Plain(6062, h, r));
}

Steps TwoPoint(WizardHost& h, WizardRun& r)
{
    // The false CLevelEntryStep stores level1 and angle1 and resets the level offset, the true one
    // stores level2 and angle2. The false one must come first, as a reset between the two readings
    // would leave the angles taken under different offsets.
    return Make(Text(6038, h, r, TxtWarningManual), Text(6065, h, r, 12064), Text(6083, h, r, 12065),
                std::make_unique<CLevelEntryStep>(6084, h, r, false), Text(6085, h, r, 12067),
                std::make_unique<CLevelEntryStep>(6086, h, r, true), Text(6087, h, r, TxtRateCalibrated),
                std::make_unique<CInputReadStep>(6088, h, r, true),
                std::make_unique<CRateWriterStep>(6089, h, r, QString(), LevelsRate));
}

Steps TrimPvZero(WizardHost& h, WizardRun& r)
{
    return Make(Text(6034, h, r, TxtWarningManual), std::make_unique<LLTrimPVWiz::CLLTrimPVWiz02>(h, r),
                std::make_unique<LLTrimPVWiz::CLLTrimPVWiz03>(h, r), Plain(6090, h, r));
}

Steps SinglePoint(WizardHost& h, WizardRun& r)
{
    // One CLevelEntryStep fills only level1 and angle1, and CInputReadStep is given false where
    // the two-point wizard passes true.
    return Make(Text(6032, h, r, TxtWarningManual), Text(6063, h, r, 12073), Text(6091, h, r, 12074),
                std::make_unique<CLevelEntryStep>(6092, h, r, false), Text(6093, h, r, TxtRateCalibrated),
                std::make_unique<CInputReadStep>(6094, h, r, false),
                std::make_unique<CRateWriterStep>(6095, h, r, QStringLiteral("Downloading data."), LevelsRate));
}

Steps WetDry(WizardHost& h, WizardRun& r)
{
    // CLLWetDryCal04 has to precede CLLWetDryCal07: upperSg starts at 1.0 in a new run, and
    // without that step the rate would be computed with it instead of 0.0.
    return Make(Text(6026, h, r, TxtWarningManual), std::make_unique<LLWetDryCal::CLLWetDryCal02>(h, r),
                Text(6067, h, r, 12076), std::make_unique<LLWetDryCal::CLLWetDryCal04>(h, r),
                Text(6097, h, r, 12078), Text(6098, h, r, 12079), std::make_unique<LLWetDryCal::CLLWetDryCal07>(h, r),
                std::make_unique<CRateWriterStep>(6102, h, r, QStringLiteral("Downloading Data..."), WetDryRate));
}

Steps WeightBased(WizardHost& h, WizardRun& r)
{
    using namespace LLWeightBase;
    return Make(std::make_unique<CLLWeightBase01>(h, r), std::make_unique<CLLWeightBase01a>(h, r),
                std::make_unique<CLLWeightBase02>(h, r), std::make_unique<CLLWeightBase03>(h, r),
                std::make_unique<CWeightEntryStep>(6010, h, r, false), Text(6105, h, r, 12087),
                std::make_unique<CLLWeightBase05>(h, r), std::make_unique<CWeightEntryStep>(6107, h, r, true),
                std::make_unique<CLLWeightBase07>(h, r), std::make_unique<CLLWeightBase08>(h, r));
}

// The compensation tables of the process fluids' SG, then the finish step.
Steps EditSpecialGravity(WizardHost& h, WizardRun& r)
{
    // Both steps are shared with Setup but sit elsewhere in its list: CLLSetUp19 is index 1 here
    // and 16 there, so a fixed index would not fit both wizards.
    return Make(std::make_unique<LLSetUp::CLLSetUp16>(h, r), std::make_unique<LLSetUp::CLLSetUp19>(h, r));
}

// The torque tube's compensation table, then the finish step.
Steps EditMeta(WizardHost& h, WizardRun& r)
{
    return Make(std::make_unique<LLSetUp::CLLSetUp18>(h, r), std::make_unique<LLSetUp::CLLSetUp19>(h, r));
}

} // namespace

WizardCatalog LevelWizards()
{
    // The page starts the first entry whose button matches and hides chooser buttons that have no
    // entry. A new button also needs a place in the page template and in one of the page's
    // visibility lists. The last two entries run under the setup wizard's title although their
    // buttons have labels of their own.
    return {
        {IdSetupWiz, TxtSetupWiz, Setup},
        {IdProcessRtd, TxtProcessRtd, ProcessRtd},
        {IdDigitalTemp, TxtDigitalTemp, DigitalTemperature},
        {IdDryCoupling, TxtDryCoupling, DryCoupling},
        {IdTwoPoint, TxtTwoPoint, TwoPoint},
        {IdTrimPvZero, TxtTrimPvZero, TrimPvZero},
        {IdSinglePoint, TxtSinglePoint, SinglePoint},
        {IdWetDry, TxtWetDry, WetDry},
        {IdWeightBased, TxtWeightBased, WeightBased},
        {IdEditSg, TxtSetupWiz, EditSpecialGravity},
        {IdEditMeta, TxtSetupWiz, EditMeta},
    };
}
