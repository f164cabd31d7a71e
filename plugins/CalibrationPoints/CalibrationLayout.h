#pragma once

// The pieces the calibration pages' templates and pages share: the point table under its hint,
// the device list above the column of buttons, the standard-value dialog's ten rows, and the
// filling of the point table's headings and the point-count box.

#include <QStringList>

#include <initializer_list>
#include <span>
#include <utility>

class QComboBox;
class QGroupBox;
class QTableWidget;
class QVBoxLayout;
class QWidget;

namespace platform {
class Dialog;
}

namespace calibratepress {

// A group with the hint label above the point table, which takes the room left.
QGroupBox* AddPointTable(QWidget* page, int groupId, int hintId, int gridId);

// A group with the device list of that width; the caller places it and then the buttons.
QGroupBox* AddDeviceList(QWidget* page, int groupId, int listId, int listWidth);
// The page's buttons, one under another, the first one the default.
void AddButtonColumn(QWidget* page, QVBoxLayout* column, std::initializer_list<int> ids, int width);

// The standard-value dialog: the headings, the ten numbered edits, a line, `extraButtonId` (0:
// none) and OK and Cancel.
void SetUpStandardTable(QWidget* dialog, int pointHeadingId, int valueHeadingId, const int* editIds,
                        int extraButtonId);

// The headings, each column at least as wide as its given width and its heading.
void SetPointTableHeadings(QTableWidget* grid, const QStringList& headings, const int* widths);

// Each control's text (a group's title) from its text id, as `text` gives it.
void SetControlTexts(platform::Dialog& page, std::span<const std::pair<int, int>> controlTexts, QString (*text)(int));

// Items "2" to "10", the first chosen, without telling anyone.
void FillPointCounts(QComboBox* counts);

} // namespace calibratepress
