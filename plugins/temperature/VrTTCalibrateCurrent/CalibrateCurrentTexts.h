#pragma once

#include <QString>

// Text id of section "TTCur": the language file's text, else this library's English text.
QString CurrentText(int id);
