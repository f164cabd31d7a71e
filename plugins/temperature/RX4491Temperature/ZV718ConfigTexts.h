#pragma once

#include <QString>

// Texts of the page's sections: the language file's text, else this library's English text.
QString ZV718Text(int id);  // "ZV718config"
QString RX4491Text(int id); // "RX4491"
QString InfoText(int id);   // "info"
QString CellSetupText(int id);
