#pragma once

#include <QString>

// A text of section "PTCC": the language file's, else this library's English text.
QString CalText(int id);
