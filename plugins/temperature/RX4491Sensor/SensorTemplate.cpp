#include "SensorTemplate.h"

#include "SensorIds.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace sensorpage;

template <class T>
T* Control(QWidget* parent, int id)
{
    auto* w = new T(parent);
    platform::SetControlId(w, id);
    return w;
}

QLabel* Label(QWidget* parent, int id) { return Control<QLabel>(parent, id); }
QLabel* FixedLabel(QWidget* parent, const QString& text) { return new QLabel(text, parent); }
QPushButton* Button(QWidget* parent, int id) { return Control<QPushButton>(parent, id); }

QComboBox* List(QWidget* parent, int id)
{
    auto* box = Control<QComboBox>(parent, id);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

QLineEdit* Edit(QWidget* parent, int id, bool readOnly = false)
{
    auto* edit = Control<QLineEdit>(parent, id);
    edit->setReadOnly(readOnly);
    return edit;
}

QGroupBox* SettingGroup(QWidget* parent, const SensorColumnIds& c, bool first)
{
    auto* group = Control<QGroupBox>(parent, c.settingGroup);
    auto* g = new QGridLayout(group);
    int row = 0;
    g->addWidget(Label(group, c.typeLabel), row, 0);
    g->addWidget(List(group, c.type), row++, 1, 1, 2);
    g->addWidget(Label(group, c.wiringLabel), row, 0);
    g->addWidget(List(group, c.wiring), row++, 1, 1, 2);
    g->addWidget(Label(group, c.coldLabel), row, 0);
    g->addWidget(List(group, c.cold), row++, 1, 1, 2);
    g->addWidget(Label(group, c.presetLabel), row, 0);
    g->addWidget(Edit(group, c.preset), row, 1);
    auto* unit = first ? Label(group, IdPresetUnit) : FixedLabel(group, QStringLiteral("°C"));
    unit->setText(QStringLiteral("°C"));
    g->addWidget(unit, row++, 2);
    g->addWidget(Label(group, c.channelLabel), row, 0);
    g->addWidget(Edit(group, c.channel, true), row++, 1, 1, 2);
    g->addWidget(Label(group, c.rawLabel), row, 0);
    g->addWidget(Edit(group, c.raw, true), row++, 1, 1, 2);
    g->addWidget(Button(group, c.apply), row++, 1, 1, 2, Qt::AlignRight);
    g->addWidget(Label(group, c.r0Label), row, 0);
    g->addWidget(Edit(group, c.r0), row, 1);
    g->addWidget(Button(group, c.correct), row++, 2);
    g->setColumnStretch(1, 1);
    return group;
}

QGroupBox* LimitsGroup(QWidget* parent, const SensorColumnIds& c)
{
    auto* group = Control<QGroupBox>(parent, c.limitsGroup);
    auto* g = new QGridLayout(group);
    const int labels[] = {c.upperLabel, c.lowerLabel, c.spanLabel};
    const int edits[] = {c.upper, c.lower, c.span};
    for (int row = 0; row < 3; ++row) {
        g->addWidget(Label(group, labels[row]), row, 0);
        g->addWidget(Edit(group, edits[row], true), row, 1);
        auto* unit = Label(group, c.limitUnits[row]);
        unit->setText(QStringLiteral("°C"));
        g->addWidget(unit, row, 2);
    }
    g->setColumnStretch(1, 1);
    return group;
}

QGroupBox* CalibrateGroup(QWidget* parent, const SensorColumnIds& c)
{
    auto* group = Control<QGroupBox>(parent, c.calibrateGroup);
    auto* column = new QVBoxLayout(group);
    // The buttons and the values in grids of their own, so the values' edits take the room their
    // texts need without widening the buttons' columns.
    auto* buttons = new QGridLayout;
    buttons->addWidget(Button(group, c.twoWire), 0, 0);
    buttons->addWidget(Button(group, c.thermocouple), 0, 1);
    for (int step = 0; step < 4; ++step)
        buttons->addWidget(Button(group, c.rtd[static_cast<std::size_t>(step)]), 1 + step / 2, step % 2);
    column->addLayout(buttons);
    auto* g = new QGridLayout;
    g->addWidget(Label(group, c.realLabel), 0, 0, 1, 3);
    // mV first, then the three resistances, as the rows read on the device's certificate.
    static constexpr int kRowOrder[] = {3, 0, 1, 2};
    static constexpr const char* kUnits[] = {"Ohm", "Ohm", "Ohm", "mV"};
    int row = 1;
    for (int v : kRowOrder) {
        g->addWidget(Label(group, c.realValueLabels[v]), row, 0);
        QLineEdit* edit = Edit(group, c.realValues[v]);
        // Room for a value as the page shows it ("%.3f" of four digits and a sign).
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-0000.000")) + 12);
        g->addWidget(edit, row, 1);
        g->addWidget(FixedLabel(group, QString::fromLatin1(kUnits[v])), row++, 2);
    }
    g->addWidget(Button(group, c.download), row, 1, 1, 2, Qt::AlignRight);
    g->setColumnStretch(1, 1);
    column->addLayout(g);
    return group;
}

// The liquid-level calibration points: the point, its value in metres, Apply and restore.
QGroupBox* LevelGroup(QWidget* parent, const SensorColumnIds& c)
{
    auto* group = Control<QGroupBox>(parent, c.levelGroup);
    auto* g = new QGridLayout(group);
    g->addWidget(Label(group, c.pointLabel), 0, 0);
    g->addWidget(List(group, c.point), 0, 1, 1, 2);
    g->addWidget(Label(group, c.levelLabel), 1, 0);
    QLineEdit* value = Edit(group, c.level);
    // Room for a value as the page shows it ("%f" of four digits and a sign).
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("-0000.000000")) + 12);
    g->addWidget(value, 1, 1);
    g->addWidget(FixedLabel(group, QStringLiteral("meter")), 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button(group, c.levelApply));
    buttons->addWidget(Button(group, c.levelRestore));
    g->addLayout(buttons, 2, 0, 1, 3);
    g->setColumnStretch(1, 1);
    return group;
}

