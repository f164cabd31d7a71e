// The level wizards' rules on arbitrary numbers and records (tag 'W'). Input:
//   [0..39]  ten big-endian floats: SG table temperature, level 1, level 2, angle 1, angle 2, the
//            lower and upper SG, deflection, the typed weights
//   [40]     the application, [41] the number of SG entries read
//   then the record's window from offset 852 (parameters, codes, compensation tables).

#include "FuzzEntries.h"
#include "rules/CalibrationRules.h"
#include "rules/WeightCalData.h"

#include "fieldlink/HartDevTable.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

using fuzzentries::Check;
using fuzzentries::FloatAt;

void CheckRate(const std::optional<float>& rate, int application)
{
    Check(rate.has_value() == (application >= levelwiz::AppLevel && application <= levelwiz::AppDensity));
    if (rate && levelwiz::RateAccepted(*rate))
        Check(std::isfinite(*rate) && *rate >= 0.1f && *rate <= 100.0f);
}

void FuzzWizardRules(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kHead = 42;
    constexpr std::size_t kWindow = 852;
    if (size < kHead)
        return;
    float v[10];
    for (int i = 0; i < 10; ++i)
        v[i] = FloatAt(data + 4 * i);
    const int application = static_cast<std::int8_t>(data[40]);
    const int entries = data[41];

    HartDevTable record = HartDevTable::Initial();
    for (std::size_t i = kHead; i < size && kWindow + (i - kHead) < record.size(); ++i)
        record.setU8(kWindow + (i - kHead), data[i]);

    // The compensated SG is always one of the table's entries read, or entry 0.
    for (int table = 0; table < 3; ++table) {
        const levelwiz::SgTable t = levelwiz::CompensationTableOf(record, table);
        const float sg = levelwiz::CompensatedSg(t, entries, v[0]);
        bool found = false;
        for (int e = 0; e < levelwiz::kSgEntries; ++e)
            found = found || std::bit_cast<std::uint32_t>(t[static_cast<std::size_t>(e)].sg) == std::bit_cast<std::uint32_t>(sg);
        Check(found);
    }
    const levelwiz::CalibrationInputs in = levelwiz::InputsOf(record, entries);
    CheckRate(levelwiz::TwoPointRate(application, v[5], v[6], in.displacer, v[1], v[2], v[3], v[4]), application);
    CheckRate(levelwiz::SinglePointRate(application, v[5], v[6], in.displacer, v[1], v[3]), application);
    const std::vector<levelwiz::TableEntry> reads = levelwiz::CalibrationSgReads(application, entries % 2 == 0);
    Check(reads.size() <= 2u * levelwiz::kSgEntries);
    for (const levelwiz::TableEntry& e : reads)
        Check(e.table <= 1 && e.entry < levelwiz::kSgEntries);

    levelwiz::WeightCalData weight;
    weight.AppIndex = application;
    weight.SgMin = v[5];
    weight.SgMax = v[6];
    weight.TakeDisplacer(record);
    weight.SuggestSecond();
    weight.Actual1 = v[8];
    weight.Actual2 = v[9];
    weight.Angle1 = v[3];
    weight.Angle2 = v[4];
    weight.ComputeRate();
    Check(weight.RateOk == (levelwiz::RateAccepted(weight.Rate) ? 1 : 0));
    (void)levelwiz::PvUnitName(application, record.u8(kWindow));
}

} // namespace

TALVIK_FUZZ_ENTRY('W', FuzzWizardRules);
