#pragma once

#include <QString>

// Text id of section "LLSetWiz": the language file's text, else this library's English text, with
// its carriage returns as line breaks, so a label shows the lines the text holds.
QString WizText(int id);
