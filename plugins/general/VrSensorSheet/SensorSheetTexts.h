#pragma once

#include <QString>

// A text of section "PTSensorSheet": the language file's, else this library's English text.
QString SheetText(int id);
// A text of section "info" (the serial-number messages), the same way.
QString InfoText(int id);
