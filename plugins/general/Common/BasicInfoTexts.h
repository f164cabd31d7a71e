#pragma once

#include <QString>

// Text id of section "info": the language file's text, else this library's English text.
QString InfoText(int id);
// Text id of section "main" for the few texts of that section the page shows.
QString MainText(int id);
