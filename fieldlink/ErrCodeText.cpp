/*
 * Gives the text for an "ErrCode" id: the English default comes from a fixed table and is handed
 * to the program's text look-up as the fallback for the current language. Loading this code also
 * registers a small string table for a text outside that vocabulary.
 */
#include "fieldlink/ErrCodeText.h"

#include "fieldlink/HartLinkHost.h"

#include "platform/ResourceStrings.h"

namespace {

// The texts are string literals, so a pointer taken from a row stays valid for the whole run.
struct ErrCodeRow {
    DWORD id;
    const char16_t* text;
};

// The defaults are the system's own texts, spelling included.
constexpr ErrCodeRow kDefaults[] = {
    {ErrCodeId::NoCommandSpecificErrors, u"No Command Specific Errors"},
    {ErrCodeId::AccessRestricted, u"Error: Access Restricted"},
    {ErrCodeId::DeviceSpecificError, u"Error: Device Specific Command Error"},
    {ErrCodeId::UpdateFailure, u"Warning: Update Faliure"},
    {ErrCodeId::InvalidSelection, u"Error: Invalid Selection"},
    {ErrCodeId::TooFewDataBytes, u"Error: Too Few Data Bytes Received"},
    {ErrCodeId::WriteProtected, u"Error: In Write Protect Mode"},
    {ErrCodeId::ParameterTooLarge, u"Error: Passed Parameter Too Large"},
    {ErrCodeId::ParameterTooSmall, u"Error: Passed Parameter Too Small"},
    {ErrCodeId::SetToNearest, u"Warning: Set to Nearest Possible Value"},
    {ErrCodeId::LowerRangeTooHigh, u"Error: Lower Range Value Too High"},
    {ErrCodeId::LowerRangeTooLow, u"Error: Lower Range Value Too Low"},
    {ErrCodeId::UpperRangeTooHigh, u"Error: Upper Range Value Too High"},
    {ErrCodeId::UpperRangeTooLow, u"Error: Upper Range Value Too Low"},
    {ErrCodeId::RangeOutOfLimits, u"Error: Upper and Lower Range Value Out of Limits"},
    {ErrCodeId::SpanTooSmall, u"Warning: Span too Small"},
    {ErrCodeId::ProcessTooHigh, u"Error: Applied Process too Hign"},
    {ErrCodeId::ProcessTooLow, u"Error: Applied Process too Low"},
    {ErrCodeId::NewLowerRange, u"Warning: New Lower Range Value"},
    {ErrCodeId::MultidropMode, u"Error: In Multidrop Mode"},
    {ErrCodeId::NotProperCurrentMode, u"Error: Not in Proper Current Mode"},
    {ErrCodeId::UpdateInProgress, u"Warning: Update in Progress"},
    {ErrCodeId::DeviceBusy, u"Error: Device in Busy"},
};

// Fieldlink's English string table. It holds none of the "ErrCode" ids: their English texts are
// the defaults above, passed with every look-up.
struct StringTable {
    // Runs during static initialisation; kStringTable exists only for this effect and is not read
    // afterwards.
    StringTable()
    {
        platform::RegisterStringTable("Fieldlink",
                                      {{kUsbPortRemovedTextId, u"USB Serial Port Removed! Please re-plug the device."}});
    }
} const kStringTable;

} // namespace

// A linear search over the rows. An unknown id gives an empty string and not null, so the result
// can go straight to QString::fromUtf16.
const char16_t* ErrCodeDefault(DWORD id)
{
    for (const ErrCodeRow& row : kDefaults) {
        if (row.id == id)
            return row.text;
    }
    return u"";
}

QString ErrCodeText(DWORD id)
{
    // Id 0 leaves before the look-up, so no language table can supply a text for it.
    if (id == ErrCodeId::NoText)
        return QString();
    // The look-up takes an int; the largest id, 12000030, fits well within it. An id without a row
    // is still looked up, with an empty default.
    return HartText(QStringLiteral("ErrCode"), static_cast<int>(id), QString::fromUtf16(ErrCodeDefault(id)));
}
