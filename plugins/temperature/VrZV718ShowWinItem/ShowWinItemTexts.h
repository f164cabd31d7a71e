#pragma once

#include <QString>

// Text id of section "SettingWin": the language file's text, else this library's English text.
QString WindowText(int id);
// Text id of section "info", which other pages share; this library carries the English of the ids
// it shows.
QString InfoText(int id);
