/*
 * Builds the page's widgets in code and offers them as a dialog template. SetUp is the entry: it
 * calls one function per group box, and each of these creates its controls through Control, which
 * gives them their ids. Most labels and all buttons and group boxes are created without text here;
 * only the units and the SV, TV and QV captions are fixed. The ids are what ties a widget to the
 * rest of the page, so a control created without Control cannot be found by id.
 */
#include "ZV718ConfigTemplate.h"

#include "ZV718ConfigIds.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace zv718config;

// T needs a constructor that takes the parent widget. The parent owns the result, so callers may
// drop the pointer.
template <class T>
T* Control(QWidget* parent, int id)
{
    auto* w = new T(parent);
    platform::SetControlId(w, id);
    return w;
}

// For captions fixed in the code; the text is read as Latin-1, so other characters would come out
// wrong.
QLabel* Caption(QWidget* parent, int id, const char* text)
{
    auto* label = Control<QLabel>(parent, id);
    label->setText(QString::fromLatin1(text));
    return label;
}

// Columns 0 to 2 hold label, input and unit; column 3 is empty and takes the spare width.
QGroupBox* SettingGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdSettingGroup);
    auto* g = new QGridLayout(group);
    g->addWidget(Control<QLabel>(group, IdDampingLabel), 0, 0);
    g->addWidget(Control<QLineEdit>(group, IdDamping), 0, 1);
    // The unit is a plain label without an id, because its text is fixed.
    g->addWidget(new QLabel(QStringLiteral("Sec"), group), 0, 2);
    g->addWidget(Control<QLabel>(group, IdUnitLabel), 1, 0);
    g->addWidget(Control<QComboBox>(group, IdUnit), 1, 1);
    g->addWidget(Control<QLabel>(group, IdSettingLabel), 2, 0);
    g->addWidget(Control<QLabel>(group, IdUpperLabel), 3, 0);
    g->addWidget(Control<QLineEdit>(group, IdUpper), 3, 1);
    g->addWidget(Control<QLabel>(group, IdUpperUnit), 3, 2);
    g->addWidget(Control<QLabel>(group, IdLowerLabel), 4, 0);
    g->addWidget(Control<QLineEdit>(group, IdLower), 4, 1);
    g->addWidget(Control<QLabel>(group, IdLowerUnit), 4, 2);
    // Spans two columns, so a long caption does not widen the label column alone.
    g->addWidget(Control<QLabel>(group, IdByCurrentLabel), 5, 0, 1, 2);
    // Has no parent until addLayout below hands it to the grid, which then owns it. The buttons
    // are children of the group from the start.
    auto* setRow = new QHBoxLayout;
    setRow->addWidget(Control<QPushButton>(group, IdSetUpper));
    setRow->addWidget(Control<QPushButton>(group, IdSetLower));
    setRow->addWidget(Control<QPushButton>(group, IdPvZero));
    setRow->addStretch(1);
    // Spans all four columns, so the three buttons are not squeezed into the label column.
    g->addLayout(setRow, 6, 0, 1, 4);
    g->setColumnStretch(3, 1);
    // Row 7 is empty and absorbs spare height, which keeps the rows above together when the
    // neighbouring column is taller.
    g->setRowStretch(7, 1);
    return group;
}

// Same grid pattern as SettingGroup, with the spare width in column 3.
QGroupBox* AlarmGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdAlarmGroup);
    auto* g = new QGridLayout(group);
    g->addWidget(Control<QLabel>(group, IdAlarmTypeLabel), 0, 0);
    g->addWidget(Control<QComboBox>(group, IdAlarmType), 0, 1);
    g->addWidget(Control<QLabel>(group, IdDirectionLabel), 1, 0);
    g->addWidget(Control<QComboBox>(group, IdDirection), 1, 1);
    g->addWidget(Control<QLabel>(group, IdHighAlarmLabel), 2, 0);
    g->addWidget(Control<QLineEdit>(group, IdHighAlarm), 2, 1);
    g->addWidget(new QLabel(QStringLiteral("mA"), group), 2, 2);
    g->addWidget(Control<QLabel>(group, IdLowAlarmLabel), 3, 0);
    g->addWidget(Control<QLineEdit>(group, IdLowAlarm), 3, 1);
    g->addWidget(new QLabel(QStringLiteral("mA"), group), 3, 2);
    g->setColumnStretch(3, 1);
    return group;
}

// Two label and list pairs per row: PV and SV above, TV and QV below. Column 4 is empty and takes
// the spare width.
QGroupBox* MappingGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdMappingGroup);
    auto* g = new QGridLayout(group);
    g->addWidget(Control<QLabel>(group, IdPvMapLabel), 0, 0);
    g->addWidget(Control<QComboBox>(group, IdPvMap), 0, 1);
    g->addWidget(Caption(group, IdSvMapLabel, "SV"), 0, 2);
    g->addWidget(Control<QComboBox>(group, IdSvMap), 0, 3);
    g->addWidget(Caption(group, IdTvMapLabel, "TV"), 1, 0);
    g->addWidget(Control<QComboBox>(group, IdTvMap), 1, 1);
    g->addWidget(Caption(group, IdQvMapLabel, "QV"), 1, 2);
    g->addWidget(Control<QComboBox>(group, IdQvMap), 1, 3);
    g->setColumnStretch(4, 1);
    return group;
}

// The two buttons share the row below the type list, and column 2 takes the spare width.
QGroupBox* ProtectGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdProtectGroup);
    auto* g = new QGridLayout(group);
    g->addWidget(Control<QLabel>(group, IdProtectTypeLabel), 0, 0);
    g->addWidget(Control<QComboBox>(group, IdProtectType), 0, 1);
    g->addWidget(Control<QPushButton>(group, IdProtect), 1, 0);
    g->addWidget(Control<QPushButton>(group, IdUnprotect), 1, 1);
    g->setColumnStretch(2, 1);
    return group;
}

// Installs the layout on the page, so it must run once per page: Qt does not replace a layout that
// a widget already has.
void SetUp(QWidget* page)
{
    auto* outer = new QVBoxLayout(page);
    auto* columns = new QHBoxLayout;
    // Both columns have stretch 1 and so share the width evenly.
    columns->addWidget(SettingGroup(page), 1);
    auto* right = new QVBoxLayout;
    right->addWidget(AlarmGroup(page));
    right->addWidget(ProtectGroup(page));
    columns->addLayout(right, 1);
    outer->addLayout(columns);
    outer->addWidget(MappingGroup(page));
    auto* apply = new QHBoxLayout;
    apply->addStretch(1);
    // The button is a child of the page itself, not of a group, as it applies to several groups.
    apply->addWidget(Control<QPushButton>(page, IdApply));
    outer->addLayout(apply);
    outer->addStretch(1);
}

} // namespace

const platform::DialogTemplate& ZV718ConfigTemplate()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and does not depend on the order in which files are initialised.
    static const platform::DialogTemplate tpl{IDD, "IDD_ZV718_CONFIG", &SetUp};
    return tpl;
}
