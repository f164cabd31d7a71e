#pragma once

// The dialog templates of the wizards' steps, registered by the module as it loads; a step is
// created from its template id (CTablePage::Create).

#include <QString>

// The class the step of a template id is (the template's name), empty for an unknown id.
QString StepTemplateName(unsigned templateId);
