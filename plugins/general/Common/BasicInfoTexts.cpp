/*
 * Supplies the identity page's texts by id. A request goes to the language file first, then to the
 * English table of its section, and last to the general resource strings, so a translation wins
 * and a missing one still shows readable text. InfoText and MainText differ just in the section
 * name and the table they pass to the shared Lookup. The ids are text ids and overlap with control
 * ids of the page: 9038 is "Device ID" here but the label beside the polling list there.
 */
#include "BasicInfoTexts.h"

#include "BasicInfoIds.h"

#include "base/Language.h"
#include "platform/ResourceStrings.h"

namespace {

using namespace basicinfo;

// The library's English string table. Looked up here first, before the resource chain, because
// another library may hold the same ids with texts of its own.
const platform::ResourceString kInfoTexts[] = {
    {TxtAlarmHigh, u"High"},
    {TxtAlarmLow, u"Low"},
    {TxtAlarmUnknown, u"Unknown"},
    {TxtCaption, u" Info"},
    {TxtMessageEmpty, u"Message must not be null."},
    {TxtDescriptorEmpty, u"Description must not be null."},
    {TxtMessageIllegal, u"Message find illegal character  ` or ~. Please check it."},
    {TxtTagIllegal, u"Tag find illegal character ` or ~. Please check it."},
    {TxtDateWrong, u"Date is wrong. Please check it."},
    {TxtYearRange, u"The year must be from 1900 to 2155. Please check it."},
    {TxtAssemblyFormat, u"Wrong format of the Assembly. Please check it. \r\n"
                        u"Tip: The format of the Assembly is a hexadecimal integer, the width is six prefixed with 0. "},
    {TxtPollingTaken, u"Find the same Polling value. Please try another."},
    {TxtNoChange, u"No changes are found."},
    {TxtProtectEnable, u"Enable"},
    {TxtProtectDisable, u"Disable"},
    {TxtPollingFailed, u"Fail to modify the Polling."},
    {TxtMessageFailed, u"Fail to modify the Message."},
    {TxtAssemblyFailed, u"Fail to modify the Assembly."},
    {TxtLongTagInvalid, u"Long Tag is invalid"},
    {TxtHighChar, u"Fail to modify the Tag,Please check it."},
    {TxtTypeGd480, u"RQM-GD480II"},
    {TxtTypeGd480Sp, u"RQM-GD480II-SP"},
    {TxtTypeLtd, u"LTD"},
    {TxtLongTagFailed, u"Fail to modify the Long Tag."},
    {TxtTagGroupFailed, u"Fail to modify the Tag, Descriptor and Date."},
    {TxtDeviceLocked, u"The device is locked against changes. Nothing was written."},
    // Labels.
    {9025, u"Transmitter Infomation"},
    {9026, u"Polling"},
    {9027, u"Message"},
    {9028, u"Descrption"},
    {9029, u"Tag"},
    {9030, u"Date"},
    {9031, u"Assembly"},
    {33302, u"Long Tag"},
    {9066, u"Alarm Type"},
    {9033, u"Write Protect"},
    {9034, u"Vendor ID"},
    {9046, u"/"},
    {9047, u"/"},
    {9048, u" "},
    {9035, u"Identification"},
    {9036, u"Manufacturer"},
    {9037, u"Type"},
    {9038, u"Device ID"},
    {9039, u"Unique ID"},
    {9040, u"Revision"},
    {9041, u"Universal"},
    {9042, u"Device"},
    {9043, u"Hardware"},
    {9044, u"Software"},
    {9045, u"Apply"},
    {15012, u"ID"},
    {15013, u"Name"},
};

// Kept apart from the "info" table because ids count per section; a row added to the wrong table
// would not be found under its own section.
const platform::ResourceString kMainTexts[] = {
    {TxtVendorUnsupported, u"This device type has no pages of its own in this program; only its identity is shown."},
};

// Takes the table by reference to an array so that its length N is deduced and the loop covers new
// rows without a count to maintain.
template <std::size_t N>
QString Lookup(const QString& section, int id, const platform::ResourceString (&table)[N])
{
    // An empty answer counts as no translation, so a text left blank in the language file falls
    // back to English.
    const QString fromLanguage = TheLanguage().GetResString(section, id);
    if (!fromLanguage.isEmpty())
        return fromLanguage;
    // A plain linear search: with two rows of the same id the first would win.
    for (const platform::ResourceString& row : table)
        if (static_cast<int>(row.id) == id)
            return QString::fromUtf16(row.text);
    // Reached when neither the language file nor the table has the id, for example an id used by
    // the page but not added above.
    return platform::LoadResString(static_cast<std::uint32_t>(id));
}

} // namespace

QString InfoText(int id)
{
    return Lookup(QStringLiteral("info"), id, kInfoTexts);
}

QString MainText(int id)
{
    return Lookup(QStringLiteral("main"), id, kMainTexts);
}
