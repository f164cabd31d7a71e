/*
 * Builds the controls of the calibration pages and the standard table dialog, and fills in their
 * texts and choices. The builders create most controls with an id but no text; SetControlTexts
 * later finds them by that id, so it must run after them. The two functions that return a group
 * box do not put it in the page's layout, which is left to the caller.
 */
#include "CalibrationLayout.h"

#include "CalibrationPoints.h"

#include "platform/Dialog.h"
#include "platform/DialogTemplate.h"
#include "platform/WinConst.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace calibratepress {
namespace {

// Creates a control that its Qt parent owns, so callers need not delete it. T must be
// constructible from a parent widget alone.
template <class T>
T* Control(QWidget* parent, int id)
{
    auto* w = new T(parent);
    platform::SetControlId(w, id);
    return w;
}

} // namespace

QGroupBox* AddPointTable(QWidget* page, int groupId, int hintId, int gridId)
{
    auto* data = Control<QGroupBox>(page, groupId);
    auto* column = new QVBoxLayout(data);
    column->addWidget(Control<QLabel>(data, hintId));
    auto* grid = Control<QTableWidget>(data, gridId);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setShowGrid(true);
    grid->verticalHeader()->setVisible(false);
    grid->setMinimumHeight(180);
    // The stretch of 1 gives the grid the spare height, while the hint above keeps its own.
    column->addWidget(grid, 1);
    return data;
}

QGroupBox* AddDeviceList(QWidget* page, int groupId, int listId, int listWidth)
{
    auto* devices = Control<QGroupBox>(page, groupId);
    auto* column = new QVBoxLayout(devices);
    auto* list = Control<QListWidget>(devices, listId);
    list->setFixedWidth(listWidth);
    column->addWidget(list);
    return devices;
}

void AddButtonColumn(QWidget* page, QVBoxLayout* column, std::initializer_list<int> ids, int width)
{
    for (int id : ids) {
        auto* button = Control<QPushButton>(page, id);
        button->setMinimumWidth(width);
        // The first id in the list becomes the default button. An empty list never gets here, so
        // begin() is not read then.
        if (id == *ids.begin())
            button->setDefault(true);
        column->addWidget(button);
    }
}

// editIds must hold at least kMaxPoints ids, because one edit field is made for each possible
// point.
void SetUpStandardTable(QWidget* dialog, int pointHeadingId, int valueHeadingId, const int* editIds,
                        int extraButtonId)
{
    auto* outer = new QVBoxLayout(dialog);
    auto* grid = new QGridLayout;
    grid->addWidget(Control<QLabel>(dialog, pointHeadingId), 0, 0);
    grid->addWidget(Control<QLabel>(dialog, valueHeadingId), 0, 1);
    for (int k = 0; k < kMaxPoints; ++k) {
        // Row 0 holds the headings, so point k goes to row k + 1: k = 0 is labelled "1" in row 1.
        // These number labels get no control id, since their text is final.
        grid->addWidget(new QLabel(QString::number(k + 1), dialog), k + 1, 0, Qt::AlignCenter);
        grid->addWidget(Control<QLineEdit>(dialog, editIds[k]), k + 1, 1);
    }
    outer->addLayout(grid);
    auto* line = new QFrame(dialog);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    outer->addWidget(line);
    // An extraButtonId of 0 means the dialog has no extra button.
    if (extraButtonId != 0)
        outer->addWidget(Control<QPushButton>(dialog, extraButtonId));
    auto* buttons = new QHBoxLayout;
    auto* ok = Control<QPushButton>(dialog, IDOK);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(Control<QPushButton>(dialog, IDCANCEL));
    outer->addLayout(buttons);
    dialog->setWindowTitle(QStringLiteral("Dialog"));
}

// widths must have an entry for each heading; they are minimum widths in pixels.
void SetPointTableHeadings(QTableWidget* grid, const QStringList& headings, const int* widths)
{
    // The columns must exist first, because the labels are only applied to columns the table
    // already has.
    grid->setColumnCount(static_cast<int>(headings.size()));
    grid->setHorizontalHeaderLabels(headings);
    // At least as wide as the heading in the font in use.
    const QFontMetrics metrics = grid->horizontalHeader()->fontMetrics();
    // A given width of 60 with a heading 50 pixels wide becomes 66, since the heading needs its 16
    // pixels of margin.
    for (int c = 0; c < headings.size(); ++c)
        grid->setColumnWidth(c, std::max(widths[c], metrics.horizontalAdvance(headings[c]) + 16));
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void SetControlTexts(platform::Dialog& page, std::span<const std::pair<int, int>> controlTexts, QString (*text)(int))
{
    for (const auto& [control, id] : controlTexts) {
        // A group box shows a title instead of a text, so it needs its own call. Other controls,
        // and ids that find no group box, go through SetDlgItemText.
        if (auto* group = qobject_cast<QGroupBox*>(page.GetDlgItem(control)))
            group->setTitle(text(id));
        else
            page.SetDlgItemText(control, text(id));
    }
}

void FillPointCounts(QComboBox* counts)
{
    // Clearing and refilling would change the current index and so signal a selection nobody made;
    // signals stay blocked until the function returns.
    const QSignalBlocker quiet(counts);
    counts->clear();
    for (int n = kMinPoints; n <= kMaxPoints; ++n)
        counts->addItem(QString::number(n));
    // Index 0 stands for kMinPoints, so entry i means kMinPoints + i points.
    counts->setCurrentIndex(0);
}

} // namespace calibratepress
