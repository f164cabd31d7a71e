/*
 * Builds the page's widgets and layouts in code, on the widget the dialog template passes to
 * SetUp. Small builders each make one block of the page, and SetUp stacks them. Each control the
 * page must reach gets its id here, while captions, units and combo entries are left empty for the
 * page to fill in later. The exception is the degree sign, which is fixed text without an id.
 */
#include "CellSetupTemplate.h"

#include "CellSetupIds.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace cellsetup;

// The Qt parent owns the widget, so nothing here deletes it. T needs a constructor that takes just
// the parent.
template <class T>
T* Control(QWidget* parent, int id)
{
    auto* w = new T(parent);
    platform::SetControlId(w, id);
    return w;
}

// Device values are made read-only rather than disabled, so their text can still be selected and
// copied.
QLineEdit* Edit(QWidget* parent, int id, bool readOnly)
{
    auto* e = Control<QLineEdit>(parent, id);
    e->setReadOnly(readOnly);
    return e;
}

// Carries no id, so code that sets unit labels by id cannot overwrite it with a pressure unit.
QLabel* Celsius(QWidget* parent) { return new QLabel(QStringLiteral("℃"), parent); }

QGridLayout* SettingsRow(QWidget* page)
{
    auto* g = new QGridLayout;
    g->addWidget(Control<QLabel>(page, IdPressureTypeLabel), 0, 0);
    g->addWidget(Control<QComboBox>(page, IdPressureType), 0, 1);
    g->addWidget(Control<QLabel>(page, IdMakerLabel), 0, 2);
    g->addWidget(Control<QComboBox>(page, IdMaker), 0, 3);
    g->addWidget(Control<QLabel>(page, IdSerialLabel), 1, 0);
    auto* serial = Control<QLineEdit>(page, IdSerial);
    // Matches the nine bytes SensorWriteRequest sends; a longer text would be cut there without
    // notice.
    serial->setMaxLength(9);
    g->addWidget(serial, 1, 1);
    g->addWidget(Control<QPushButton>(page, IdSet), 1, 3, Qt::AlignRight);
    // Column 4 holds nothing and takes the spare width, which keeps the filled columns close
    // together.
    g->setColumnStretch(4, 1);
    return g;
}

// The device's four values beside the user's values for Verify.
QGridLayout* ValueRows(QWidget* page)
{
    // A unit or verifyUnit of 0 means there is no such label id, and the cell gets the degree sign
    // instead.
    struct Row {
        int label, device, unit, verify, verifyUnit;
    };
    static constexpr Row rows[] = {
        {IdHighLabel, IdHigh, IdHighUnit, IdVerifyHigh, IdVerifyHighUnit},
        {IdLowLabel, IdLow, IdLowUnit, IdVerifyLow, IdVerifyLowUnit},
        {IdPressureLabel, IdPressure, IdPressureUnit, IdVerifyPressure, IdVerifyPressureUnit},
        {IdTemperatureLabel, IdTemperature, 0, IdVerifyTemperature, 0},
    };
    auto* g = new QGridLayout;
    int r = 0;
    for (const Row& row : rows) {
        g->addWidget(Control<QLabel>(page, row.label), r, 0);
        g->addWidget(Edit(page, row.device, true), r, 1);
        g->addWidget(row.unit ? Control<QLabel>(page, row.unit) : Celsius(page), r, 2);
        g->addWidget(Edit(page, row.verify, false), r, 3);
        g->addWidget(row.verifyUnit ? Control<QLabel>(page, row.verifyUnit) : Celsius(page), r, 4);
        ++r;
    }
    // After the loop r is 4, so the button lands below the four rows, spanning the user's value
    // and unit columns 3 and 4.
    g->addWidget(Control<QPushButton>(page, IdVerify), r, 3, 1, 2, Qt::AlignRight);
    return g;
}

QGridLayout* CalibrationRows(QWidget* page)
{
    struct Row {
        int label, value, unit;
    };
    static constexpr Row rows[] = {
        {IdZeroLabel, IdZero, IdZeroUnit}, {IdFactorKLabel, IdFactorK, 0}, {IdFactorBLabel, IdFactorB, 0},
        {IdUpLabel, IdUp, IdUpUnit},       {IdDownLabel, IdDown, IdDownUnit},
    };
    auto* g = new QGridLayout;
    int r = 0;
    for (const Row& row : rows) {
        g->addWidget(Control<QLabel>(page, row.label), r, 0);
        g->addWidget(Edit(page, row.value, true), r, 1);
        // Unlike in ValueRows, a unit of 0 leaves the cell empty, because the two factors are not
        // shown with a unit.
        if (row.unit)
            g->addWidget(Control<QLabel>(page, row.unit), r, 2);
        ++r;
    }
    return g;
}

// The inner controls are children of the group box, so they move with it and are hidden when it is
// hidden.
QGroupBox* RangeGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdRangeGroup);
    auto* g = new QGridLayout(group);
    auto* point = Control<QComboBox>(group, IdPoint);
    // The combo is still empty at this point; this policy lets its width follow the entries added
    // later.
    point->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    g->addWidget(Control<QLabel>(group, IdPointLabel), 0, 0);
    g->addWidget(point, 0, 1);
    g->addWidget(Control<QLabel>(group, IdValueLabel), 0, 2);
    // Read-only, so the value to correct with has to come from the device through Read Value and
    // cannot be typed.
    g->addWidget(Edit(group, IdValue, true), 0, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Control<QPushButton>(group, IdReadValue));
    buttons->addWidget(Control<QPushButton>(group, IdDownload));
    g->addLayout(buttons, 1, 0, 1, 4);
    return group;
}

void SetUp(QWidget* page)
{
    // The controls keep their natural width on a wide pane; the room left stays to the right.
    auto* row = new QHBoxLayout(page);
    auto* outer = new QVBoxLayout;
    row->addLayout(outer);
    row->addStretch(1);
    outer->addLayout(SettingsRow(page));
    auto* values = new QHBoxLayout;
    values->addLayout(ValueRows(page));
    values->addSpacing(12);
    values->addLayout(CalibrationRows(page));
    outer->addLayout(values);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Control<QPushButton>(page, IdRefresh));
    buttons->addWidget(Control<QPushButton>(page, IdPvZero));
    buttons->addStretch(1);
    outer->addLayout(buttons);
    outer->addWidget(RangeGroup(page));
    // Takes the spare height, so the blocks stay at the top of a tall pane.
    outer->addStretch(1);
}

} // namespace

// The template is built on the first call and lives until the program ends, so the returned
// reference stays valid for every page created from it.
const platform::DialogTemplate& CellSetupTemplate()
{
    static const platform::DialogTemplate tpl{IDD, "IDD_CELL_SETUP", &SetUp};
    return tpl;
}
