#pragma once

// What the special commands page checks and sends: pure functions of the typed texts and list
// choices, so that the page and its tests build the same bytes.

#include "PTSpecIds.h"

#include "platform/WinTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ptspec {

// A value typed for the user unit or its X-Y table: the whole text one number (ReadTypedNumber),
// and a 0 only from a text the zero test accepts ("0", "0.00"): "0." and "-0" are refused.
std::optional<float> UserValueInput(const QString& text);

// The small-signal cut, 0 to 0.005 compared in single precision.
bool IsSmallSignal(float value);
// The typed small-signal cut when this build accepts it: the whole text one number of the range;
// the user-unit build takes a 0 only from the text "0" itself.
std::optional<float> SmallSignalInput(Build build, const QString& text);

// The request builders below give nothing for a value that is not finite: nothing is sent then.
// Command 199: the small-signal cut, big-endian.
std::optional<QByteArray> SmallSignalRequest(float cut);

// Command 138: the logo left-aligned in 10 bytes, each character's low byte, blank-padded.
QByteArray LogoRequest(const QString& logo);
// A manufacturer text: 1 to 10 characters, each A-Z or a-z.
bool IsManufacturer(const QString& text);
// Command 205: the text left-aligned in 10 bytes, zero-padded.
QByteArray ManufacturerRequest(const QString& text);
// The typed count when it is 1 or 2.
std::optional<int> CountInput(const QString& text);

// The unit text right-aligned in 5 bytes, each character's low byte, blanks in front ("ab" ->
// "   ab"); longer text keeps its first five characters.
QByteArray UnitTextField(const QString& text);
// Command 131: class code, unit code, unit text, EU 0 % and EU 100 % big-endian.
std::optional<QByteArray> UserSetupRequest(BYTE classCode, BYTE unitCode, const QString& unitText, float eu0,
                                           float eu100);
// Command 134: table (0 X, 1 Y), point index, value big-endian.
std::optional<QByteArray> TablePointRequest(int table, int point, float value);

// The check of the X-Y table before it is sent.
struct TableCheck {
    int textId = 0;        // 0: the table passed, else the message to show
    int emptyX = -1;       // the point whose X edit is emptied, or -1
    int emptyY = -1;       // the point whose Y edit is emptied, or -1
    std::vector<float> x;  // the values to send, when the table passed
    std::vector<float> y;
};
// points: the number of points in use (2 to 16); x, y: the texts of the edits (at least points each).
TableCheck CheckUserTable(const QStringList& x, const QStringList& y, int points);

} // namespace ptspec
