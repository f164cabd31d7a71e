/*
 * Builds the widgets of the calibration page and of the standard pressure dialog, and gives them
 * the control ids by which other code can find them. Both page templates run SetUpPage and differ
 * only in its wide flag. Most labels and buttons get no text here. The dialog's template is
 * registered from this code, while the page templates are handed out through their accessor
 * functions.
 */
#include "CalibratePressTemplates.h"

#include "CalibratePressBuild.h"
#include "CalibratePressIds.h"
#include "CalibrationLayout.h"
#include "CalibrationRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using namespace calibratepress;

// Creates a child widget and tags it with its id. The parent owns it through Qt's object tree, so
// callers do not delete the returned pointer.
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

// The order in which widgets are added to the layouts is their order on screen. The wide flag
// changes minimum widths, the device list's width and whether the build label may appear, but not
// which input controls exist.
void SetUpPage(QWidget* page, bool wide)
{
    auto* outer = new QHBoxLayout(page);

    // Left: the air-source monitor, the settings and the data grid.
    auto* left = new QVBoxLayout;
    auto* air = Control<QGroupBox>(page, IdAirGroup);
    auto* airRow = new QGridLayout(air);
    auto* lamp = Control<QLabel>(air, IdAirLamp);
    lamp->setFixedSize(kLampSize, kLampSize);
    // The lamp spans both rows, with the state text and the range text stacked beside it in column
    // 1, which takes the spare width.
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
    // One direction is checked from the start. Radio buttons with the same parent exclude each
    // other in Qt, so both must stay children of the setting group.
    up->setChecked(true);
    auto* down = Control<QRadioButton>(setting, IdDownTravel);
    if (wide) {
        up->setMinimumWidth(kWideTravelWidth);
        down->setMinimumWidth(kWideTravelWidth);
    }
    travelRow->addWidget(up);
    travelRow->addWidget(down);
    // The earlier build does not create this box at all, so a lookup of IdNoReturn finds no
    // control there.
    if (!kEarlierBuild)
        travelRow->addWidget(Control<QCheckBox>(setting, IdNoReturn));
    travelRow->addStretch(1);
    settingRows->addLayout(travelRow);
    left->addWidget(setting);

    auto* data = AddPointTable(page, IdDataGroup, IdHint, IdGrid);
    // The stretch gives the grid the height the two groups above leave over.
    left->addWidget(data, 1);
    outer->addLayout(left, 1);

    // Right: the device list and the buttons.
    auto* right = new QVBoxLayout;
    QGroupBox* devices = AddDeviceList(page, IdDeviceGroup, IdDeviceList, wide ? kWideDeviceListWidth : kDeviceListWidth);
    if (kEarlierBuild && !wide) {
        // The build label sits at the top right, above the device list; no text replaces it.
        auto* label = Control<QLabel>(page, IdBuildLabel);
        label->setText(QStringLiteral("Dll ID:8"));
        right->addWidget(label, 0, Qt::AlignRight);
    }
    right->addWidget(devices, 1);
    AddButtonColumn(page, right, {IdRead, IdClean, IdDownload, IdOpen, IdSave}, kButtonWidth);
    outer->addLayout(right);
}

void SetUpStandardPressure(QWidget* dialog)
{
    // One edit for each point, with consecutive ids: point 1 has 7004 and point 10 has 7013. The
    // next id, 7014, is already IdPointHeading, so an eleventh point could not simply continue the
    // series.
    static constexpr int kEdits[kMaxPoints] = {IdFirstValue,     IdFirstValue + 1, IdFirstValue + 2, IdFirstValue + 3,
                                               IdFirstValue + 4, IdFirstValue + 5, IdFirstValue + 6, IdFirstValue + 7,
                                               IdFirstValue + 8, IdFirstValue + 9};
    // Id 0 takes the place of the Equal Division button in the earlier build, which does not have
    // one.
    SetUpStandardTable(dialog, IdPointHeading, IdValueHeading, kEdits, kEarlierBuild ? 0 : IdEqualDivision);
}

// Runs during static initialization. The template comes from a function whose local static is
// built on that call, so it exists by then although the function is defined further down.
const platform::DialogTemplateRegistrar kStandardRegistrar(StandardPressureTemplate());

} // namespace

// The static is built on the first call, and later calls return the same object, so callers may
// keep the reference.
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
