// The dual-sensor PV settings page's checks on arbitrary input: the device-variable choices of a
// second sensor and a unit, and the alarm currents typed. Input: a flags byte (bit 0: a second
// sensor), a unit code, then the high and the low alarm current text, ended by a zero byte.

#include "FuzzEntries.h"
#include "PvSettingChecks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace tempcmd;

namespace {

using fuzzentries::Check;

void FuzzDualSensorPvSettings(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return;
    const bool secondSensor = (data[0] & 1) != 0;
    const int unit = data[1];
    const std::vector<int> pv = PvDeviceVariables(secondSensor, unit);
    const std::vector<int> others = OtherDeviceVariables(secondSensor);
    Check(!pv.empty() && pv.front() == 0);
    for (int code : pv)
        Check(!DeviceVariableName(code).isEmpty()
                && std::find(others.begin(), others.end(), code) != others.end());
    const bool temperature = std::find(pv.begin(), pv.end(), 2) != pv.end();
    Check(temperature == (unit >= 32 && unit <= 35));
    Check(secondSensor || std::find(pv.begin(), pv.end(), 1) == pv.end());

    const char* text = reinterpret_cast<const char*>(data + 2);
    const std::size_t rest = size - 2;
    const char* split = static_cast<const char*>(std::memchr(text, 0, rest));
    const std::size_t highLength = split ? static_cast<std::size_t>(split - text) : rest;
    const QString high = QString::fromUtf8(text, static_cast<int>(highLength));
    const QString low = split ? QString::fromUtf8(split + 1, static_cast<int>(rest - highLength - 1)) : QString();
    if (const std::optional<float> h = ReadHighAlarmCurrent(high))
        Check(*h >= 21.75f && *h <= 23.0f);
    if (const std::optional<float> l = ReadLowAlarmCurrent(low))
        Check(*l >= 3.5f && *l <= 3.75f);
}

} // namespace

TALVIK_FUZZ_ENTRY('P', FuzzDualSensorPvSettings);
