/*
 * Builds the widget tree of the level alarm settings page and hands it out as a dialog template.
 * SetUpAlarmSet stacks the PV group, the two temperature groups, a shared deadband row and the
 * Apply button in one column. Within a group, LimitRow fills columns 0 to 2 of a grid row and
 * MarkRow adds the check box in column 3, so both must be given the same row number. The widgets
 * get ids but no texts or values here.
 */
#include "AlarmSetTemplate.h"

#include "AlarmSetIds.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace llalarm;

// The parent owns the new widget. The id is the only handle given out for it, since the row
// helpers keep no pointer.
template <class T>
T* AlarmControl(QWidget* parent, int id)
{
    auto* w = new T(parent);
    platform::SetControlId(w, id);
    return w;
}

// A label, an edit and its unit label on one row.
void LimitRow(QGridLayout* g, QWidget* group, int row, int label, int edit, int unit)
{
    g->addWidget(AlarmControl<QLabel>(group, label), row, 0);
    g->addWidget(AlarmControl<QLineEdit>(group, edit), row, 1);
    g->addWidget(AlarmControl<QLabel>(group, unit), row, 2);
}

// The enable marks in a column beside the limits.
void MarkRow(QGridLayout* g, QWidget* group, int row, int check)
{
    g->addWidget(AlarmControl<QCheckBox>(group, check), row, 3);
}

// The rows run from Hi-Hi at the top down to Lo-Lo. The deadband in the last row has no enable
// mark, so its column 3 stays empty.
QGroupBox* PvGroup(QWidget* page)
{
    auto* group = AlarmControl<QGroupBox>(page, IdPvGroup);
    auto* g = new QGridLayout(group);
    LimitRow(g, group, 0, IdPvHiHiLabel, IdPvHiHi, IdPvHiHiUnit);
    MarkRow(g, group, 0, IdPvHiHiEnable);
    LimitRow(g, group, 1, IdPvHiLabel, IdPvHi, IdPvHiUnit);
    MarkRow(g, group, 1, IdPvHiEnable);
    LimitRow(g, group, 2, IdPvLoLabel, IdPvLo, IdPvLoUnit);
    MarkRow(g, group, 2, IdPvLoEnable);
    LimitRow(g, group, 3, IdPvLoLoLabel, IdPvLoLo, IdPvLoLoUnit);
    MarkRow(g, group, 3, IdPvLoLoEnable);
    LimitRow(g, group, 4, IdPvDeadbandLabel, IdPvDeadband, IdPvDeadbandUnit);
    return group;
}

// Serves both temperature groups, which differ only in their ids. The ids go in as label, edit,
// unit and check box, first for Hi and then for Lo; they are all plain ints, so the compiler won't
// notice two that are swapped.
QGroupBox* TemperatureGroup(QWidget* page, int groupId, int hiLabel, int hi, int hiUnit, int hiCheck, int loLabel,
                            int lo, int loUnit, int loCheck)
{
    auto* group = AlarmControl<QGroupBox>(page, groupId);
    auto* g = new QGridLayout(group);
    LimitRow(g, group, 0, hiLabel, hi, hiUnit);
    MarkRow(g, group, 0, hiCheck);
    LimitRow(g, group, 1, loLabel, lo, loUnit);
    MarkRow(g, group, 1, loCheck);
    return group;
}

void SetUpAlarmSet(QWidget* page)
{
    // The controls keep their natural width on a wide pane; the room left stays to the right.
    auto* row = new QHBoxLayout(page);
    // Has no parent until addLayout places it in row, the layout installed on the page.
    auto* outer = new QVBoxLayout;
    row->addLayout(outer);
    row->addStretch(1);
    outer->addWidget(PvGroup(page));
    outer->addWidget(TemperatureGroup(page, IdProcessGroup, IdProcessHiLabel, IdProcessHi, IdProcessHiUnit,
                                      IdProcessHiEnable, IdProcessLoLabel, IdProcessLo, IdProcessLoUnit,
                                      IdProcessLoEnable));
    outer->addWidget(TemperatureGroup(page, IdElectronicsGroup, IdElectronicsHiLabel, IdElectronicsHi,
                                      IdElectronicsHiUnit, IdElectronicsHiEnable, IdElectronicsLoLabel,
                                      IdElectronicsLo, IdElectronicsLoUnit, IdElectronicsLoEnable));
    // The temperature deadband serves both temperature groups.
    auto* deadband = new QGridLayout;
    // These three are children of the page itself, not of a group box.
    deadband->addWidget(AlarmControl<QLabel>(page, IdTemperatureDeadbandLabel), 0, 0);
    deadband->addWidget(AlarmControl<QLineEdit>(page, IdTemperatureDeadband), 0, 1);
    deadband->addWidget(AlarmControl<QLabel>(page, IdTemperatureDeadbandUnit), 0, 2);
    // The empty column 3 takes the spare width, so the label, edit and unit stay together on the
    // left.
    deadband->setColumnStretch(3, 1);
    outer->addLayout(deadband);
    outer->addWidget(AlarmControl<QPushButton>(page, IdApply), 0, Qt::AlignRight);
    // Takes the height left over, which keeps the groups and the button at the top of a tall pane.
    outer->addStretch(1);
}

} // namespace

const platform::DialogTemplate& AlarmSetTemplate()
{
    // A function-local static: created on the first call, and the same object is returned on every
    // later one.
    static const platform::DialogTemplate tpl{IDD, "IDD_LL_SETB", &SetUpAlarmSet};
    return tpl;
}
