/*
 * Builds the widgets of the scan page in code and hands them out as a dialog template whose set-up
 * function is SetUp. Each control is created through Control, which gives it the id by which the
 * page later fills, hides or finds it. SetUp lays out three bands from top to bottom, and
 * AddValueRows and AddCounterRows fill the two groups of the middle one. Labels stay empty here,
 * as the page sets their texts when it localizes.
 */
#include "ScanDeviceTemplate.h"

#include "ScanDeviceIds.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

using namespace scandevice;

// The parent given here is provisional for controls that go into a group: adding them to the
// group's layout makes the group box their parent.
template <class T>
T* Control(QWidget* parent, int id)
{
    auto* w = new T(parent);
    platform::SetControlId(w, id);
    return w;
}

constexpr int kMeterSize = 230;
constexpr int kValueWidth = 130;
constexpr int kVariableRows = 4;

// One line of the monitor group. A null fixedUnit leaves the unit label empty for the page to fill
// from the device's values.
struct ValueRow {
    int label;
    int edit;
    int unit;
    const char* fixedUnit;
};

void AddValueRows(QWidget* page, QGridLayout* grid)
{
    const ValueRow rows[] = {
        {IdPvLabel, IdPv, IdPvUnit, nullptr},
        {IdSvLabel, IdSv, IdSvUnit, nullptr},
        {IdTvLabel, IdTv, IdTvUnit, nullptr},
        {IdQvLabel, IdQv, IdQvUnit, nullptr},
        {IdColdTempLabel, IdColdTemp, IdColdTempUnit, "°C"},
        {IdCurrentLabel, IdCurrent, IdCurrentUnit, "mA"},
        {IdPercentLabel, IdPercent, IdPercentUnit, "%"},
    };
    // The four variables in the first column, cold junction, current and percent in the second.
    int index = 0;
    for (const ValueRow& r : rows) {
        // Each value takes three grid columns: label, field, unit. Index 4, the cold junction,
        // lands in row 0 at column 3, and index 6, the percent, in row 2 at column 3.
        const int row = index < kVariableRows ? index : index - kVariableRows;
        const int column = index < kVariableRows ? 0 : 3;
        grid->addWidget(Control<QLabel>(page, r.label), row, column);
        auto* edit = Control<QLineEdit>(page, r.edit);
        // The fields only display what the page writes into them.
        edit->setReadOnly(true);
        edit->setMinimumWidth(kValueWidth);
        grid->addWidget(edit, row, column + 1);
        auto* unit = Control<QLabel>(page, r.unit);
        unit->setMinimumWidth(50);
        if (r.fixedUnit)
            unit->setText(QString::fromUtf8(r.fixedUnit));
        grid->addWidget(unit, row, column + 2);
        ++index;
    }
    // Column 3 holds the labels of the second block; its minimum width keeps them apart from the
    // units of the first.
    grid->setColumnMinimumWidth(3, 90);
}

void AddCounterRows(QWidget* page, QGridLayout* grid)
{
    const int rows[][2] = {{IdGoodLabel, IdGood}, {IdRetryLabel, IdRetry}, {IdErrorLabel, IdError}, {IdSendLabel, IdSend}};
    int row = 0;
    for (const auto& r : rows) {
        grid->addWidget(Control<QLabel>(page, r[0]), row, 0);
        auto* count = Control<QLabel>(page, r[1]);
        count->setMinimumWidth(80);
        grid->addWidget(count, row, 1);
        ++row;
    }
    // After the loop row is 4, an empty row that takes the spare height and keeps the counters
    // together at the top.
    grid->setRowStretch(row, 1);
}

void SetUp(QWidget* page)
{
    auto* outer = new QVBoxLayout(page);

    auto* top = new QHBoxLayout;
    // An empty placeholder: the chart is no widget but is painted by the page over this frame's
    // geometry, so the frame has to stay a direct child of the page.
    auto* chart = Control<QFrame>(page, IdChartFrame);
    chart->setMinimumSize(420, 230);
    top->addWidget(chart, 1);
    auto* meter = Control<QFrame>(page, IdMeterFrame);
    meter->setFixedSize(kMeterSize, kMeterSize);
    top->addWidget(meter, 0, Qt::AlignTop);
    outer->addLayout(top, 1);

    auto* bottom = new QHBoxLayout;
    auto* monitor = Control<QGroupBox>(page, IdMonitorGroup);
    auto* values = new QGridLayout(monitor);
    values->setVerticalSpacing(2);
    AddValueRows(page, values);
    bottom->addWidget(monitor);
    auto* statistics = Control<QGroupBox>(page, IdStatisticsGroup);
    auto* counters = new QGridLayout(statistics);
    AddCounterRows(page, counters);
    bottom->addWidget(statistics);
    bottom->addStretch(1);
    outer->addLayout(bottom);

    auto* status = new QHBoxLayout;
    status->addWidget(Control<QLabel>(page, IdPolling));
    status->addWidget(Control<QLabel>(page, IdProgress), 1);
    outer->addLayout(status);
}

} // namespace

const platform::DialogTemplate& ScanDeviceTemplate()
{
    // Built at the first call and kept, so the returned reference stays valid for the callers.
    static const platform::DialogTemplate tpl{IDD, "IDD_SCAN_DEVICE", &SetUp};
    return tpl;
}
