/*
 * Turns page values into device requests and device records back into page texts, without touching
 * a widget or the connection. A reading job passes through here twice: ReadRequests gives what to
 * send, and after the exchanges ReadDisplay picks the values from the record and names the edits
 * for them. Both switch over the same ReadJob, so the two must be kept in step: a value shown for
 * a job should be one its requests refresh. Calculations, typed input and write requests report
 * failure with an empty optional, which the caller must test before use.
 */
#include "FactoryLogic.h"

#include "FactoryIds.h"
#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "fieldlink/MakerRecordOffsets.h"

#include <cmath>

namespace llfactory {

namespace {

using levelcmd::FactoryValue;
using levelcmd::Parameter;
using levelcmd::Request;
using levelcmd::Setting;
namespace rec = MakerRecordOffset;

// The highest address, 16777215, has 8 digits. The limit also keeps the sum in ReadLongAddress
// from overflowing, as 99999999 fits easily in 32 bits.
constexpr std::size_t kMaxLongAddressDigits = 8;

Request ReadSetting(Setting setting)
{
    return {levelcmd::kReadSetting, levelcmd::ReadSettingRequest(setting)};
}

Request ReadFactory(FactoryValue value)
{
    return {levelcmd::kReadFactoryValue, levelcmd::ReadFactoryValueRequest(value)};
}

float SettingOf(const HartDevTable& record, Setting setting)
{
    // The table holds 4-byte floats in the order of the enum, so the enumerator's number is the
    // index. The two functions below work alike: parameter 7 lies 28 bytes into its table, factory
    // value 2 lies 8 bytes into its own.
    return record.f32(rec::FloatTable130 + 4 * static_cast<std::size_t>(setting));
}

float ParameterOf(const HartDevTable& record, Parameter parameter)
{
    return record.f32(rec::FloatTable128 + 4 * static_cast<std::size_t>(parameter));
}

float FactoryOf(const HartDevTable& record, FactoryValue value)
{
    return record.f32(rec::FloatTable170 + 4 * static_cast<std::size_t>(value));
}

// Stops NaN and infinity, for instance from a quotient too large for a float, before they can
// reach an edit or a write.
std::optional<float> Finite(float value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::vector<Request> ReadRequests(ReadJob job)
{
    switch (job) {
    case ReadJob::NegativeVoltage:
    case ReadJob::PositiveVoltage:
    case ReadJob::CurrentVoltage:
        // These three jobs send the same request; they differ only in the edit that ReadDisplay
        // chooses for the answer.
        return {ReadSetting(Setting::TorqueTubeVoltage)};
    case ReadJob::AngleValues:
        return {ReadFactory(FactoryValue::AngleImbalance), ReadFactory(FactoryValue::AngleStandard),
                ReadFactory(FactoryValue::VoltageImbalance)};
    case ReadJob::LowTemperature:
    case ReadJob::HighTemperature:
        // The voltage and the temperature are read in one job, close together in time, because the
        // coefficient is calculated from such pairs.
        return {ReadSetting(Setting::TorqueTubeVoltage),
                {levelcmd::kReadParameter, levelcmd::ReadParameterRequest(Parameter::ElectronicsTemperatureOffset)}};
    case ReadJob::Coefficient:
        return {ReadFactory(FactoryValue::SensorTemperatureCoefficient)};
    case ReadJob::LongAddress:
        return {{levelcmd::kReadDeviceIdentifier, {}}};
    case ReadJob::CurrentAngle:
        return {ReadSetting(Setting::RotationAngle)};
    }
    // Reached only by a value outside the enumerators; the empty list means nothing to send.
    return {};
}

std::vector<ShownText> ReadDisplay(ReadJob job, const HartDevTable& record)
{
    // Both texts are made before the switch because several cases share them. For a job that did
    // not request them they come from whatever the record holds, and its case leaves them unused.
    const QString voltage = ValueText(SettingOf(record, Setting::TorqueTubeVoltage));
    // The temperature of the coefficient procedure is parameter 7.
    const QString temperature = ValueText(ParameterOf(record, Parameter::ElectronicsTemperatureOffset));
    switch (job) {
    case ReadJob::NegativeVoltage:
        return {{IdNegativeVoltage, voltage}};
    case ReadJob::PositiveVoltage:
        return {{IdPositiveVoltage, voltage}};
    case ReadJob::AngleValues:
        return {{IdAngleStandard, ValueText(FactoryOf(record, FactoryValue::AngleStandard))},
                {IdAngleImbalance, ValueText(FactoryOf(record, FactoryValue::AngleImbalance))},
                {IdVoltageImbalance, ValueText(FactoryOf(record, FactoryValue::VoltageImbalance))}};
    case ReadJob::LowTemperature:
        return {{IdLowTemperature, temperature}, {IdLowVoltage, voltage}};
    case ReadJob::HighTemperature:
        return {{IdHighTemperature, temperature}, {IdHighVoltage, voltage}};
    case ReadJob::Coefficient:
        return {{IdCoefficient, ValueText(FactoryOf(record, FactoryValue::SensorTemperatureCoefficient))}};
    case ReadJob::LongAddress:
        return {{IdLongAddress, QString::number(LongAddressOf(record))}};
    case ReadJob::CurrentAngle:
        // The measured angle goes to the imbalance edit, replacing any stored imbalance shown
        // there.
        return {{IdAngleImbalance, ValueText(SettingOf(record, Setting::RotationAngle))}};
    case ReadJob::CurrentVoltage:
        return {{IdVoltageImbalance, voltage}};
    }
    return {};
}

QString ValueText(float value)
{
    // Six decimals are shown, so 1.5 becomes "1.500000" and digits beyond the sixth are rounded
    // away.
    return QString::asprintf("%f", static_cast<double>(value));
}

std::optional<float> AngleStandard(float negativeAngle, float positiveAngle, float negativeVoltage,
                                   float positiveVoltage)
{
    const float divisor = positiveVoltage - negativeVoltage;
    // An infinite divisor must be caught here: it would make the quotient 0, which Finite lets
    // through. With angles -30 and 30 and voltages 1 and 4 the result is 60 / 3 = 20.
    if (divisor == 0.0f || !std::isfinite(divisor))
        return std::nullopt;
    return Finite((positiveAngle - negativeAngle) / divisor);
}

std::optional<float> TemperatureCoefficient(float lowTemperature, float highTemperature, float lowVoltage,
                                            float highVoltage)
{
    // Taking the product first lets one test catch both equal temperatures and a zero voltage.
    // From 20 to 70 degrees with voltages 2.1 and 2.0 the result is 0.1 / (50 * 2.0) = 0.001,
    // positive because the voltage falls as it gets warmer.
    const float divisor = (highTemperature - lowTemperature) * highVoltage;
    if (divisor == 0.0f || !std::isfinite(divisor))
        return std::nullopt;
    return Finite((lowVoltage - highVoltage) / divisor);
}

std::optional<DWORD> ReadLongAddress(const QString& text)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty() || digits.size() > static_cast<qsizetype>(kMaxLongAddressDigits))
        return std::nullopt;
    DWORD value = 0;
    for (const QChar c : digits) {
        // Compares with the plain digits 0 to 9, so signs, inner blanks and the digits of other
        // scripts are refused.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + static_cast<DWORD>(c.unicode() - u'0');
    }
    // Still needed after the length check: 16777216 has 8 digits too.
    if (value > kHighestLongAddress)
        return std::nullopt;
    return value;
}

DWORD LongAddressOf(const HartDevTable& record)
{
    const std::size_t at = DevTableOffset::DeviceId;
    // The casts widen each byte before it is shifted. Bytes 1, 2 and 3 give 65536 + 512 + 3 =
    // 66051.
    return static_cast<DWORD>(record.u8(at)) << 16 | static_cast<DWORD>(record.u8(at + 1)) << 8 | record.u8(at + 2);
}

std::optional<std::vector<Request>> AngleWriteRequests(float voltageImbalance, float angleStandard,
                                                       float angleImbalance)
{
    std::vector<Request> out;
    // The order matters to WriteAngleValues, which reads back only when the last write, the angle
    // imbalance, was answered.
    const std::pair<FactoryValue, float> writes[] = {{FactoryValue::VoltageImbalance, voltageImbalance},
                                                     {FactoryValue::AngleStandard, angleStandard},
                                                     {FactoryValue::AngleImbalance, angleImbalance}};
    for (const auto& [which, value] : writes) {
        const std::optional<QByteArray> data = levelcmd::FactoryValueRequest(which, value);
        // One refused value drops the whole list, so no partial set of angle values is sent.
        if (!data)
            return std::nullopt;
        out.push_back({levelcmd::kWriteFactoryValue, *data});
    }
    return out;
}

std::optional<Request> CoefficientWriteRequest(float coefficient)
{
    const std::optional<QByteArray> data =
        levelcmd::FactoryValueRequest(FactoryValue::SensorTemperatureCoefficient, coefficient);
    if (!data)
        return std::nullopt;
    return Request{levelcmd::kWriteFactoryValue, *data};
}

std::optional<Request> LongAddressWriteRequest(DWORD address)
{
    // The 24-bit limit is left to DeviceIdentifierRequest, whose empty result is passed on.
    const std::optional<QByteArray> data = levelcmd::DeviceIdentifierRequest(address);
    if (!data)
        return std::nullopt;
    return Request{levelcmd::kWriteDeviceIdentifier, *data};
}

Request IdentifyAgain()
{
    return {levelcmd::kReadUniqueIdentifier, {}};
}

} // namespace llfactory
