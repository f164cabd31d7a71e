#pragma once

// A setup step that offers one choice of a code the device keeps: shown, it reads the code and
// selects its row; Next writes the code of the row chosen when it differs. The rows' texts come
// from the language file, their codes from the code table, row by row.

#include "steps/CWizStep.h"

#include "global/CodeTable.h"

#include <functional>
#include <vector>

class CCodeChoiceStep : public CWizStep {
public:
    struct Choice {
        int caption = 0;             // the caption's control and text
        int captionText = 0;
        int list = 0;                // the combo box
        std::vector<int> rowTexts;   // text ids of the rows, in table order
        CodeTable table;
        std::vector<Request> reads;  // what the step reads when shown
        std::size_t recordOffset = 0; // the record byte that holds the code
        std::function<Request(BYTE code)> write;
    };

    CCodeChoiceStep(UINT templateId, WizardHost& host, WizardRun& run, Choice choice);
    Verdict Next() override;
    void Localize() override;

private:
    void Enter() override;

    Choice m_choice;
    int m_shownRow = -1; // the row of the code the device reported
    bool m_read = false;
};
