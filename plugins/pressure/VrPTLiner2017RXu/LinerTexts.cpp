/*
 * Registers the English texts of the linearisation page and looks them up by section and id.
 */
#include "LinerTexts.h"

#include "LinerIds.h"

#include "base/Language.h"
#include "platform/ResourceStrings.h"

namespace {

using namespace liner;

// A namespace-scope object, so the texts are registered during static initialisation, before the
// page asks for one. Two sections share this table, and their ids must therefore stay distinct:
// 6666 to 6687 for "Liner" and 103 for "PTLiner". A changed wording of the incomplete-write text
// has to keep both %1 and %2.
const platform::StringTableRegistrar kTexts(TALVIK_THIS_MODULE, {
    {TxtPointsFull, u"Points must less than 16"},
    {TxtInputError, u"Input Error"},
    {TxtCaption, u"Liner Revise"},
    {TxtWrite, u"Write Revise"},
    {TxtRestore, u"Restore Default"},
    {TxtRead, u"Read Revise"},
    {TxtCount, u"Read Revise Count"},
    {TxtTarget, u"Target Value"},
    {TxtMeasured, u"Measured Value"},
    {TxtMode, u"Revise Mode"},
    {TxtAdd, u"Add"},
    {TxtModify, u"Modify"},
    {TxtDelete, u"Delete"},
    {TxtIndex, u"Index"},
    {TxtModeValues, u"D"},
    {TxtModeCurrents, u"A"},
    {TxtChooseSensor, u"Choose Sensor"},
    {TxtFirstSensor, u"Sensor 1"},
    {TxtSecondSensor, u"Sensor 2"},
    {TxtIncompleteWrite, u"The linearisation table was not written completely: the device took %1 of %2 points. "
                         u"Write the table again."},
    {TxtNoSpan, u"The range of the primary variable has no span, so values in mA cannot be converted. "
                u"Nothing was sent."},
    {TxtAccessLocked, u"The device is locked against changes; nothing was written."},
    {TxtLeaveWhileBusy, u"The device is communicating. Do you want to switch to the other tab?"},
});

} // namespace

QString LinerText(int id)
{
    return GetResString(QStringLiteral("Liner"), id, QString());
}

// Needs its own function because LinerText looks in section "Liner" alone.
QString LinerLeaveQuestion()
{
    return GetResString(QStringLiteral("PTLiner"), TxtLeaveWhileBusy, QString());
}
