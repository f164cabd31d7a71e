/*
 * Supplies the English texts of the command and settings dialogs and the function that looks them
 * up.
 */
#include "toolset/ToolsetTexts.h"

#include "base/Language.h"
#include "platform/ResourceStrings.h"

namespace {

// The table is registered by this object's constructor as the library's static objects are set up,
// so no dialog has to do it. The ids must match the constants in ToolsetTexts.h, since an id is
// the only link between a text and its use; 13019 and 13026 are in neither.
const platform::StringTableRegistrar kStrings("VrToolset", {
    {13003, u"Air Stable Limit Set"},
    {13004, u"OK"},
    {13005, u"Cancel"},
    {13006, u"The data format is wrong."},
    {13007, u"Send Command"},
    {13008, u"Polling"},
    {13009, u"Command"},
    {13010, u"Data will be sent"},
    {13011, u"Send"},
    {13012, u"Clean"},
    {13013, u"Respond Code"},
    {13014, u"Received data"},
    {13015, u"Please input command code."},
    {13016, u"Please input polling number."},
    {13017, u"Command number not bigger than 255."},
    // The check enforces the 64 addresses the link serves, so the text names them.
    {13018, u"Polling number is between 0 and 63."},
    {13020, u"File auto save"},
    {13021, u"Enable Device Scan Log auto-save."},
    {13022, u"Enable PV Scan Log auto-save."},
    {13023, u"Enable Pressure Calibrate File auto-save."},
    {13024, u"Enable Temperature Calibrate File auto-save."},
    {13025, u"Serial Port Setting"},
    {13027, u"Please input number(0-255) on the command code."},
    {13028, u"Please input the data as pairs of hexadecimal digits (00-FF), separated by spaces."},
    {13029, u"Too many data bytes: at most 255 can be sent."},
});

} // namespace

QString ToolsetString(int id)
{
    // The section name here is PTCmd, while the table above is registered under VrToolset.
    return GetResString(QStringLiteral("PTCmd"), id, QString());
}
