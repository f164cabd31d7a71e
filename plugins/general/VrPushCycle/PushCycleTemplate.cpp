/*
 * Builds the widget tree of the burst mode page in code. SetUp lays out six group boxes in a
 * two-column grid with the Apply button beneath, and the helpers above it make one group each. The
 * widgets are tagged with ids from PushCycleIds.h, which is how the page class reaches them later,
 * so an id used there must be created here. Captions are not set here; they stay blank until the
 * page localizes itself.
 */
#include "PushCycleTemplate.h"

#include "PushCycleIds.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace pushcycle;

// Creates a T owned by parent and gives it the id that later look-ups such as FindControl go by.
template <class T>
T* Control(QWidget* parent, int id)
{
    auto* w = new T(parent);
    platform::SetControlId(w, id);
    return w;
}

QComboBox* List(QWidget* parent, int id)
{
    auto* box = Control<QComboBox>(parent, id);
    // Reserves room for twelve characters, so a list that is still empty does not shrink to
    // nothing.
    box->setMinimumContentsLength(12);
    return box;
}

// A group holding label/control rows.
QGroupBox* Group(QWidget* page, int id, std::initializer_list<std::pair<int, QWidget*>> rows)
{
    auto* group = Control<QGroupBox>(page, id);
    auto* g = new QGridLayout(group);
    int row = 0;
    for (const auto& [label, control] : rows) {
        g->addWidget(Control<QLabel>(group, label), row, 0);
        // The caller made the control as a child of the page; from here on the group owns it.
        control->setParent(group);
        g->addWidget(control, row, 1);
        ++row;
    }
    return group;
}

QGroupBox* PeriodGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdPeriodGroup);
    auto* g = new QGridLayout(group);
    g->addWidget(Control<QLabel>(group, IdPeriodLabel), 0, 0);
    g->addWidget(Control<QLineEdit>(group, IdPeriod), 0, 1);
    g->addWidget(Control<QLabel>(group, IdPeriodUnit), 0, 2);
    return group;
}

QGroupBox* CommandGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdCommandGroup);
    auto* g = new QGridLayout(group);
    g->addWidget(Control<QLabel>(group, IdCommandLabel), 0, 0);
    g->addWidget(List(group, IdCommandList), 0, 1);
    // Not placed in the layout: it only carries the command number as text from the page's list
    // handler to Apply.
    auto* hidden = Control<QLineEdit>(group, IdCommandText);
    hidden->setVisible(false);
    return group;
}

QGroupBox* TriggerGroup(QWidget* page)
{
    auto* units = Control<QLineEdit>(page, IdUnits);
    // Output only: the page derives the unit text from the chosen command.
    units->setEnabled(false);
    return Group(page, IdTriggerGroup,
                 {{IdTriggerModeLabel, List(page, IdTriggerModeList)},
                  {IdClassificationLabel, List(page, IdClassificationList)},
                  {IdUnitsLabel, units},
                  {IdTriggerLevelLabel, Control<QLineEdit>(page, IdTriggerLevel)}});
}

QGroupBox* SlotsGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdSlotsGroup);
    auto* g = new QGridLayout(group);
    for (int i = 0; i < kSlotCount; ++i) {
        // Two blocks of four rows, each a label and an edit column: slot 5 gets row 1, its label
        // in column 2 and its edit in column 3.
        const int column = (i / 4) * 2;
        g->addWidget(Control<QLabel>(group, IdSlotLabel0 + i), i % 4, column);
        auto* slot = Control<QLineEdit>(group, IdSlot0 + i);
        slot->setMaximumWidth(80);
        g->addWidget(slot, i % 4, column + 1);
    }
    return group;
}

void SetUp(QWidget* page)
{
    // The controls keep their natural width on a wide pane; the room left stays to the right.
    auto* row = new QHBoxLayout(page);
    auto* outer = new QVBoxLayout;
    row->addLayout(outer);
    row->addStretch(1);
    auto* groups = new QGridLayout;
    groups->addWidget(Group(page, IdMessageGroup, {{IdMessageLabel, List(page, IdMessageList)}}), 0, 0);
    groups->addWidget(PeriodGroup(page), 0, 1);
    groups->addWidget(CommandGroup(page), 1, 0);
    groups->addWidget(Group(page, IdModeGroup, {{IdModeLabel, List(page, IdModeList)}}), 1, 1);
    groups->addWidget(TriggerGroup(page), 2, 0);
    groups->addWidget(SlotsGroup(page), 2, 1);
    outer->addLayout(groups);
    auto* apply = Control<QPushButton>(page, IdApply);
    outer->addWidget(apply, 0, Qt::AlignRight);
    outer->addStretch(1);

    // Must follow the groups, since the list has to exist to be found. Row and message number are
    // equal here, and the page uses the list index as the message number.
    auto* messages = static_cast<QComboBox*>(platform::FindControl(page, IdMessageList));
    messages->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
}

} // namespace

const platform::DialogTemplate& PushCycleTemplate()
{
    // A function static, built on the first call, so the returned reference stays valid
    // afterwards.
    static const platform::DialogTemplate tpl{IDD, "IDD_PUSH_CYCLE", &SetUp};
    return tpl;
}
