/*
 * Builds the page's controls in code and gives each the id by which the page finds it later. SetUp
 * stacks the chart's box, a status line and the grid of addresses. Row ids come from SweepMath,
 * while the group and status ids are repeated in VrDlgScanDeviceAll.cpp and have to match there.
 */
#include "SweepTemplate.h"

#include "SweepMath.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kChartGroup = 11001;
constexpr int kPollingLabel = 1103;
constexpr int kProgressLabel = 1024;
constexpr int kRowsPerColumn = 16;

template <class T>
T* Control(QWidget* parent, int id)
{
    auto* w = new T(parent);
    platform::SetControlId(w, id);
    return w;
}

void SetUp(QWidget* page)
{
    auto* outer = new QVBoxLayout(page);
    auto* chart = Control<QGroupBox>(page, kChartGroup);
    chart->setMinimumHeight(260);
    outer->addWidget(chart, 3);

    auto* status = new QHBoxLayout;
    status->addWidget(Control<QLabel>(page, kPollingLabel));
    status->addWidget(Control<QLabel>(page, kProgressLabel), 1);
    outer->addLayout(status);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(1);
    for (int address = 0; address < 64; ++address) {
        const int row = address % kRowsPerColumn;
        // A block of 16 addresses takes three grid columns: label, value, unit. Address 37 lands
        // in row 5, with its label in column 6, value in 7 and unit in 8.
        const int column = (address / kRowsPerColumn) * 3;
        grid->addWidget(Control<QLabel>(page, sweep::LabelId(address)), row, column);
        auto* value = Control<QLineEdit>(page, sweep::ValueEditId(address));
        value->setReadOnly(true);
        grid->addWidget(value, row, column + 1);
        auto* unit = Control<QLineEdit>(page, sweep::UnitEditId(address));
        unit->setReadOnly(true);
        unit->setMaximumWidth(70);
        grid->addWidget(unit, row, column + 2);
    }
    outer->addLayout(grid, 2);
}

} // namespace

const platform::DialogTemplate& SweepTemplate()
{
    static const platform::DialogTemplate tpl{11000, "IDD_SCAN_ALL", &SetUp};
    return tpl;
}
