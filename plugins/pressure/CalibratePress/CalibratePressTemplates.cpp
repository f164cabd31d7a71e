#include "CalibratePressTemplates.h"

#include "CalibratePressBuild.h"
#include "CalibratePressIds.h"
#include "CalibrationRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using namespace calibratepress;

template <class T>
T* Control(QWidget* parent, int id)
{
    auto* w = new T(parent);
    platform::SetControlId(w, id);
    return w;
}

constexpr int kLampSize = 24;
constexpr int kDeviceListWidth = 170;
constexpr int kButtonWidth = 110;
// The Russian layout of the earlier build: room for the longer texts of the travel buttons, the
// set-pressure button and the device list.
constexpr int kWideDeviceListWidth = 220;
constexpr int kWideTravelWidth = 150;
constexpr int kWideSetPressureWidth = 190;

void SetUpPage(QWidget* page, bool wide)
{
    auto* outer = new QHBoxLayout(page);

    // Left: the air-source monitor, the settings and the data grid.
    auto* left = new QVBoxLayout;
    auto* air = Control<QGroupBox>(page, IdAirGroup);
    auto* airRow = new QGridLayout(air);
    auto* lamp = Control<QLabel>(air, IdAirLamp);
    lamp->setFixedSize(kLampSize, kLampSize);
    airRow->addWidget(lamp, 0, 0, 2, 1, Qt::AlignVCenter);
    auto* airText = Control<QLabel>(air, IdAirText);
    airText->setText(QStringLiteral("__"));
    airRow->addWidget(airText, 0, 1);
    auto* rangeText = Control<QLabel>(air, IdRangeText);
    rangeText->setText(QStringLiteral("__"));
    airRow->addWidget(rangeText, 1, 1);
    airRow->setColumnStretch(1, 1);
    left->addWidget(air);

    // Two rows, so that the device list keeps its room beside them on a small screen.
    auto* setting = Control<QGroupBox>(page, IdSettingGroup);
    auto* settingRows = new QVBoxLayout(setting);
    auto* settingRow = new QHBoxLayout;
    settingRow->addWidget(Control<QLabel>(setting, IdPointCountLabel));
    settingRow->addWidget(Control<QComboBox>(setting, IdPointCount));
    settingRow->addWidget(Control<QLabel>(setting, IdIndexLabel));
    auto* index = Control<QComboBox>(setting, IdIndex);
    index->setMinimumWidth(90);
    settingRow->addWidget(index);
    auto* setPressure = Control<QPushButton>(setting, IdSetPressure);
    if (wide)
        setPressure->setMinimumWidth(kWideSetPressureWidth);
    settingRow->addWidget(setPressure);
    settingRow->addStretch(1);
    settingRows->addLayout(settingRow);
    auto* travelRow = new QHBoxLayout;
    auto* up = Control<QRadioButton>(setting, IdUpTravel);
    up->setChecked(true);
    auto* down = Control<QRadioButton>(setting, IdDownTravel);
    if (wide) {
        up->setMinimumWidth(kWideTravelWidth);
        down->setMinimumWidth(kWideTravelWidth);
    }
    travelRow->addWidget(up);
    travelRow->addWidget(down);
    if (!kEarlierBuild)
        travelRow->addWidget(Control<QCheckBox>(setting, IdNoReturn));
    travelRow->addStretch(1);
    settingRows->addLayout(travelRow);
    left->addWidget(setting);

    auto* data = Control<QGroupBox>(page, IdDataGroup);
    auto* dataColumn = new QVBoxLayout(data);
    dataColumn->addWidget(Control<QLabel>(data, IdHint));
    auto* grid = Control<QTableWidget>(data, IdGrid);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setShowGrid(true);
    grid->verticalHeader()->setVisible(false);
    grid->setMinimumHeight(180);
    dataColumn->addWidget(grid, 1);
    left->addWidget(data, 1);
    outer->addLayout(left, 1);

    // Right: the device list and the buttons.
    auto* right = new QVBoxLayout;
    auto* devices = Control<QGroupBox>(page, IdDeviceGroup);
    auto* deviceColumn = new QVBoxLayout(devices);
    auto* list = Control<QListWidget>(devices, IdDeviceList);
    list->setFixedWidth(wide ? kWideDeviceListWidth : kDeviceListWidth);
    deviceColumn->addWidget(list);
    if (kEarlierBuild && !wide) {
        // The build label sits at the top right, above the device list; no text replaces it.
        auto* label = Control<QLabel>(page, IdBuildLabel);
        label->setText(QStringLiteral("Dll ID:8"));
        right->addWidget(label, 0, Qt::AlignRight);
    }
    right->addWidget(devices, 1);
    for (int id : {IdRead, IdClean, IdDownload, IdOpen, IdSave}) {
        auto* button = Control<QPushButton>(page, id);
        button->setMinimumWidth(kButtonWidth);
        if (id == IdRead)
            button->setDefault(true);
        right->addWidget(button);
    }
    outer->addLayout(right);
}

void SetUpStandardPressure(QWidget* dialog)
{
    auto* outer = new QVBoxLayout(dialog);
    auto* grid = new QGridLayout;
    grid->addWidget(Control<QLabel>(dialog, IdPointHeading), 0, 0);
    grid->addWidget(Control<QLabel>(dialog, IdValueHeading), 0, 1);
    for (int k = 0; k < kMaxPoints; ++k) {
        grid->addWidget(new QLabel(QString::number(k + 1), dialog), k + 1, 0, Qt::AlignCenter);
        grid->addWidget(Control<QLineEdit>(dialog, IdFirstValue + k), k + 1, 1);
    }
    outer->addLayout(grid);
    auto* line = new QFrame(dialog);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    outer->addWidget(line);
    if (!kEarlierBuild)
        outer->addWidget(Control<QPushButton>(dialog, IdEqualDivision));
    auto* buttons = new QHBoxLayout;
    auto* ok = Control<QPushButton>(dialog, IdOkButton);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(Control<QPushButton>(dialog, IdCancelButton));
    outer->addLayout(buttons);
    dialog->setWindowTitle(QStringLiteral("Dialog"));
}

const platform::DialogTemplateRegistrar kStandardRegistrar(StandardPressureTemplate());

} // namespace

const platform::DialogTemplate& CalibratePressTemplate()
{
    static const platform::DialogTemplate tpl{IDD_PAGE, "IDD_CALIBRATE_PRESS",
                                              [](QWidget* page) { SetUpPage(page, false); }};
    return tpl;
}

const platform::DialogTemplate& CalibratePressWideTemplate()
{
    static const platform::DialogTemplate tpl{IDD_PAGE_WIDE, "IDD_CALIBRATE_PRESS_WIDE",
                                              [](QWidget* page) { SetUpPage(page, true); }};
    return tpl;
}

const platform::DialogTemplate& StandardPressureTemplate()
{
    static const platform::DialogTemplate tpl{IDD_STANDARD, "IDD_STANDARD_PRESSURE", &SetUpStandardPressure};
    return tpl;
}
