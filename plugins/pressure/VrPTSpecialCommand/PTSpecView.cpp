/*
 * Turns the bytes of a device record into the texts and list rows the page shows; it changes
 * neither the record nor a control. MakeSpecialView fills the fields of both builds whichever one
 * asks, and the build decides only how many LCD items count as valid. The version functions work
 * separately: the packed sensor text is unpacked first, then joined with the software revision.
 * The class functions tie a class code to its list row and that row to a unit table.
 */
#include "PTSpecView.h"

#include "fieldlink/LevelPressureOffsets.h"
#include "global/HartCommonTables.h"
#include "global/UnitSubsets.h"

#include <QByteArray>

namespace ptspec {

namespace {

namespace lm = LevelMeterOffset;
namespace pd = PressureDisplayOffset;
namespace pt = PressureOffset;

constexpr int kVersionCharacters = 12;
constexpr int kUnitTextBytes = 5;

QString Fixed(double value, int decimals)
{
    return QString::asprintf("%.*f", decimals, value);
}

// With 5 items, code 4 stays 4 and code 5 becomes -1, which leaves a combo box without a
// selection.
int Item(int code, int items)
{
    return code >= 0 && code < items ? code : -1;
}

// One HART Packed-ASCII character: six bits, 0x20-0x3F as they are, 0x00-0x1F as 0x40-0x5F.
char Unpacked(unsigned sixBits)
{
    return static_cast<char>(sixBits < 0x20 ? sixBits + 0x40 : sixBits);
}

} // namespace

SpecialView MakeSpecialView(const HartDevTable& record, Build build)
{
    SpecialView v;
    v.lcdType = Item(record.u8(lm::DisplayType), build == Build::UserUnit ? 6 : 5);
    v.localOperation = Item(record.u8(lm::LocalOperation), 3);
    v.smallSignal = Fixed(record.f32(lm::SmallSignalCut), 6);

    v.userValue = Fixed(record.f32(pt::UserValue), 3);
    v.userMode = Item(record.u8(pt::UserUnit), 2);
    v.classCode = record.u8(pt::UserUnitA);
    v.unitCode = record.u8(pt::UserUnitB);
    QByteArray text;
    // Ends at the first zero byte or after five bytes, so a text that fills the field needs no
    // terminator.
    for (int i = 0; i < kUnitTextBytes && record.u8(pt::UserUnitRaw + i) != 0; ++i)
        text.append(static_cast<char>(record.u8(pt::UserUnitRaw + i)));
    QString unitText = QString::fromLatin1(text);
    while (unitText.startsWith(QLatin1Char(' ')))
        unitText.remove(0, 1);
    v.unitText = unitText;
    // Unit code 0 stands for no table unit; the device's own text then serves as the name.
    v.unitName = v.unitCode != 0 ? UnitCodeTableView.GetStrByCode(v.unitCode) : v.unitText;
    v.eu0 = Fixed(record.f32(pt::UserUnitFirst), 3);
    v.eu100 = Fixed(record.f32(pt::UserUnitSecond), 3);
    // Limited while still unsigned: a count of 0xFFFFFFFF becomes kTablePoints, not a negative
    // int.
    v.points = static_cast<int>(std::min<DWORD>(record.u32(pt::PointCount), kTablePoints));
    for (int i = 0; i < kTablePoints; ++i) {
        v.x[i] = Fixed(record.f32(pt::XColumn + 4 * i), 3);
        v.y[i] = Fixed(record.f32(pt::YColumn + 4 * i), 3);
    }

    QByteArray logo(reinterpret_cast<const char*>(record.data() + pd::Logo), pd::LogoSize);
    // The cut at the first zero comes before the trimming, since blanks in front of that zero only
    // then stand at the end.
    const int zero = logo.indexOf('\0');
    if (zero >= 0)
        logo.truncate(zero);
    while (logo.endsWith(' '))
        logo.chop(1);
    v.logo = QString::fromLatin1(logo);
    v.decimalDigits = Item(record.u8(pd::DecimalDigits), 5);
    // The byte is signed: 0xFF reads as -1.
    v.count = static_cast<signed char>(record.u8(pd::Count));
    return v;
}

QString SensorVersionText(const HartDevTable& record)
{
    QByteArray text;
    // Three bytes hold four characters, the first in the top six bits: 0x5B 0x1B 0xB0 splits into
    // 0x16, 0x31, 0x2E, 0x30 and gives "V1.0".
    for (std::size_t group = 0; group < lm::ProductBlockSize / 3; ++group) {
        const std::size_t at = lm::ProductBlock + 3 * group;
        const unsigned bits = (unsigned(record.u8(at)) << 16) | (unsigned(record.u8(at + 1)) << 8) | record.u8(at + 2);
        for (int shift = 18; shift >= 0; shift -= 6)
            text.append(Unpacked((bits >> shift) & 0x3F));
    }
    return QString::fromLatin1(text.left(kVersionCharacters)).trimmed();
}

QString VersionLine(const HartDevTable& record, const QString& software, const QString& sensor,
                    const QString& unknown)
{
    const QString text = SensorVersionText(record);
    const int v = text.indexOf(QLatin1Char('V'));
    if (v < 0)
        return unknown;
    // The revision byte counts tenths: 23 shows as "2.3".
    const float revision = static_cast<float>(record.u8(DevTableOffset::SoftwareRevision)) / 10.0f;
    return software + QString::asprintf("%0.1f, ", static_cast<double>(revision)) + sensor + text.mid(v + 1);
}

int UserClassRow(int classCode)
{
    return CodeTable(UnitFamilyTable).GetIndexByCode(classCode);
}

int UserClassCode(int row)
{
    return CodeTable(UnitFamilyTable).GetCode(row);
}

// The cases must keep the row order of UnitFamilyTable, because UserClassRow takes its rows from
// there. Row 8 and the -1 of an unknown class get a default table.
CodeTable UserUnitList(int row)
{
    switch (row) {
    case 0: return CodeTable(PressUnitTable);
    case 1: return CodeTable(FlowUnitTable);
    case 2: return CodeTable(VelocityUnitTable);
    case 3: return CodeTable(VolumeUnitTable);
    case 4: return CodeTable(LengthUnitTable);
    case 5: return CodeTable(MassUnitTable);
    case 6: return CodeTable(MassFlowUnitTable);
    case 7: return CodeTable(DensityUnitTable);
    default: return CodeTable();
    }
}

} // namespace ptspec
