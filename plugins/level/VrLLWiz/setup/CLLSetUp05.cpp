/*
 * Sets up the shared code choice step for the mounting side; reading, comparing and writing are
 * done by CCodeChoiceStep with the values given here.
 */
#include "setup/CLLSetUp05.h"

#include "WizIds.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "fieldlink/MakerRecordOffsets.h"
#include "global/TableAliases.h"

using namespace wizid;

namespace LLSetUp {

// The row number leads to the code, so the left and right texts must stand in the order of
// MountingSideTable.
CLLSetUp05::CLLSetUp05(WizardHost& host, WizardRun& run)
    : CCodeChoiceStep(
          6068, host, run,
          {.caption = IdMountingLabel,
           .captionText = TxtMounting,
           .list = IdMounting,
           .rowTexts = {TxtLeft, TxtRight},
           .table = MountingSideTable,
           // The assignments are read as the step always did, though it shows only the mounting.
           .reads = {{levelcmd::kReadCode, levelcmd::ReadCodeRequest(levelcmd::Code::Mounting)},
                     {levelcmd::kReadVariableAssignments, {}}},
           .recordOffset = MakerRecordOffset::ByteTable132 + static_cast<std::size_t>(levelcmd::Code::Mounting),
           .write = [](BYTE code) {
               // Uses the same code number as the read and the record offset, so the value
               // compared and the value written are one setting.
               return Request{levelcmd::kWriteCode, levelcmd::CodeRequest(levelcmd::Code::Mounting, code)};
           }})
{
}

} // namespace LLSetUp
