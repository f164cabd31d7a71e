#pragma once

#include <QString>

// A text of section "PTPrecision": the language file's, else this library's English text.
QString PrecisionText(int id);
