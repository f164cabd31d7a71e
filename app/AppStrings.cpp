/*
 * Supplies the program's own texts by number. RegisterAppStrings adds the English table to the
 * resource chain under the name "Talvik", and MainText makes sure that has happened before it
 * looks a number up in section "main". Callers can therefore ask for a text at any time, without a
 * registration step of their own.
 */
#include "app/AppStrings.h"

#include "base/Language.h"
#include "platform/ResourceStrings.h"

#include <mutex>

void RegisterAppStrings()
{
    // call_once lets one caller run the registration while others arriving at the same moment wait
    // for it; later calls return at once, so the table is added a single time.
    static std::once_flag once;
    std::call_once(once, [] {
        // The numbers must agree with the AppText constants. The lamp texts are a gapless run in
        // lamp order: lamp 3 is 152 + 3 = 155, "More Status Available".
        platform::RegisterStringTable("Talvik", {
            {100, u"OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
            {101, u"                                                        "},
            {102, u"Talvik"},
            {124, u"File(&F)"},
            {125, u"View(&V)"},
            {126, u"Device(&D)"},
            {127, u"Window(&W)"},
            {129, u"Setting(&S)"},
            {130, u"Help(&H)"},
            {131, u"Open(&O)"},
            {132, u"Exit(&X)"},
            {133, u"Reload(&R)\tF5"},
            {134, u"Stop(&P)\tEsc"},
            {135, u"Mini-Warnning"},
            {136, u"Send Command"},
            {137, u"Searching"},
            {138, u"Stop"},
            {139, u"Display online only"},
            {140, u"Tool bar(&T)"},
            {141, u"Status bar(&S)"},
            {142, u"Language(&L)"},
            {143, u"Serial Port(&S)"},
            {144, u"Air Stable(&A)"},
            {145, u"Auto Save(&D)"},
            {146, u"About Talvik(&A)..."},
            {147, u"About Talvik"},
            {148, u"OK"},
            {149, u"Cancel"},
            {150, u"Language Setting"},
            {151, u"Choose a language:"},
            {152, u"Field Device Malfunction"},
            {153, u"Configuration Changed"},
            {154, u"Cold Start"},
            {155, u"More Status Available"},
            {156, u"Primary Variable Analog Output Fixed"},
            {157, u"Primary Variable Analog Output Saturated"},
            {158, u"Non Primary Variable Out of Limits"},
            {159, u"Primary Variable Out of Limits"},
            {160, u"No Communication Error"},
            {161, u"Vertical Parity Error"},
            {162, u"Overrun Error"},
            {163, u"Framing Error"},
            {164, u"Longitudinal Parity Error"},
            {165, u"Reserved"},
            {166, u"Buffer Overflow"},
            {167, u"Undefined"},
            {228, u"More Status"},
            {231, u"Show Command"},
            {236, u"VESTRA is not supported!"},
            {245, u"The language file could not be loaded. The previous language stays."},
        });
    });
}

QString MainText(int id)
{
    RegisterAppStrings();
    return GetResString(QStringLiteral("main"), id, QString());
}
