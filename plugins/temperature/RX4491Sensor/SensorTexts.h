#pragma once

#include <QString>

// Texts of the sensor page by section: the language file's text, else this module's English
// text, else the default.
QString SenText(int id, const QString& def = QString());   // "TTSen"
QString SpecText(int id);                                  // "TTSpec"
QString LevelGroupText();                                  // "PTConfig" 5060
QString InvalidNumberText();                               // "common" 1100
