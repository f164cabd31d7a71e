/*
 * Builds the page's widgets in code and hands the builder out as a dialog template. SetUp lays out
 * three group boxes, and each group makes its value rows from a short list of control ids through
 * AddRows. The edits get no values here; the ids set by Control link the widgets to the page's
 * texts and values. Parents and layouts own what is created, so nothing is deleted by hand.
 */
#include "TroubleTemplate.h"

#include "TroubleIds.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

using namespace lltrouble;

// Pixels added to the measured text width, since the edit's frame and inner margins take room too.
constexpr int kEditMargin = 6;

// T needs a constructor that takes a parent. Use an id once only on the page, or a search by id
// could find the wrong widget.
template <class T>
T* Control(QWidget* parent, int id)
{
    auto* w = new T(parent);
    platform::SetControlId(w, id);
    return w;
}

// One row: a label (its text set by the page, or the template's own), a value shown, its unit.
struct Row {
    // Both numbers are control ids. A null unit adds no unit label, and a null labelText leaves
    // the label empty at first.
    int label;
    int value;
    const char* unit = nullptr;
    const char* labelText = nullptr;
};

// Fills up to three grid columns, starting at the given one. Rows count from 0 on each call, so a
// second call on the same grid needs another column, or its widgets land on top of the first ones.
void AddRows(QGridLayout* g, QWidget* group, std::initializer_list<Row> rows, int column = 0)
{
    int r = 0;
    for (const Row& row : rows) {
        auto* label = Control<QLabel>(group, row.label);
        if (row.labelText)
            label->setText(QString::fromUtf8(row.labelText));
        g->addWidget(label, r, column);
        auto* value = Control<QLineEdit>(group, row.value);
        value->setReadOnly(true);
        // Room for a "%f" value of the device's usual size (torque-tube millivolts, drive microamps).
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("0000.000000")) + kEditMargin);
        g->addWidget(value, r, column + 1);
        if (row.unit)
            g->addWidget(new QLabel(QString::fromUtf8(row.unit), group), r, column + 2);
        ++r;
    }
}

QGroupBox* WritesGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdWritesGroup);
    auto* g = new QGridLayout(group);
    AddRows(g, group,
            {{IdMicroprocessorLabel, IdMicroprocessorWrites},
             {IdElectronicsLabel, IdElectronicsWrites},
             {IdTransducerLabel, IdTransducerWrites}});
    return group;
}

QGroupBox* MonitorsGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdMonitorsGroup);
    auto* g = new QGridLayout(group);
    g->addWidget(Control<QLabel>(group, IdAlarmJumperLabel), 0, 0);
    // A sorted drop-down list, disabled unless the edition enables it.
    auto* jumper = Control<QComboBox>(group, IdAlarmJumper);
    jumper->setInsertPolicy(QComboBox::InsertAlphabetically);
    jumper->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    jumper->setEnabled(false);
    g->addWidget(jumper, 0, 1);
    auto* rows = new QGridLayout;
    AddRows(rows, group,
            {{IdFreeTimeLabel, IdFreeTime, "%"},
             {IdSensorDriveLabel, IdSensorDrive, "uA"},
             {IdMonitorVoltageLabel, IdMonitorVoltage, "mV"}});
    // The numeric rows sit in a grid of their own that spans three columns, so a wide combo box
    // above does not stretch their value column.
    g->addLayout(rows, 1, 0, 1, 3);
    return group;
}

QGroupBox* QuantitiesGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdQuantitiesGroup);
    auto* g = new QGridLayout(group);
    auto* left = new QGridLayout;
    AddRows(left, group,
            {{IdTorqueTubeVoltageLabel, IdTorqueTubeVoltage, "mV"},
             {IdTemperatureScalarLabel, IdTemperatureScalar},
             {IdMagneticCorrectionLabel, IdMagneticCorrection},
             {IdReferenceCouplingPointLabel, IdReferenceCouplingPoint, "deg rot"},
             {IdDryDegreesLabel, IdDryDegrees, "deg rot", "DDry"},
             {IdDegreesNewLabel, IdDegreesNew, "deg rot"},
             {IdDegreesCurrentLabel, IdDegreesCurrent, "deg"},
             {IdRcorLabel, IdRcor, "lbf-in/deg", "Rcor"},
             {IdRcorPerLengthLabel, IdRcorPerLength, "lbf/deg", "Rcor_div_L"}});
    auto* right = new QGridLayout;
    AddRows(right, group,
            {{IdBuoyancyLabel, IdBuoyancy, "lbf", "F_buoy"},
             {IdVolumeTimesDensityLabel, IdVolumeTimesDensity, "lb", "Vol times dens"},
             {IdApparentGravityLabel, IdApparentGravity, nullptr, "SG_app"},
             {IdUpperGravityLabel, IdUpperGravity},
             {IdLowerGravityLabel, IdLowerGravity},
             {IdPvNormalisedLabel, IdPvNormalised, nullptr, "PV_norm"},
             {IdPvAbsoluteLabel, IdPvAbsolute, nullptr, "PV_abs"},
             {IdProcvLabel, IdProcv, nullptr, "Procv"}});
    // The left side has nine rows and the right side eight. Aligning both at the top keeps the
    // rows close together instead of spreading the shorter side over the full height.
    g->addLayout(left, 0, 0, Qt::AlignTop);
    g->addItem(new QSpacerItem(16, 0), 0, 1);
    g->addLayout(right, 0, 2, Qt::AlignTop);
    return group;
}

void SetUp(QWidget* page)
{
    // The groups keep their natural size on a wide pane; the room left stays to the right.
    auto* row = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    left->addWidget(WritesGroup(page));
    left->addWidget(MonitorsGroup(page));
    // The stretch takes up the spare height, so the groups stay at the top of a tall page.
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(QuantitiesGroup(page));
    right->addStretch(1);
    row->addLayout(left);
    row->addLayout(right);
    row->addStretch(1);
}

} // namespace

const platform::DialogTemplate& TroubleTemplate()
{
    // One template serves all calls. It stores SetUp as a function pointer, so no widget exists
    // until that function is run on a page.
    static const platform::DialogTemplate tpl{IDD, "IDD_LL_TROUBLE", &SetUp};
    return tpl;
}
