/*
 * Turns a raw device record into the texts of the identity page and answers two questions about
 * write access. MakeIdentityView reads fixed record offsets and formats them, without changing the
 * record or sending anything. Its fields part serves twice: the page displays it and later
 * compares the user's entries with it, so the formats here must be ones that CheckApply accepts
 * unchanged.
 */
#include "IdentityView.h"

#include "BasicInfoIds.h"
#include "BasicInfoTexts.h"

#include "fieldlink/HartComm.h"
#include "global/MfgNames.h"

#include <QStringList>

namespace {

namespace off = DevTableOffset;
constexpr std::size_t kAccessState = off::ExtA;      // 2428
constexpr std::size_t kAccessLevel = off::ExtA + 1;  // 2429
constexpr WORD kRenamedTypeCode = 0xE0E1;

// Reads Packed-ASCII, where three bytes hold four characters: 6 bytes give 8 characters and 24
// give 32, which the 40-character buffer holds. The padding blanks are trimmed away.
QString Unpacked(const HartDevTable& r, std::size_t offset, int bytes)
{
    char text[40] = {};
    GetDevAsciiTag(r.data() + offset, text, static_cast<BYTE>(bytes));
    return QString::fromLatin1(text, bytes * 4 / 3).trimmed();
}

// The list order is the print order, so bytes can be shown in another order than the record holds
// them.
QString HexBytes(const HartDevTable& r, std::initializer_list<std::size_t> offsets, const QString& separator)
{
    QStringList parts;
    for (std::size_t o : offsets)
        parts << QString::asprintf("%02X", r.u8(o));
    return parts.join(separator);
}

} // namespace

QString SoftwareRevisionText(BYTE revision)
{
    return revision < 100 ? QString::asprintf("%0.1f", revision / 10.0) : QString::asprintf("%0.2f", revision / 100.0);
}

bool IsGuardedDevice(const HartDevTable& record)
{
    return record.u8(off::ManufacturerIdCopy) == 0xE6 && record.u8(2) == 0x35;
}

// Looks at the two access bytes alone; callers test IsGuardedDevice first, because the bytes are
// given this meaning for that family.
bool IsAccessLocked(const HartDevTable& record)
{
    return record.u8(kAccessState) == 1 && record.u8(kAccessLevel) != 3;
}

IdentityView MakeIdentityView(const HartDevTable& r, int index, WORD langId)
{
    using namespace basicinfo;
    IdentityView v;
    IdentityFields& f = v.fields;
    f.polling = index;
    f.tag = Unpacked(r, off::Tag, 6);
    f.descriptor = Unpacked(r, off::Descriptor, 12);
    // Devices of this type code show a fixed text in place of their stored message. It becomes the
    // comparison base too, so leaving it untouched does not count as a change.
    f.message = r.u16(off::TypeCode) == kRenamedTypeCode ? QStringLiteral("MANUFACTURED BY OSTROVEL")
                                                         : Unpacked(r, off::Message, 24);
    // One byte more than the field, so a long tag using all 32 bytes still ends in a zero.
    char longTag[33] = {};
    r.read(off::LongTag, longTag, 32);
    f.longTag = QString::fromLatin1(longTag).trimmed().toUpper();
    // The record holds day, month and year minus 1900 in that order, as command 18 sends them: a
    // third byte of 124 shows as 2024.
    f.year = QString::number(r.u8(off::Date + 2) + 1900);
    f.month = QString::number(r.u8(off::Date + 1));
    f.day = QString::number(r.u8(off::Date));
    // Three bytes at two upper-case digits each give the six-digit form the assembly check
    // demands, such as "00A1B2".
    f.assembly = HexBytes(r, {off::FinalAssembly, off::FinalAssembly + 1, off::FinalAssembly + 2}, QString());

    const BYTE maker = r.u8(off::ManufacturerIdCopy);
    const BYTE type = r.u8(2);
    GetMfgIDandDevType(maker, type, r.u16(off::DeviceType16), r.u16(off::ManufacturerId16), v.manufacturer,
                       v.deviceType);
    // Overrides the names found above for three types of this maker; other types keep them.
    if (langId == 1049 && maker == 0xE0) {
        if (type == 0xB3)
            v.deviceType = InfoText(TxtTypeGd480);
        else if (type == 0xCF)
            v.deviceType = InfoText(TxtTypeGd480Sp);
        else if (type == 0xE1)
            v.deviceType = InfoText(TxtTypeLtd);
    }
    v.deviceId = HexBytes(r, {3, 4, 5}, QStringLiteral(" "));
    // Record byte 6 comes first, followed by bytes 2 to 5, so the device id forms the last three
    // bytes.
    v.uniqueId = HexBytes(r, {6, 2, 3, 4, 5}, QStringLiteral(" "));
    const BYTE universal = r.u8(off::UniversalRevision);
    v.universalRev = QString::number(universal);
    v.deviceRev = QString::number(r.u8(off::DeviceRevision));
    v.hardwareRev = QString::number(r.u8(off::HardwareRevision));
    v.softwareRev = SoftwareRevisionText(r.u8(off::SoftwareRevision));
    const BYTE alarm = r.u8(off::PvAlarmSelection);
    v.alarm = InfoText(alarm == 0 ? TxtAlarmHigh : alarm == 1 ? TxtAlarmLow : TxtAlarmUnknown);
    // From universal revision 6 on the vendor is a 16-bit code and shows four digits; before that
    // it is the one-byte private label with two.
    v.vendor = universal >= 6 ? QString::asprintf("%04X", r.u16(off::ManufacturerId16Copy))
                              : QString::asprintf("%02X", r.u8(off::PrivateLabel));
    v.writeProtected = r.u8(off::WriteProtect) != 0;
    v.writeProtect = InfoText(v.writeProtected ? TxtProtectEnable : TxtProtectDisable);
    const BYTE b1 = r.u8(1);
    v.specialFamily = (b1 == 0xE0 && type == 0xE1) || (b1 == 0x13 && type == 0x04);
    return v;
}
