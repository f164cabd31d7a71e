/*
 * Builds the controls of the linearisation page in code: the point list on the left, and the input
 * fields, choice lists and buttons in a column on the right. LinerTemplate hands out one of two
 * templates, whose setup functions differ in the flag they pass to SetUp. The labels, buttons and
 * headers get no text here; the page fills them in by control id.
 */
#include "LinerTemplate.h"

#include "LinerIds.h"
#include "LinerRules.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using namespace liner;

// Creates a control as a child of the page, which then owns it, and sets the id by which the page
// looks it up.
template <class T>
T* Control(QWidget* parent, int id)
{
    auto* w = new T(parent);
    platform::SetControlId(w, id);
    return w;
}

constexpr int kFieldWidth = 140;
constexpr int kColumnWidths[] = {60, 100, 100};

QTableWidget* PointList(QWidget* page)
{
    auto* list = Control<QTableWidget>(page, IdPointList);
    list->setColumnCount(3);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are not edited in place, so typed changes go through the input fields and the page's
    // order check.
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setShowGrid(true);
    list->verticalHeader()->hide();
    list->horizontalHeader()->setSectionsMovable(true);
    int width = 0;
    for (int c = 0; c < 3; ++c) {
        list->setColumnWidth(c, kColumnWidths[c]);
        width += kColumnWidths[c];
    }
    // The last column takes the spare width, so its 100 is a starting width; the sum of 260 still
    // serves for the minimum width.
    list->horizontalHeader()->setStretchLastSection(true);
    // Room for the three columns, the frame and a vertical scroll bar, and rows as tall as their
    // text needs, so the whole table of 16 points is in sight at once.
    list->setMinimumWidth(width + 2 * list->frameWidth() + 24);
    // A font height of 16 gives rows of 24, and so 384 for the 16 rows, to which the header and
    // the frame are added.
    const int rowHeight = list->fontMetrics().height() + 8;
    list->verticalHeader()->setMinimumSectionSize(rowHeight);
    list->verticalHeader()->setDefaultSectionSize(rowHeight);
    list->setMinimumHeight(list->horizontalHeader()->sizeHint().height() + kMaxPoints * rowHeight
                           + 2 * list->frameWidth());
    return list;
}

void SetUp(QWidget* page, bool twoSensors)
{
    auto* outer = new QHBoxLayout(page);
    // The stretch of 1 gives extra width to the list, while the side column has no stretch.
    outer->addWidget(PointList(page), 1);

    auto* side = new QVBoxLayout;
    auto* point = new QGridLayout;
    auto* target = Control<QLineEdit>(page, IdTarget);
    target->setMinimumWidth(kFieldWidth);
    point->addWidget(Control<QLabel>(page, IdTargetLabel), 0, 0);
    point->addWidget(target, 0, 1);
    auto* measured = Control<QLineEdit>(page, IdMeasured);
    measured->setMinimumWidth(kFieldWidth);
    point->addWidget(Control<QLabel>(page, IdMeasuredLabel), 1, 0);
    point->addWidget(measured, 1, 1);
    side->addLayout(point);
    auto* edit = new QHBoxLayout;
    for (int id : {IdAdd, IdModify, IdDelete})
        edit->addWidget(Control<QPushButton>(page, id));
    side->addLayout(edit);
    side->addSpacing(12);

    auto* choice = new QGridLayout;
    auto* mode = Control<QComboBox>(page, IdMode);
    mode->setMinimumWidth(kFieldWidth);
    choice->addWidget(Control<QLabel>(page, IdModeLabel), 0, 0);
    choice->addWidget(mode, 0, 1);
    // Without this block no control with IdSensor exists, so page code has to cope with a failed
    // lookup.
    if (twoSensors) {
        auto* sensor = Control<QComboBox>(page, IdSensor);
        sensor->setMinimumWidth(kFieldWidth);
        choice->addWidget(Control<QLabel>(page, IdSensorLabel), 1, 0);
        choice->addWidget(sensor, 1, 1);
    }
    auto* count = Control<QLineEdit>(page, IdCount);
    count->setReadOnly(true);
    count->setMinimumWidth(kFieldWidth);
    // The count stays in grid row 2 in both variants; with one sensor, row 1 is empty and takes up
    // no control.
    choice->addWidget(Control<QLabel>(page, IdCountLabel), 2, 0);
    choice->addWidget(count, 2, 1);
    side->addLayout(choice);
    side->addSpacing(12);

    auto* device = new QHBoxLayout;
    for (int id : {IdWrite, IdRestore, IdRead})
        device->addWidget(Control<QPushButton>(page, id));
    side->addLayout(device);
    // Takes the spare height, which keeps the groups together at the top.
    side->addStretch(1);
    outer->addLayout(side);
}

} // namespace

const platform::DialogTemplate& LinerTemplate(bool twoSensors)
{
    // Both templates share the id IDD and are built on the first call. Being static, they outlive
    // the call, so the returned reference stays valid.
    static const platform::DialogTemplate two{IDD, "IDD_LINER_REVISE_TWO_SENSORS",
                                              [](QWidget* page) { SetUp(page, true); }};
    static const platform::DialogTemplate one{IDD, "IDD_LINER_REVISE", [](QWidget* page) { SetUp(page, false); }};
    return twoSensors ? two : one;
}
