#pragma once

// A setup wizard step that shows compensation tables in in-place edit lists and, on Next, writes
// the rows the user changed: every changed row is sent (a row the device refuses does not keep
// the others back), and the wizard goes on only when the device took them all.

#include "setup/CompensationList.h"
#include "steps/CWizStep.h"

#include <memory>
#include <utility>
#include <vector>

class CTableStep : public CWizStep {
public:
    using CWizStep::CWizStep;

protected:
    // The list on the control, its value column titled valueHeader; an entry that is not a number
    // is refused with a message.
    std::unique_ptr<CompensationList> MakeList(int listId, const QString& valueHeader);
    // Writes the changed rows of each {table, list}, in that order; Go at once when none changed
    // or no device is selected.
    Verdict WriteChangedRows(const std::vector<std::pair<BYTE, const CompensationList*>>& tables);
};
