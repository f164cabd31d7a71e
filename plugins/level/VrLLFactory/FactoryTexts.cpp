/*
 * Gives the factory tool page its wording: captions, labels, buttons and messages are registered
 * as English text for this module and fetched by text id. The registrar is a namespace-scope
 * constant, so the table is set up by the library's static initialization and not by a call from
 * the page. FactoryText then hands an id to the resource look-up.
 */
#include "FactoryTexts.h"

#include "FactoryIds.h"

#include "base/Language.h"
#include "platform/ResourceStrings.h"

namespace {

using namespace llfactory;

// The library's English string table; the module's own table comes first for its look-ups.
const platform::StringTableRegistrar kTexts(
    TALVIK_THIS_MODULE,
    {
        {TxtCaption, u"FactoryTool"},
        {TxtAngleGroup, u"Angle Standardize"},
        {TxtNegativeVoltage, u"Neg.Voltage(mv)"},
        {TxtPositiveVoltage, u"Pos.Voltage(mv)"},
        {TxtAngleStandard, u"Angle Standard"},
        {TxtAngleImbalance, u"Angle imbalance"},
        {TxtNegativeAngle, u"Neg.Angle(deg)"},
        {TxtPositiveAngle, u"Pos.Angle(deg)"},
        {TxtRead, u"Read"},
        {TxtWrite, u"Write"},
        {TxtCalculate, u"Calculate"},
        {TxtCoefficientGroup, u"Temperature Coefficient of the Senser Standardize"},
        {TxtLowTemperature, u"Low Temp.(°C)"},
        {TxtHighTemperature, u"High Temp.(°C)"},
        {TxtCoefficient, u"Temp. coeff"},
        {TxtLowVoltage, u"Low Temp. Vol(deg)"},
        {TxtHighVoltage, u"High Temp. Vol(deg)"},
        {TxtLongAddressGroup, u"Long Address"},
        {TxtLongAddress, u"Long Address"},
        {TxtReadCurrentAngle, u"Read Cur Angle"},
        {TxtVoltageImbalance, u"Volt imbalance"},
        {TxtReadCurrentVoltage, u"Read Cur Volt"},
        {TxtNotANumber, u"Please enter a number: nothing was calculated or sent."},
        {TxtCannotCalculate, u"The values give no result (the divisor is zero): nothing was calculated."},
        {TxtLongAddressRange, u"The long address must be a whole number from 0 to 16777215: nothing was sent."},
    });

} // namespace

// The section name is fixed here, so callers pass just an id. An id without an entry in the table
// above has no English text to fall back on.
QString FactoryText(int id)
{
    return GetResString(QStringLiteral("LLFactory"), id, QString());
}
