#pragma once

#include <QString>

// A text of section "TTCC": the language file's, else this library's English text.
QString TtccText(int id);

// The text with its printf-style placeholder ("%d", "%06llX") replaced by the value: a translation
// is a template here, never a format string, so a wrong conversion in it cannot ask for an
// argument that is not there. (This system's own texts take QString::arg's "%1".)
QString TtccText(int id, const QString& placeholder, const QString& value);
