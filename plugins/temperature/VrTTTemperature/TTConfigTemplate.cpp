/*
 * Builds the widgets of the page in code and hands the builder out as a dialog template. SetUp
 * stacks three groups in one vertical layout, and each group function creates its box, its grid
 * and its controls with the ids by which the page later finds them. Captions are left empty for
 * the page to fill in; the texts set here are the fixed units mA, % and Sec. What depends on the
 * device type starts out switched off until the page has a record to show.
 */
#include "TTConfigTemplate.h"

#include "TTConfigIds.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace ttconfig;

// T needs a constructor that takes just the parent. The parent owns the widget, so the caller must
// not delete it.
template <class T>
T* Control(QWidget* parent, int id)
{
    auto* w = new T(parent);
    platform::SetControlId(w, id);
    return w;
}

// Read-only instead of disabled: the user can still select and copy the value, and the page can
// still write it by id.
QLineEdit* Shown(QWidget* parent, int id)
{
    auto* e = Control<QLineEdit>(parent, id);
    e->setReadOnly(true);
    return e;
}

QGroupBox* OutputGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdOutputGroup);
    auto* g = new QGridLayout(group);
    g->addWidget(Control<QLabel>(group, IdPvLabel), 0, 0);
    g->addWidget(Shown(group, IdPv), 0, 1);
    g->addWidget(Control<QLabel>(group, IdPvUnit), 0, 2);
    g->addWidget(Control<QLabel>(group, IdColdLabel), 0, 3);
    g->addWidget(Shown(group, IdCold), 0, 4);
    g->addWidget(Control<QLabel>(group, IdColdUnit), 0, 5);
    g->addWidget(Control<QLabel>(group, IdCurrentLabel), 1, 0);
    g->addWidget(Shown(group, IdCurrent), 1, 1);
    // This label has no control id, so the page's caption loop passes it by and the unit stays as
    // set here.
    g->addWidget(new QLabel(QStringLiteral("mA"), group), 1, 2);
    g->addWidget(Control<QLabel>(group, IdPercentLabel), 1, 3);
    g->addWidget(Shown(group, IdPercent), 1, 4);
    g->addWidget(new QLabel(QStringLiteral("%"), group), 1, 5);
    // Column 6 holds nothing and takes the spare width, which keeps the fields together on the
    // left.
    g->setColumnStretch(6, 1);
    return group;
}

QGroupBox* SettingGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdSettingGroup);
    auto* g = new QGridLayout(group);
    g->addWidget(Control<QLabel>(group, IdPvTypeLabel), 0, 0);
    auto* pvType = Control<QComboBox>(group, IdPvType);
    // Display enables the list when the device type is not a restricted one.
    pvType->setEnabled(false);
    g->addWidget(pvType, 0, 1);
    g->addWidget(Control<QLabel>(group, IdDampingLabel), 1, 0);
    g->addWidget(Control<QLineEdit>(group, IdDamping), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Sec"), group), 1, 2);
    g->addWidget(Control<QLabel>(group, IdUnitLabel), 2, 0);
    g->addWidget(Control<QComboBox>(group, IdUnit), 2, 1);
    g->addWidget(Control<QLabel>(group, IdSettingLabel), 3, 0);
    g->addWidget(Control<QLabel>(group, IdUpperLabel), 4, 0);
    g->addWidget(Control<QLineEdit>(group, IdUpper), 4, 1);
    g->addWidget(Control<QLabel>(group, IdUpperUnit), 4, 2);
    g->addWidget(Control<QLabel>(group, IdLowerLabel), 5, 0);
    g->addWidget(Control<QLineEdit>(group, IdLower), 5, 1);
    g->addWidget(Control<QLabel>(group, IdLowerUnit), 5, 2);
    g->addWidget(Control<QLabel>(group, IdByCurrentLabel), 6, 0, 1, 2);
    auto* setRow = new QHBoxLayout;
    setRow->addWidget(Control<QPushButton>(group, IdSetUpper));
    setRow->addWidget(Control<QPushButton>(group, IdSetLower));
    setRow->addWidget(Control<QPushButton>(group, IdPvZero));
    setRow->addStretch(1);
    g->addLayout(setRow, 7, 0, 1, 4);
    // Column 3 is the one that stretches, so Apply ends up at the right edge of the group.
    g->addWidget(Control<QPushButton>(group, IdApply), 8, 3, Qt::AlignRight);
    g->setColumnStretch(3, 1);
    return group;
}

QGroupBox* RangeGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdRangeGroup);
    auto* g = new QGridLayout(group);
    g->addWidget(Control<QLabel>(group, IdPointLabel), 0, 0);
    g->addWidget(Control<QComboBox>(group, IdPoint), 0, 1);
    g->addWidget(Control<QLabel>(group, IdValueLabel), 1, 0);
    g->addWidget(Shown(group, IdValue), 1, 1);
    g->addWidget(Control<QPushButton>(group, IdGetValue), 1, 2);
    g->addWidget(Control<QPushButton>(group, IdCorrect), 1, 3);
    g->setColumnStretch(4, 1);
    // The group stays hidden until the first Display, which decides by device type whether range
    // correction is offered.
    group->setVisible(false);
    return group;
}

void SetUp(QWidget* page)
{
    auto* outer = new QVBoxLayout(page);
    outer->addWidget(OutputGroup(page));
    outer->addWidget(SettingGroup(page));
    outer->addWidget(RangeGroup(page));
    outer->addStretch(1);
}

} // namespace

const platform::DialogTemplate& TTConfigTemplate()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for the caller.
    static const platform::DialogTemplate tpl{IDD, "IDD_TT_CONFIG", &SetUp};
    return tpl;
}
