#pragma once

// What the level factory tool computes, sends and shows, apart from the page: the requests of
// each job, what a job's record shows in which edit, the two calculations and the long address
// typed by the user. Pure functions, so the page, its tests and the fuzz target judge alike.

#include "RequestList.h"

#include "fieldlink/HartDevTable.h"
#include "platform/WinTypes.h"

#include <QString>

#include <optional>
#include <vector>

namespace llfactory {

// The reading jobs: the seven Read buttons and the two Read Cur buttons.
enum class ReadJob {
    NegativeVoltage,
    PositiveVoltage,
    AngleValues,
    LowTemperature,
    HighTemperature,
    Coefficient,
    LongAddress,
    CurrentAngle,
    CurrentVoltage,
};

// The requests a reading job sends, in order.
std::vector<levelcmd::Request> ReadRequests(ReadJob job);

// An edit and the text it shows.
struct ShownText {
    int control = 0;
    QString text;
    bool operator==(const ShownText&) const = default;
};
// What a reading job shows from the record its last exchange left: the values "%f", the long
// address (record bytes 3 to 5, most significant first) as a decimal number.
std::vector<ShownText> ReadDisplay(ReadJob job, const HartDevTable& record);

// A value as the page shows it: "%f".
QString ValueText(float value);

// (positive angle - negative angle) / (positive voltage - negative voltage); nothing when the
// voltages are equal or the result is not finite.
std::optional<float> AngleStandard(float negativeAngle, float positiveAngle, float negativeVoltage,
                                   float positiveVoltage);
// (low-temperature voltage - high-temperature voltage) / ((high - low temperature) * high-temperature
// voltage); nothing when the temperatures are equal, the high-temperature voltage is 0 or the
// result is not finite.
std::optional<float> TemperatureCoefficient(float lowTemperature, float highTemperature, float lowVoltage,
                                            float highVoltage);

inline constexpr DWORD kHighestLongAddress = 0xFFFFFF;
// A typed long address: the whole text (blanks around it allowed) a decimal number of 0 to
// 16777215; nothing for any other text.
std::optional<DWORD> ReadLongAddress(const QString& text);
// The 24-bit device identifier the record holds (bytes 3 to 5).
DWORD LongAddressOf(const HartDevTable& record);

// Write angle values: 171 for the voltage imbalance, the angle standard, the angle imbalance.
std::optional<std::vector<levelcmd::Request>> AngleWriteRequests(float voltageImbalance, float angleStandard,
                                                                 float angleImbalance);
// Write temperature coefficient: 171 for factory value 2.
std::optional<levelcmd::Request> CoefficientWriteRequest(float coefficient);
// Write long address: 173 with the new identifier; nothing above 24 bits.
std::optional<levelcmd::Request> LongAddressWriteRequest(DWORD address);
// A write job reads back with the requests of the matching reading job (AngleValues, Coefficient).
// Command 0: identifies the device again, so the record carries its new long address.
levelcmd::Request IdentifyAgain();

} // namespace llfactory
