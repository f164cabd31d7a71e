/*
 * Builds the widget tree of the level setup page and hands it out as a dialog template.
 * SetupTemplate wraps SetUp, which creates four group boxes on the page and lays them out in two
 * columns above the Apply button. Each group function fills its own grid through ValueRow and
 * ListRow, and these create their widgets through Control, which ties each one to its control id.
 * Apart from the "sec" labels, the widgets get no text, value or list rows here, so whoever uses
 * the page must find them by id and fill them.
 */
#include "SetupTemplate.h"

#include "SetupIds.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace llsetup;

// Creates the widget as a child of parent, so Qt deletes it with the parent, and stamps it with
// the id. T needs a constructor that takes only a QWidget pointer.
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
    // By default a combo box fixes its size hint at first show; this policy makes it follow the
    // contents, so a list refilled later, such as the level units after another "PV is", still
    // fits its widest row.
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

// With id 0 the label gets no control id, so it can't be looked up by id afterwards; its text is
// therefore set here.
QLabel* Seconds(QWidget* parent, int id = 0)
{
    auto* label = id != 0 ? Control<QLabel>(parent, id) : new QLabel(parent);
    label->setText(QStringLiteral("sec"));
    return label;
}

// A label, an edit and the edit's unit label on one row.
void ValueRow(QGridLayout* g, QWidget* group, int row, int label, int edit, int unit)
{
    g->addWidget(Control<QLabel>(group, label), row, 0);
    g->addWidget(Control<QLineEdit>(group, edit), row, 1);
    // Unit 0 leaves column 2 empty; the torque rate uses this because its unit is a list on the
    // next row.
    if (unit != 0)
        g->addWidget(Control<QLabel>(group, unit), row, 2);
}

void ListRow(QGridLayout* g, QWidget* group, int row, int label, int list)
{
    g->addWidget(Control<QLabel>(group, label), row, 0);
    // The list spans columns 1 and 2, the width that an edit and its unit label take in a value
    // row.
    g->addWidget(List(group, list), row, 1, 1, 2);
}

QGroupBox* TorqueTubeGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdTorqueTubeGroup);
    auto* g = new QGridLayout(group);
    ListRow(g, group, 0, IdMaterialLabel, IdMaterial);
    ValueRow(g, group, 1, IdRateLabel, IdTorqueRate, 0);
    ListRow(g, group, 2, IdRateUnitLabel, IdTorqueRateUnit);
    return group;
}

QGroupBox* MeasurementGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdMeasurementGroup);
    auto* g = new QGridLayout(group);
    ListRow(g, group, 0, IdPvIsLabel, IdPvIs);
    ListRow(g, group, 1, IdLevelUnitLabel, IdLevelUnit);
    ListRow(g, group, 2, IdTemperatureUnitLabel, IdTemperatureUnit);
    g->addWidget(Control<QLabel>(group, IdInputFilterLabel), 3, 0);
    g->addWidget(Control<QLineEdit>(group, IdInputFilter), 3, 1);
    // Placed by hand because ValueRow would create a unit label with an id and no text.
    g->addWidget(Seconds(group), 3, 2);
    g->addWidget(Control<QLabel>(group, IdOffsetHeading), 4, 0, 1, 3);
    ValueRow(g, group, 5, IdLevelOffsetLabel, IdLevelOffset, IdLevelOffsetUnitText);
    ValueRow(g, group, 6, IdProcessOffsetLabel, IdProcessOffset, IdProcessUnitText);
    ValueRow(g, group, 7, IdElectronicsOffsetLabel, IdElectronicsOffset, IdElectronicsUnitText);
    return group;
}

QGroupBox* DisplacerGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdDisplacerGroup);
    auto* g = new QGridLayout(group);
    ValueRow(g, group, 0, IdLengthLabel, IdLength, IdLengthUnitText);
    ValueRow(g, group, 1, IdWeightLabel, IdWeight, IdWeightUnitText);
    ValueRow(g, group, 2, IdVolumeLabel, IdVolume, IdVolumeUnitText);
    ValueRow(g, group, 3, IdRodLengthLabel, IdRodLength, IdRodLengthUnitText);
    ListRow(g, group, 4, IdMountingLabel, IdMounting);
    ListRow(g, group, 5, IdLengthUnitLabel, IdLengthUnit);
    ListRow(g, group, 6, IdWeightUnitLabel, IdWeightUnit);
    ListRow(g, group, 7, IdVolumeUnitLabel, IdVolumeUnit);
    return group;
}

// Hidden until the page decides on the edition.
QGroupBox* TrendingGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdTrendingGroup);
    auto* g = new QGridLayout(group);
    ListRow(g, group, 0, IdTrendVariableLabel, IdTrendVariable);
    g->addWidget(Control<QLabel>(group, IdTrendIntervalLabel), 1, 0);
    g->addWidget(Control<QLineEdit>(group, IdTrendInterval), 1, 1);
    g->addWidget(Seconds(group, IdTrendIntervalUnit), 1, 2);
    // An explicit hide outlasts the page being shown, so the group appears only after its own
    // setVisible(true).
    group->setVisible(false);
    return group;
}

void SetUp(QWidget* page)
{
    // The controls keep their natural width on a wide pane; the room left stays to the right.
    auto* row = new QHBoxLayout(page);
    // Created without a parent; addLayout hands it to row, which belongs to the page.
    auto* outer = new QVBoxLayout;
    row->addLayout(outer);
    row->addStretch(1);
    auto* groups = new QGridLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(TorqueTubeGroup(page));
    left->addWidget(MeasurementGroup(page));
    // Takes up the height left in the shorter column, so that both columns start at the top.
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(DisplacerGroup(page));
    right->addWidget(TrendingGroup(page));
    right->addStretch(1);
    groups->addLayout(left, 0, 0);
    groups->addLayout(right, 0, 1);
    outer->addLayout(groups);
    outer->addWidget(Control<QPushButton>(page, IdApply), 0, Qt::AlignRight);
    outer->addStretch(1);
}

} // namespace

const platform::DialogTemplate& SetupTemplate()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const platform::DialogTemplate tpl{IDD, "IDD_LL_SETA", &SetUp};
    return tpl;
}
