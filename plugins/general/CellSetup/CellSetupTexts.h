#pragma once

#include <QString>

// Text id of section "CellSetup": the language file's text, else this library's English text.
QString CellText(int id);
// Text id of section "PTConfig", which other pages share; this library carries the English of the
// ids it shows.
QString PtConfigText(int id);