// A sensor's column: its setting and limits on the left, its calibration (and on the dual-sensor
// transmitters its liquid-level points) on the right.
QGroupBox* SensorColumn(QWidget* page, const SensorColumnIds& c, bool first)
{
    auto* column = Control<QGroupBox>(page, c.column);
    auto* row = new QHBoxLayout(column);
    auto* left = new QVBoxLayout;
    left->addWidget(SettingGroup(column, c, first));
    left->addWidget(LimitsGroup(column, c));
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(CalibrateGroup(column, c));
    if (c.levelGroup != 0)
        right->addWidget(LevelGroup(column, c));
    right->addStretch(1);
    row->addLayout(left);
    row->addLayout(right);
    return column;
}

QGroupBox* FactoryGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdFactoryGroup);
    auto* row = new QHBoxLayout(group);
    row->addWidget(Button(group, IdRestoreDefaultFactory));
    row->addWidget(Button(group, IdRestoreFactory));
    row->addWidget(Button(group, IdSaveFactory));
    return group;
}

// The dual-sensor transmitters: a label, the OFF/ON box, Apply and Hot Back Resume in a row.
QLayout* HotBackupRow(QWidget* page, const HotBackupIds& h)
{
    auto* row = new QHBoxLayout;
    row->addWidget(Label(page, h.label));
    row->addWidget(List(page, h.box));
    row->addWidget(Button(page, h.write));
    row->addWidget(Button(page, h.second));
    return row;
}

// The ZV718 family: a group box with the box, "Hot Backup" and the hidden "Reset Hot Backup".
QGroupBox* HotBackupGroup(QWidget* page, const HotBackupIds& h)
{
    auto* group = Control<QGroupBox>(page, h.label);
    auto* row = new QHBoxLayout(group);
    row->addWidget(List(group, h.box));
    row->addWidget(Button(group, h.write));
    row->addWidget(Button(group, h.second));
    return group;
}

void SetUp(QWidget* page, Variant variant)
{
    const PageIds& ids = Ids(variant);
    // The controls keep their natural size on a wide pane; the room left stays to the right and
    // below.
    auto* outer = new QHBoxLayout(page);
    auto* column = new QVBoxLayout;
    outer->addLayout(column);
    outer->addStretch(1);
    auto* sensors = new QHBoxLayout;
    sensors->addWidget(SensorColumn(page, ids.sensors[0], true), 0, Qt::AlignTop);
    sensors->addWidget(SensorColumn(page, ids.sensors[1], false), 0, Qt::AlignTop);
    column->addLayout(sensors);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(FactoryGroup(page));
    if (variant == Variant::DualSensor)
        bottom->addLayout(HotBackupRow(page, ids.hotBackup));
    else
        bottom->addWidget(HotBackupGroup(page, ids.hotBackup));
    bottom->addStretch(1);
    column->addLayout(bottom);
    column->addStretch(1);
}

void SetUpDualSensor(QWidget* page) { SetUp(page, Variant::DualSensor); }
void SetUpZv718(QWidget* page) { SetUp(page, Variant::Zv718); }

} // namespace

const platform::DialogTemplate& SensorTemplate(Variant variant)
{
    static const platform::DialogTemplate dual{IDD_DUAL_SENSOR, "IDD_TT_SENSOR", &SetUpDualSensor};
    static const platform::DialogTemplate zv718{IDD_ZV718, "IDD_ZV718_SENSOR", &SetUpZv718};
    return variant == Variant::DualSensor ? dual : zv718;
}
