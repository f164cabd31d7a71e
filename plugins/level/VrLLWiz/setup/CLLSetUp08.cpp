/*
 * Sets up the shared code choice step for the PV's device variable, which CCodeChoiceStep then
 * reads, compares and writes.
 */
#include "setup/CLLSetUp08.h"

#include "WizIds.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "fieldlink/HartDevTable.h"
#include "global/TableAliases.h"

using namespace wizid;

namespace LLSetUp {

// The three texts must follow the rows of PvIsTable, since the selected row is turned into a code
// through that table.
CLLSetUp08::CLLSetUp08(WizardHost& host, WizardRun& run)
    : CCodeChoiceStep(6071, host, run,
                      {.caption = IdApplicationLabel,
                       .captionText = TxtApplication,
                       .list = IdApplication,
                       .rowTexts = {TxtLevel, TxtInterface, TxtDensity},
                       .table = PvIsTable,
                       .reads = {{levelcmd::kReadVariableAssignments, {}}},
                       .recordOffset = DevTableOffset::PvBlock + DevTableOffset::VarDeviceVariable,
                       .write = [](BYTE code) {
                           // The table's code is used directly as the device variable number, so
                           // the codes in PvIsTable must be valid DeviceVariable values.
                           return Request{levelcmd::kWriteVariableAssignments,
                                          levelcmd::PvAssignmentRequest(static_cast<levelcmd::DeviceVariable>(code))};
                       }})
{
}

} // namespace LLSetUp
