/*
 * Decides, from codes and typed text alone, what a sensor page may send and show. SensorChanged
 * compares the boxes with the shown codes, and SensorChangeRequest fills the gaps from the device
 * before it checks and builds the request. The R0 functions work from one plan, chosen by
 * thermometer type.
 */
#include "EarliestSensorChecks.h"

#include "global/SensorOptionLists.h"
#include "global/TypedNumber.h"

#include <cmath>

namespace tempcmd {

namespace {

constexpr int kEarliestLowestWiring = 2;
constexpr int kEarliestHighestWiring = 4;
constexpr int kEarliestHighestType = 16;
constexpr float kNearZeroDegrees = 6.0f;
constexpr int kSensorApplySteps = 11;

// With 3 shown, choosing 4 is a change, while 3 or no selection is none.
bool ChoiceDiffers(int shown, int chosen)
{
    return chosen != kNoCode && chosen != shown;
}

int ChosenOrDevice(int chosen, int device)
{
    return chosen != kNoCode ? chosen : device;
}

} // namespace

bool SensorChanged(const SensorChoice& shown, const SensorChoice& chosen)
{
    return ChoiceDiffers(shown.type, chosen.type) || ChoiceDiffers(shown.wiring, chosen.wiring)
        || ChoiceDiffers(shown.coldJunction, chosen.coldJunction);
}

// With only wiring 3 chosen and a device holding type 5 and cold junction 1, the request carries
// 5, 3 and 1.
std::optional<QByteArray> SensorChangeRequest(Sensor sensor, const SensorChoice& chosen, const SensorChoice& device)
{
    const int type = ChosenOrDevice(chosen.type, device.type);
    const int wiring = ChosenOrDevice(chosen.wiring, device.wiring);
    const int cold = ChosenOrDevice(chosen.coldJunction, device.coldJunction);
    // Checked before the casts to BYTE, which would cut 260 down to a valid-looking 4.
    if (type < 1 || type > kEarliestHighestType || wiring < kEarliestLowestWiring || wiring > kEarliestHighestWiring || (cold != 0 && cold != 1))
        return std::nullopt;
    return SensorSettingRequest(sensor, static_cast<BYTE>(type), static_cast<BYTE>(wiring), cold == 1);
}

std::optional<R0Plan> R0PlanFor(int typeCode)
{
    switch (typeCode) {
    case 3:
        return R0Plan{1, 50.0f};
    case 4:
    case 5:
        return R0Plan{1, 100.0f};
    case 6:
        return R0Plan{2, 1000.0f};
    default:
        return std::nullopt;
    }
}

bool NearZero(float raw)
{
    // The limit itself counts as near, on both sides of zero; a NaN reading does not.
    return std::fabs(raw) <= kNearZeroDegrees;
}

float R0FactorOf(float ohm, const R0Plan& plan)
{
    // 100.2 ohms against a nominal 100 gives 1.002.
    return ohm / plan.nominalOhm;
}

std::optional<float> ReadR0Factor(const QString& text)
{
    return ReadTypedNumber<float>(text, {.lowest = 0.9f, .highest = 1.1f});
}

int SensorApplyProgress(int step)
{
    // Multiplying first keeps the integer division useful: step 1 gives 9, step 6 gives 54 and
    // step 11 gives 100.
    return step * 100 / kSensorApplySteps;
}

QString ChannelStateText(int code)
{
    return SensorFaultTableView.GetStrByCode(code);
}

} // namespace tempcmd
