/*
 * Registers the page's English texts when the module's static objects are constructed, and looks
 * texts up by id for the page.
 */
#include "ScanDeviceTexts.h"

#include "ScanDeviceIds.h"

#include "base/Language.h"
#include "platform/ResourceStrings.h"

namespace {

using namespace scandevice;

// The polling and communicating texts are printf formats that receive one int each; a translation
// has to keep that placeholder, and %% prints a single percent sign.
const platform::StringTableRegistrar kTexts(TALVIK_THIS_MODULE, {
    {TxtCaption, u" Device Scan"},
    {TxtMonitor, u"Monitor"},
    {TxtPv, u"PV"},
    {TxtCurrent, u"Current"},
    {TxtPercent, u"Percent"},
    {TxtSv, u"SV"},
    {TxtStatistics, u"Statistics"},
    {TxtGood, u"Good:"},
    {TxtRetry, u"Retry:"},
    {TxtError, u"Error:"},
    {TxtSend, u"Send:"},
    {TxtPolling, u"Polling: %2d"},
    {TxtCommunicating, u"Communicating, please wait: %3d%%"},
    {TxtPvOther, u"PV"},
    {TxtSvOther, u"SV"},
    {TxtTv, u"TV"},
    {TxtQv, u"QV"},
    {TxtPvFlow, u"PV"},
    {TxtSvFlow, u"SV"},
    {TxtColdTemp, u"Cold Temp"},
});

} // namespace

QString ScanText(int id)
{
    return GetResString(QStringLiteral("PTScan"), id, QString());
}
