#pragma once

// Saving a report without ever replacing another: reports are named to the second, so two
// devices whose device IDs share their low 16 bits, or two runs within one second, would
// otherwise take the same name.

#include <QByteArray>
#include <QString>

namespace precision {

// How many numbered names are tried before a save gives up.
inline constexpr int kMaxReportCopies = 999;

// The name of the n-th report of one name: the name itself for n 1, else with "_n" before its
// extension ("x.xlsx", 2 -> "x_2.xlsx").
QString NumberedName(const QString& name, int n);

// Saves the bytes as a new file in the folder, under the name or, when a file of that name
// exists, under the first numbered name that is free. Returns the path written; empty when
// nothing could be written (nothing is left behind then).
QString SaveNewFile(const QString& folder, const QString& name, const QByteArray& bytes);

} // namespace precision
