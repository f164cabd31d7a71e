// The loop-current trim page's entry: the fixed and measured currents the user types. A current
// taken is a finite number (a fixed one never near 0.0, which would leave fixed-current mode) and
// goes out as four bytes that read back as the same float.

#include "FuzzEntries.h"

#include "CurrentTrimRules.h"
#include "SettingRequests.h"

#include <QString>

#include <bit>
#include <cmath>
#include <cstdlib>

namespace {

using namespace calibratecurrent;

float BigEndianFloat(const QByteArray& bytes)
{
    std::uint32_t bits = 0;
    for (char byte : bytes)
        bits = (bits << 8) | static_cast<std::uint8_t>(byte);
    return std::bit_cast<float>(bits);
}

void CheckSent(const TypedCurrent& typed)
{
    if (typed.verdict != TypedCurrent::Value)
        return;
    if (!std::isfinite(typed.milliamps))
        std::abort();
    const std::optional<QByteArray> request = tempcmd::LoopCurrentZeroTrimRequest(typed.milliamps);
    if (!request || request->size() != 4 || BigEndianFloat(*request) != typed.milliamps)
        std::abort();
}

void FuzzCalibrateCurrent(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TypedCurrent fixed = ReadFixedCurrent(text);
    if (fixed.verdict == TypedCurrent::Value && std::fabs(fixed.milliamps) < 1e-7f)
        std::abort();
    CheckSent(fixed);
    CheckSent(ReadMeasuredCurrent(text));
}

} // namespace

TALVIK_FUZZ_ENTRY('C', FuzzCalibrateCurrent);
