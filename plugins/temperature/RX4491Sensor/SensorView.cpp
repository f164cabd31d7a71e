/*
 * Works out what the sensor page shows and offers from the readout, the family and the current
 * choices, without touching a control. The channel's unit decides which sensor types are listed,
 * and the type in turn decides the wire counts and the cold-junction choices. Values not yet read
 * from the device get no text. The results are plain values that the page has to apply itself.
 */
#include "SensorView.h"

#include "global/TableAliases.h"
#include "global/UnitPositions.h"

#include <bit>
#include <cmath>

namespace sensorpage {

namespace {

constexpr int kCelsius = 32;
constexpr int kKelvin = 35;
constexpr int kMillivolt = 36;
constexpr int kOhm = 37;
constexpr int kFeet = 44;
constexpr int kMetres = 45;
constexpr int kInches = 47;
constexpr int kCentimetres = 48;
constexpr int kMillimetres = 49;
constexpr int kFourWires = 4;

bool IsTemperatureUnit(int unit)
{
    // The range takes in 33 and 34 as well, the HART codes for Fahrenheit and Rankine.
    return unit >= kCelsius && unit <= kKelvin;
}

bool IsLengthUnit(int unit)
{
    return unit == kFeet || unit == kMetres || unit == kInches || unit == kCentimetres || unit == kMillimetres;
}

// Whether a family offers the type for a channel of the unit.
bool Offered(Variant variant, int type, int unit)
{
    // Types 1 and 2 are kept out here because they are the plain ohm inputs, offered below for
    // ohms.
    if (IsTemperatureUnit(unit))
        return !IsMillivoltType(variant, type) && type > 2;
    if (unit == kMillivolt)
        return IsMillivoltType(variant, type);
    if (unit == kOhm)
        return type == 1 || type == 2;
    // A liquid level is measured through the 4000-ohm input on the dual-sensor transmitters.
    return variant == Variant::DualSensor && IsLengthUnit(unit) && type == 2;
}

QString Fixed3(float v)
{
    // asprintf writes "." in every locale, which is also the form the typed-number reader accepts.
    return QString::asprintf("%.3f", static_cast<double>(v));
}

QString Fixed6(float v)
{
    return QString::asprintf("%f", static_cast<double>(v));
}

QString WholeNumber(std::uint32_t count)
{
    // The device's count as the float the page keeps it in, cut towards zero.
    return QString::number(static_cast<long long>(std::trunc(static_cast<double>(static_cast<float>(count)))));
}

} // namespace

// A unit that no type fits leaves the list empty for sensor 0 and with "No Sensor" alone for
// sensor 1.
std::vector<TypeItem> SensorTypes(Variant variant, int sensor, int unit)
{
    std::vector<TypeItem> items;
    if (sensor == 1)
        items.push_back({kNoSensor, QStringLiteral("No Sensor")});
    const CodeTable list = SensorTypeList(variant);
    for (int row = 0; row < list.count; ++row) {
        const int code = list.GetCode(row);
        if (Offered(variant, code, unit))
            items.push_back({code, list.GetStr(row)});
    }
    return items;
}

std::vector<int> WireCounts(Variant variant, int sensor, int type)
{
    if (type == kNoSensor)
        return {2};
    // Only the first sensor can be wired with four wires.
    if (IsResistanceType(variant, type))
        return sensor == 0 ? std::vector<int>{2, 3, kFourWires} : std::vector<int>{2, 3};
    if (IsMillivoltType(variant, type) || IsThermocoupleType(variant, type))
        return {2};
    // A type of none of these classes gets no wire counts, so callers must cope with an empty
    // list.
    return {};
}

// Keep arises only on the dual-sensor family, for a type that is in none of the three classes; the
// ZV718 family adds the item for whatever is not removed.
SensorTwoValueItem SensorTwoValue(Variant variant, int sensorTwoType)
{
    if (sensorTwoType == kNoSensor || IsThermocoupleType(variant, sensorTwoType))
        return SensorTwoValueItem::Remove;
    if (variant == Variant::Zv718)
        return SensorTwoValueItem::Add;
    const bool resistanceOrMillivolt =
        IsResistanceType(variant, sensorTwoType) || IsMillivoltType(variant, sensorTwoType);
    return resistanceOrMillivolt ? SensorTwoValueItem::Add : SensorTwoValueItem::Keep;
}

ColdJunctionControls ColdJunctionOffered(Variant variant, bool disabling, int type, int mode)
{
    ColdJunctionControls c;
    c.box = !disabling && IsThermocoupleType(variant, type);
    // Tied to the box, so a fixed-value mode left over from a thermocouple does not open the edit
    // for another type.
    c.fixedValue = c.box && mode == kModeFixedValue;
    return c;
}

// False both for "No Sensor" and while the setting has not been read.
bool SensorTwoPresent(const SensorReadout& readout)
{
    const auto& setting = readout.sensors[1].setting;
    return setting && setting->type != kNoSensor;
}

// A single bit picks its text by position: 0x20 is bit 5, giving 4563 + 1 + 5 = 4569. Several bits
// at once, such as 0x03, give 4568, the same text as bit 0x10 alone.
int ChannelTextId(int status)
{
    constexpr int kSuccess = 4563;
    constexpr int kConfigurationError = 4568;
    if (status == 0)
        return kSuccess;
    // Bits 1, 2, 4 ... 128 have the texts 4564 to 4571 in bit order.
    if (status > 0 && status <= 0x80 && (status & (status - 1)) == 0)
        return kSuccess + 1 + std::countr_zero(static_cast<unsigned>(status));
    return kConfigurationError;
}

std::optional<QString> UnitText(int unit)
{
    const int row = VrTemUnit::GetUnitMatrixIndexByCode(unit);
    if (row < 0)
        return std::nullopt;
    // The row found in one table indexes the other, so both must keep the same order of units.
    return QString::fromUtf8(TempModuleUnitTable[row]);
}

SensorTexts ShownTexts(const SensorState& sensor)
{
    SensorTexts t;
    if (const auto& s = sensor.setting) {
        t.upper = Fixed3(s->upper);
        t.lower = Fixed3(s->lower);
        t.span = Fixed3(s->span);
        t.raw = WholeNumber(s->rawCount);
        t.r0 = Fixed6(s->r0);
        t.coldJunction = Fixed3(s->coldJunction);
    }
    if (const auto& v = sensor.realValues)
        t.realValues = {Fixed3(v->ohm500), Fixed3(v->ohm2000), Fixed3(v->ohm4000), Fixed3(v->millivolt)};
    if (const auto& p = sensor.levelPoints)
        t.levelPoints = {Fixed6((*p)[0]), Fixed6((*p)[1])};
    return t;
}

LevelControlOffers LevelControls(const SensorReadout& readout)
{
    LevelControlOffers offers;
    const auto& one = readout.sensors[0].setting;
    // Sensor 0's unit governs both columns; -1 stands for a setting not yet read and matches no
    // unit, leaving the offers at their defaults.
    const int unit = one ? one->unit : -1;
    const bool present = SensorTwoPresent(readout);
    const Offer second = present ? Offer::On : Offer::Off;
    if (unit == kMetres) {
        offers.pointBox = {Offer::On, second};
        offers.value = {Offer::On, second};
        offers.apply = {Offer::On, second};
        offers.restore = {Offer::On, second};
    } else if (IsLengthUnit(unit)) {
        // In other length units a point can still be chosen, but value and restore keep their
        // defaults and Apply is left as it is.
        offers.pointBox = {Offer::On, second};
        offers.apply = {Offer::Keep, Offer::Keep};
    }
    return offers;
}

} // namespace sensorpage
