#pragma once

#include <QString>

// Text id of section "LLTrouble": the language file's text, else this library's English text.
QString TroubleText(int id);
