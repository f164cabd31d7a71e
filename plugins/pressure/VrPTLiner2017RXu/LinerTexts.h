#pragma once

#include <QString>

// A text of section "Liner": the language file's, else this library's English text.
QString LinerText(int id);
// The question asked when the page is left while a job runs (section "PTLiner").
QString LinerLeaveQuestion();
