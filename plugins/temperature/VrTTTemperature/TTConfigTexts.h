#pragma once

#include <QString>

// Text id of section "TTconfig": the language file's text, else this library's English text.
QString TTConfigText(int id);
