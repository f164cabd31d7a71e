/*
 * Chooses the entries for four dependent lists from a configuration name, a device revision and
 * the code selected in the preceding list. The sensor types come from shared code tables filtered
 * by Rows, the other lists from constant vectors, and WithBlank adds the "not set" entry where it
 * is offered. An absent result means "leave the list alone", while a present one replaces the list
 * even when it is empty. The name functions at the end turn codes back into texts.
 */
#include "app/GenerateLists.h"

#include "global/SensorOptionLists.h"

namespace generatelists {
namespace {

// The three spaces sort ahead of the other texts, so the entry ends up first when the list is
// sorted by text. Its code matches no unit, sensor type, wiring or cold-junction code used here.
const Entry kBlank{QStringLiteral("   "), kBlankCode};

// The 17 sensor types of the dual-sensor transmitter, the 22 of the ZV718 at device revision 2
// and the 15 of its other revisions are the shared tables I, C and B.
const CodeTable& Rx4491Sensors() { static const CodeTable t{SensorTypeTableI}; return t; }
// Each table is a function-local static, so it is constructed on the first call and not during
// static initialisation.
const CodeTable& Zv718Rev2Sensors() { static const CodeTable t{SensorTypeTableC}; return t; }
const CodeTable& Zv718Sensors() { static const CodeTable t{SensorTypeTableB}; return t; }

const std::vector<Entry> kTemperatureUnits = {
    {QStringLiteral("°C"), 32}, {QStringLiteral("°F"), 33}, {QStringLiteral("°R"), 34},
    {QStringLiteral("K"), 35},  {QStringLiteral("mV"), 36}, {QStringLiteral("Ohm"), 37}};
const std::vector<Entry> kLengthUnits = {{QStringLiteral("ft"), 44}, {QStringLiteral("meter"), 45},
                                         {QStringLiteral("in"), 47}, {QStringLiteral("cm"), 48},
                                         {QStringLiteral("mm"), 49}};
// FirstWirings takes a prefix of this vector, so two-wire must stay first.
const std::vector<Entry> kWirings = {
    {QStringLiteral("二线制"), 2}, {QStringLiteral("三线制"), 3}, {QStringLiteral("四线制"), 4}};
const std::vector<Entry> kRx4491ColdJunction = {{QStringLiteral("冷端禁止"), 0},
                                                {QStringLiteral("内部测量"), 1},
                                                {QStringLiteral("固定值"), 2},
                                                {QStringLiteral("传感器2测量"), 3}};
const std::vector<Entry> kZv718ColdJunction = {{QStringLiteral("冷端补偿禁止"), 0},
                                               {QStringLiteral("冷端补偿内部测量使能"), 1},
                                               {QStringLiteral("冷端补偿外部设定"), 2},
                                               {QStringLiteral("冷端补偿外部测量使能"), 3}};

// Codes 36 (mV) and 37 (Ohm) are in kTemperatureUnits too, but they are excluded here because they
// select sensor types of their own.
bool IsTemperatureUnit(int unit)
{
    return unit >= 32 && unit <= 35;
}

// The rows of a table whose codes pass keep, in row order.
template <class Keep>
std::vector<Entry> Rows(const CodeTable& table, Keep keep)
{
    std::vector<Entry> rows;
    for (int i = 0; i < table.count; ++i) {
        const int code = table.GetCode(i);
        if (keep(code))
            rows.push_back({table.GetStr(i), code});
    }
    return rows;
}

std::vector<Entry> WithBlank(std::vector<Entry> entries)
{
    entries.push_back(kBlank);
    return entries;
}

// The count must be from 0 to 3: 1 gives two-wire only, 3 gives all the wirings.
std::vector<Entry> FirstWirings(int count)
{
    return {kWirings.begin(), kWirings.begin() + count};
}

QString NameIn(const std::vector<Entry>& list, int code)
{
    for (const Entry& e : list) {
        if (e.code == code)
            return e.text;
    }
    return {};
}

} // namespace

List Units(const QString& config)
{
    if (config == QLatin1String(kRx4491) || config == QLatin1String(kZv718R))
        return WithBlank(kTemperatureUnits);
    if (config == QLatin1String(kZv718)) {
        // Six temperature and electrical units, five length units and the blank entry make 12.
        std::vector<Entry> units = kTemperatureUnits;
        units.insert(units.end(), kLengthUnits.begin(), kLengthUnits.end());
        return WithBlank(units);
    }
    // Still a list, so units left from an earlier device are replaced by the blank entry.
    return std::vector<Entry>{kBlank};
}

List SensorTypes(const QString& config, int deviceRevision, int unitCode)
{
    if (config == QLatin1String(kRx4491)) {
        if (deviceRevision != 1)
            return std::nullopt;
        // The three filters split codes 1 to 17 without overlap: °F (33) offers 3 to 8 and 10 to
        // 17, mV offers 9, and Ohm offers 1 and 2. With another unit code, such as the blank 6666,
        // all rows are offered.
        if (IsTemperatureUnit(unitCode))
            return WithBlank(Rows(Rx4491Sensors(), [](int c) { return (c >= 3 && c <= 8) || (c >= 10 && c <= 17); }));
        if (unitCode == 36)
            return WithBlank(Rows(Rx4491Sensors(), [](int c) { return c == 9; }));
        if (unitCode == 37)
            return WithBlank(Rows(Rx4491Sensors(), [](int c) { return c == 1 || c == 2; }));
        return WithBlank(Rows(Rx4491Sensors(), [](int) { return true; }));
    }
    if (config == QLatin1String(kZv718R)) {
        if (deviceRevision != 2)
            return std::nullopt;
        if (IsTemperatureUnit(unitCode))
            return WithBlank(Rows(Zv718Rev2Sensors(), [](int c) { return c != 1 && c != 2 && c != 13; }));
        if (unitCode == 36)
            return WithBlank(Rows(Zv718Rev2Sensors(), [](int c) { return c == 13; }));
        if (unitCode == 37)
            return WithBlank(Rows(Zv718Rev2Sensors(), [](int c) { return c == 1 || c == 2; }));
        // Unlike the RX4491 branch, a unit outside 32 to 37 offers no sensor type here, only the
        // blank entry.
        return WithBlank({});
    }
    if (config == QLatin1String(kZv718)) {
        // The unit plays no part for this configuration; the revision alone picks the table.
        const CodeTable& table = deviceRevision == 2 ? Zv718Rev2Sensors() : Zv718Sensors();
        return WithBlank(Rows(table, [](int) { return true; }));
    }
    return std::nullopt;
}

List Wirings(const QString& config, int deviceRevision, int sensorCode)
{
    if (config == QLatin1String(kRx4491)) {
        if (deviceRevision != 1)
            return std::nullopt;
        // Sensor code 0 and codes 9 to 17 allow two-wire only. Other codes, including 6666 and -1,
        // get all three wirings.
        const bool twoWireOnly = sensorCode == 0 || (sensorCode >= 9 && sensorCode <= 17);
        return WithBlank(FirstWirings(twoWireOnly ? 1 : 3));
    }
    if (config == QLatin1String(kZv718R)) {
        if (deviceRevision != 2)
            return std::nullopt;
        if (sensorCode == 0 || (sensorCode >= 13 && sensorCode <= 22))
            return WithBlank(FirstWirings(1));
        if (sensorCode >= 1 && sensorCode <= 12)
            return WithBlank(FirstWirings(3));
        return WithBlank({});
    }
    if (config == QLatin1String(kZv718)) {
        // The limits follow the sensor table of the revision. Sensor code 10 gets three wirings at
        // revision 2 (10 <= 12) but only two-wire at other revisions (7 < 10 <= 15).
        const int lastResistance = deviceRevision == 2 ? 12 : 7;
        const int lastCode = deviceRevision == 2 ? 22 : 15;
        if (sensorCode == 0 || (sensorCode > lastResistance && sensorCode <= lastCode))
            return FirstWirings(1);
        if (sensorCode >= 1 && sensorCode <= lastResistance)
            return FirstWirings(3);
        // An empty list, not an absent one: the wirings shown before are cleared. This
        // configuration's wiring lists have no blank entry.
        return std::vector<Entry>{};
    }
    return std::nullopt;
}

List ColdJunctions(const QString& config, int deviceRevision)
{
    if (config == QLatin1String(kRx4491) && deviceRevision == 1)
        return WithBlank(kRx4491ColdJunction);
    if (config == QLatin1String(kZv718) && deviceRevision == 2)
        return WithBlank(kZv718ColdJunction);
    return std::nullopt;
}

QString Rx4491SensorName(int code)
{
    // The range test keeps codes outside the list, such as 6666, from reaching the table lookup.
    return code >= 1 && code <= 17 ? Rx4491Sensors().GetStrByCode(code) : QString();
}

QString Rx4491UnitName(int code)
{
    return NameIn(kTemperatureUnits, code);
}

QString WiringName(int code)
{
    return NameIn(kWirings, code);
}

QString Rx4491ColdJunctionName(int code)
{
    return NameIn(kRx4491ColdJunction, code);
}

} // namespace generatelists
