/*
 * Builds the page's widgets and layouts in code, as the set-up function of a dialog template.
 * SetUp stacks the sensor group above a row holding the current group and, beside it, the serial
 * and monitor groups. Most controls are created without text or values; the ids given to them in
 * Control are how the page later finds, labels and fills them.
 */
#include "SensorSheetTemplate.h"

#include "SensorSheetIds.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace sensorsheet;

// The parent passed in owns the new widget, so callers never delete it. An id of 0 leaves the
// widget without a control id.
template <class T>
T* Control(QWidget* parent, int id)
{
    auto* w = new T(parent);
    if (id != 0)
        platform::SetControlId(w, id);
    return w;
}

// Lists wide enough for the longest texts of their tables.
constexpr int kListWidth = 190;
constexpr int kEditWidth = 90;

void SensorGroup(QWidget* page, QVBoxLayout* outer)
{
    auto* group = Control<QGroupBox>(page, IdSensorGroup);
    auto* grid = new QGridLayout(group);
    // Two columns of label and list: bytes 0 to 5 on the left, 6 to 10 on the right.
    constexpr int kLeftRows = 6;
    // Byte 5 lands in row 5 on the left, byte 6 in row 0 and byte 10 in row 4 on the right. That
    // leaves row 5 on the right free for the Set button.
    for (int k = 0; k < 11; ++k) {
        const int row = k < kLeftRows ? k : k - kLeftRows;
        const int column = k < kLeftRows ? 0 : 3;
        auto* list = Control<QComboBox>(group, kCodedLists[k]);
        list->setMinimumWidth(kListWidth);
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        grid->addWidget(Control<QLabel>(group, kCodedLabels[k]), row, column);
        grid->addWidget(list, row, column + 1);
    }
    // Column 2 holds no widget; it is the gap between the two halves.
    grid->setColumnMinimumWidth(2, 24);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    auto* set = Control<QPushButton>(group, IdSetSensorInfo);
    grid->addWidget(set, kLeftRows - 1, 4, Qt::AlignRight);
    outer->addWidget(group);
}

QGroupBox* CurrentGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdCurrentGroup);
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < 4; ++i) {
        auto* edit = Control<QLineEdit>(group, kCurrentEdits[i]);
        edit->setMinimumWidth(kEditWidth);
        grid->addWidget(Control<QLabel>(group, kCurrentLabels[i]), i, 0);
        grid->addWidget(edit, i, 1);
        grid->addWidget(new QLabel(QStringLiteral("mA"), group), i, 2);
    }
    // Row 4 is the first below the four edits; the button spans the edit and unit columns.
    grid->addWidget(Control<QPushButton>(group, IdSetCurrents), 4, 1, 1, 2, Qt::AlignRight);
    return group;
}

QGroupBox* SerialGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdSerialGroup);
    auto* grid = new QGridLayout(group);
    auto* edit = Control<QLineEdit>(group, IdSerialNumber);
    edit->setMaxLength(kSerialNumberLength);
    edit->setMinimumWidth(150);
    grid->addWidget(new QLabel(QStringLiteral("SN"), group), 0, 0);
    grid->addWidget(edit, 0, 1);
    grid->addWidget(Control<QPushButton>(group, IdSetSerialNumber), 1, 1, Qt::AlignRight);
    grid->setRowStretch(2, 1);
    return group;
}

// The group starts hidden, yet its box and label carry ids, so the page can still set their texts.
// The value field has none and cannot be reached by id.
QGroupBox* MonitorGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdMonitorGroup);
    auto* grid = new QGridLayout(group);
    auto* value = new QLineEdit(group);
    value->setReadOnly(true);
    grid->addWidget(Control<QLabel>(group, IdMonitorLabel), 0, 0);
    grid->addWidget(value, 0, 1);
    group->hide();
    return group;
}

void SetUp(QWidget* page)
{
    auto* outer = new QVBoxLayout(page);
    SensorGroup(page, outer);
    auto* lower = new QHBoxLayout;
    lower->addWidget(CurrentGroup(page));
    auto* right = new QVBoxLayout;
    right->addWidget(SerialGroup(page));
    right->addWidget(MonitorGroup(page));
    lower->addLayout(right);
    lower->addStretch(1);
    outer->addLayout(lower);
    outer->addStretch(1);
}

} // namespace

// The template is built on the first call and lives until the program ends, so the returned
// reference stays valid.
const platform::DialogTemplate& SensorSheetTemplate()
{
    static const platform::DialogTemplate tpl{IDD, "IDD_SENSOR_SHEET", &SetUp};
    return tpl;
}
