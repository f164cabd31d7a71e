/*
 * Builds the widgets of the page in code: three group boxes stacked in one column, each with a
 * grid of labels, edits and buttons. SetUp is handed over as a function pointer in the template,
 * and it calls the three group builders, which create their controls through Row and Buttons. The
 * widgets get an id but no text here. Ownership follows Qt's parent rule, so nothing is deleted by
 * hand.
 */
#include "FactoryTemplate.h"

#include "FactoryIds.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace llfactory;

// The parent owns the new widget. The id must be set here, as it is the only link between the
// widget and the rest of the page.
template <class T>
T* Control(QWidget* parent, int id)
{
    auto* w = new T(parent);
    platform::SetControlId(w, id);
    return w;
}

// A label, its edit and, when given, the button beside them, in one row of the grid.
void Row(QGridLayout* g, QWidget* group, int row, int column, int label, int edit, int button = 0)
{
    g->addWidget(Control<QLabel>(group, label), row, column);
    g->addWidget(Control<QLineEdit>(group, edit), row, column + 1);
    // Without a button the row takes two columns instead of three, and callers place the next row
    // accordingly.
    if (button)
        g->addWidget(Control<QPushButton>(group, button), row, column + 2);
}

// The buttons belong to the group, but the returned layout has no parent yet, so the caller must
// add it to another layout.
QHBoxLayout* Buttons(QWidget* group, std::initializer_list<int> ids)
{
    auto* row = new QHBoxLayout;
    // The stretch comes first and pushes the buttons to the right.
    row->addStretch(1);
    for (int id : ids)
        row->addWidget(Control<QPushButton>(group, id));
    return row;
}

QGroupBox* AngleGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdAngleGroup);
    auto* g = new QGridLayout(group);
    Row(g, group, 0, 0, IdNegativeVoltageLabel, IdNegativeVoltage, IdReadNegativeVoltage);
    // Starts at column 3 because the row to its left ends with a button in column 2.
    Row(g, group, 0, 3, IdNegativeAngleLabel, IdNegativeAngle);
    Row(g, group, 1, 0, IdPositiveVoltageLabel, IdPositiveVoltage, IdReadPositiveVoltage);
    Row(g, group, 1, 3, IdPositiveAngleLabel, IdPositiveAngle);
    Row(g, group, 2, 0, IdAngleStandardLabel, IdAngleStandard, IdCalculateAngle);
    Row(g, group, 3, 0, IdAngleImbalanceLabel, IdAngleImbalance, IdReadCurrentAngle);
    Row(g, group, 4, 0, IdVoltageImbalanceLabel, IdVoltageImbalance, IdReadCurrentVoltage);
    // Spans columns 0 to 4, the full width used by the rows above.
    g->addLayout(Buttons(group, {IdReadAngleValues, IdWriteAngleValues}), 5, 0, 1, 5);
    return group;
}

QGroupBox* CoefficientGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdCoefficientGroup);
    auto* g = new QGridLayout(group);
    Row(g, group, 0, 0, IdLowTemperatureLabel, IdLowTemperature);
    // Starts at column 2, since the temperature row has no button.
    Row(g, group, 0, 2, IdLowVoltageLabel, IdLowVoltage, IdReadLowTemperature);
    Row(g, group, 1, 0, IdHighTemperatureLabel, IdHighTemperature);
    Row(g, group, 1, 2, IdHighVoltageLabel, IdHighVoltage, IdReadHighTemperature);
    Row(g, group, 2, 0, IdCoefficientLabel, IdCoefficient);
    // Shares row 2 with the coefficient, which takes columns 0 and 1, and spans the remaining
    // three.
    g->addLayout(Buttons(group, {IdCalculateCoefficient, IdReadCoefficient, IdWriteCoefficient}), 2, 2, 1, 3);
    return group;
}

QGroupBox* LongAddressGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdLongAddressGroup);
    auto* g = new QGridLayout(group);
    Row(g, group, 0, 0, IdLongAddressLabel, IdLongAddress, IdReadLongAddress);
    g->addWidget(Control<QPushButton>(group, IdWriteLongAddress), 0, 3);
    // Column 4 is empty and takes the spare width, so the controls stay together.
    g->setColumnStretch(4, 1);
    return group;
}

void SetUp(QWidget* page)
{
    // The groups keep their natural width on a wide pane; the room left stays to the right.
    auto* row = new QHBoxLayout(page);
    auto* column = new QVBoxLayout;
    row->addLayout(column);
    row->addStretch(1);
    column->addWidget(AngleGroup(page));
    column->addWidget(CoefficientGroup(page));
    column->addWidget(LongAddressGroup(page));
    column->addStretch(1);
}

} // namespace

const platform::DialogTemplate& FactoryTemplate()
{
    // Created on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const platform::DialogTemplate tpl{IDD, "IDD_LL_FACTORY", &SetUp};
    return tpl;
}
