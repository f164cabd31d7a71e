/*
 * Builds the page's controls and layouts in code and hands them out as a dialog template whose
 * set-up function fills an empty page widget. SetUp makes the four group boxes through one
 * function each, then the one-click buttons below them, and Control gives each its id. The page
 * later finds its controls by these ids to set texts, read input and route clicks, so labels and
 * buttons with an id start blank here and are filled by the page's Localize or ShowData.
 */
#include "LevelOpsTemplate.h"

#include "LevelOpsIds.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace levelops;

// The Qt parent owns the new control, so the raw pointer is never deleted here. T needs a
// constructor that takes just the parent.
template <class T>
T* Control(QWidget* parent, int id)
{
    auto* w = new T(parent);
    platform::SetControlId(w, id);
    return w;
}

QLabel* Label(QWidget* parent, int id) { return Control<QLabel>(parent, id); }

// Carries no id, so Localize cannot reach it: fit only for a text that needs no translation, such
// as the percent sign.
QLabel* FixedLabel(QWidget* parent, const QString& text) { return new QLabel(text, parent); }

QComboBox* List(QWidget* parent, int id)
{
    auto* box = Control<QComboBox>(parent, id);
    // The lists are empty at this point and are filled again on each Localize; with this policy
    // the width follows the items of the current language.
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

QPushButton* Button(QWidget* parent, int id) { return Control<QPushButton>(parent, id); }

QGroupBox* CalibrationGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdCalibrationGroup);
    auto* g = new QGridLayout(group);
    g->addWidget(Label(group, IdSensorModeLabel), 0, 0);
    // Spans two columns because the percentage row below needs a third one for its percent sign.
    g->addWidget(List(group, IdSensorModeList), 0, 1, 1, 2);
    g->addWidget(Label(group, IdPointLabel), 1, 0);
    g->addWidget(List(group, IdPointList), 1, 1, 1, 2);
    g->addWidget(Label(group, IdPercentageLabel), 2, 0);
    g->addWidget(Control<QLineEdit>(group, IdPercentage), 2, 1);
    g->addWidget(FixedLabel(group, QStringLiteral("%")), 2, 2);
    g->addWidget(Label(group, IdSensorValueLabel), 3, 0);
    auto* sensor = Control<QLineEdit>(group, IdSensorValue);
    sensor->setReadOnly(true); // the sensor mode starts at "Auto"
    g->addWidget(sensor, 3, 1);
    g->addWidget(Button(group, IdSetCalibration), 4, 1, 1, 2, Qt::AlignRight);
    return group;
}

QGroupBox* DisplayGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdDisplayGroup);
    auto* g = new QGridLayout(group);
    g->addWidget(Label(group, IdDisplayLabel), 0, 0);
    g->addWidget(List(group, IdDisplayList), 0, 1);
    g->addWidget(Button(group, IdSetDisplay), 1, 1, Qt::AlignRight);
    return group;
}

QGroupBox* HighLowGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdHighLowGroup);
    auto* g = new QGridLayout(group);
    g->addWidget(Label(group, IdHighLabel), 0, 0);
    g->addWidget(Control<QLineEdit>(group, IdHigh), 0, 1);
    // Both unit labels here are filled by ShowData from the device record, while the period's unit
    // gets its text from Localize.
    g->addWidget(Label(group, IdHighUnit), 0, 2);
    g->addWidget(Label(group, IdLowLabel), 1, 0);
    g->addWidget(Control<QLineEdit>(group, IdLow), 1, 1);
    g->addWidget(Label(group, IdLowUnit), 1, 2);
    g->addWidget(Button(group, IdSetHighLow), 2, 1, 1, 2, Qt::AlignRight);
    return group;
}

QGroupBox* PeriodGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdPeriodGroup);
    auto* g = new QGridLayout(group);
    g->addWidget(Label(group, IdPeriodLabel), 0, 0);
    g->addWidget(Control<QLineEdit>(group, IdPeriod), 0, 1);
    g->addWidget(Label(group, IdPeriodUnit), 0, 2);
    g->addWidget(Button(group, IdSetPeriod), 1, 1, 1, 2, Qt::AlignRight);
    return group;
}

void SetUp(QWidget* page)
{
    // The controls keep their natural width on a wide pane; the room left stays to the right.
    auto* row = new QHBoxLayout(page);
    // Made without a parent, since row is already the page's layout; addLayout hands over the
    // ownership.
    auto* outer = new QVBoxLayout;
    row->addLayout(outer);
    row->addStretch(1);
    auto* groups = new QGridLayout;
    groups->addWidget(CalibrationGroup(page), 0, 0);
    groups->addWidget(HighLowGroup(page), 0, 1);
    groups->addWidget(DisplayGroup(page), 1, 0);
    groups->addWidget(PeriodGroup(page), 1, 1);
    outer->addLayout(groups);

    auto* operations = new QGridLayout;
    operations->addWidget(Button(page, IdRestoreFactory), 0, 0);
    operations->addWidget(Button(page, IdRestoreSystem), 0, 1);
    operations->addWidget(Button(page, IdSaveFactory), 0, 2);
    operations->addWidget(Button(page, IdRestorePvZero), 1, 0);
    operations->addWidget(Button(page, IdCalibrateCard), 1, 1);
    outer->addLayout(operations);
    // Takes up the spare height, so that the groups and buttons stay at the top.
    outer->addStretch(1);
}

} // namespace

const platform::DialogTemplate& LevelOpsTemplate()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const platform::DialogTemplate tpl{IDD, "IDD_LEVEL_OPS", &SetUp};
    return tpl;
}
