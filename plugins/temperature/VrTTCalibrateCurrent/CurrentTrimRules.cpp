/*
 * Turns the index of the value box into a current or a trim command, and typed text into a current
 * with a verdict. Both edits share one parser, and the fixed current adds a lower limit to it.
 */
#include "CurrentTrimRules.h"

#include "TemperatureCommandIds.h"

#include "global/TypedNumber.h"

#include <cmath>

namespace calibratecurrent {

namespace {

constexpr float kFourMilliamps = 4.0f;
constexpr float kTwentyMilliamps = 20.0f;
constexpr double kSmallestFixedCurrent = 1e-7;

} // namespace

float FixedCurrentOfChoice(int choice)
{
    switch (choice) {
    case ChoiceFourMilliamps: return kFourMilliamps;
    case ChoiceTwentyMilliamps: return kTwentyMilliamps;
    // Index 0 and the -1 of a box without a selection both give 0.0, the request to leave
    // fixed-current mode.
    default: return 0.0f;
    }
}

std::optional<BYTE> TrimCommandOfChoice(int choice)
{
    switch (choice) {
    case ChoiceFourMilliamps: return tempcmd::kTrimLoopCurrentZero;
    case ChoiceTwentyMilliamps: return tempcmd::kTrimLoopCurrentGain;
    default: return std::nullopt;
    }
}

TypedCurrent ReadMeasuredCurrent(const QString& text)
{
    if (text.isEmpty())
        return {};
    const std::optional<float> value = ReadTypedNumber<float>(text);
    if (!value)
        return {TypedCurrent::NotANumber};
    return {TypedCurrent::Value, *value};
}

TypedCurrent ReadFixedCurrent(const QString& text)
{
    TypedCurrent typed = ReadMeasuredCurrent(text);
    // A typed 0 parses as a Value and becomes NotANumber here; milliamps keeps the parsed number,
    // so check the verdict first.
    if (typed.verdict == TypedCurrent::Value && std::fabs(static_cast<double>(typed.milliamps)) < kSmallestFixedCurrent)
        typed.verdict = TypedCurrent::NotANumber;
    return typed;
}

} // namespace calibratecurrent
