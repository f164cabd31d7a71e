/*
 * Registers the module's built-in English texts under their numeric ids when the library's static
 * objects are set up, and finds a text by id in the section that holds the page's wording. The
 * page asks for texts by id alone, so a control added there needs an entry here.
 */
#include "PrecisionTexts.h"

#include "PrecisionIds.h"

#include "base/Language.h"
#include "platform/ResourceStrings.h"

namespace {

using namespace precision;

// The grid asks for the header of column c as TxtColumnPercent + c, so the header ids have to stay
// consecutive and in column order. Placeholders belong to their callers: the %1 and %2 texts are
// filled with QString::arg.
const platform::StringTableRegistrar kTexts(TALVIK_THIS_MODULE, {
    {TxtCaption, u"Precision Test"},
    {TxtInfoGroup, u"Transmitter information"},
    {TxtUpperValue, u"Upper Value"},
    {TxtLowerValue, u"Lower Value"},
    {TxtFunction, u"Function"},
    {TxtDamping, u"Damping"},
    {TxtTestGroup, u"Precision Test"},
    {TxtColumnPercent, u"Percentage(%)"},
    {TxtColumnStandard, u"Standard Pressure"},
    {18010, u"Measuring Pressure"},
    {18011, u"Theoretical Current(mA)"},
    {18012, u"Measuring Current(mA)"},
    {18013, u"Error(%)"},
    {TxtCollect, u"Collect"},
    {TxtGenerateReport, u"Generate Report"},
    {TxtPrintReport, u"Print Report"},
    {TxtPercentMode, u"Percentage"},
    {TxtSeconds, u"S"},
    {TxtInvalidInput, u"Intput data is invalid."},
    {TxtUnit, u"Press Unit:"},
    {TxtNoSpreadsheet, u"Failed to create Excel2007 service."},
    {TxtNothingToPrint, u"Have no choice to print report records."},
    {TxtFindTemplate, u"Could not find a template document, please find."},
    {TxtTemplateFailed, u"EXCEL template open failed, please check the file exists."},
    {TxtListLine, u"Addr %u   ID: %06llX"},
    {TxtSaved, u"Save the file successfully."},
    {TxtNoSpan, u"The range of the device at address %1 has no span: its test points were not computed."},
    {TxtDeviceList, u"Device List"},
    {TxtSavedAs, u"A report named %1 exists already: this one was saved as %2."},
});

} // namespace

QString PrecisionText(int id)
{
    return GetResString(QStringLiteral("PTPrecision"), id, QString());
}
