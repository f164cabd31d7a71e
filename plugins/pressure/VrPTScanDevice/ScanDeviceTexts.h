#pragma once

#include <QString>

// A text of section "PTScan": the language file's, else the module's English one.
QString ScanText(int id);
