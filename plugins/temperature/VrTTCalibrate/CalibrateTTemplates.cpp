/*
 * Builds the calibration page and its standard-temperature dialog from code, each described by a
 * template that joins an id, a name and a set-up function. Controls get their numeric ids as they
 * are created, and those ids are how other code can tell them apart. The dialog's template is
 * registered during static initialization, while the page's is handed out on request.
 */
#include "CalibrateTTemplates.h"

#include "CalibrateTIds.h"
#include "CalibrationLayout.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using namespace calibratet;

// The parent given to the constructor owns the widget, so the returned pointer must not be deleted
// separately.
template <class T>
T* Control(QWidget* parent, int id)
{
    auto* w = new T(parent);
    platform::SetControlId(w, id);
    return w;
}

constexpr int kDeviceListWidth = 170;
constexpr int kButtonWidth = 110;

void SetUpPage(QWidget* page)
{
    auto* outer = new QHBoxLayout(page);

    // Left: the point settings and the point table of the selected device.
    auto* left = new QVBoxLayout;
    auto* setting = Control<QGroupBox>(page, IdSettingGroup);
    auto* settingRow = new QHBoxLayout(setting);
    settingRow->addWidget(Control<QLabel>(setting, IdPointCountLabel));
    settingRow->addWidget(Control<QComboBox>(setting, IdPointCount));
    settingRow->addWidget(Control<QLabel>(setting, IdIndexLabel));
    auto* index = Control<QComboBox>(setting, IdIndex);
    index->setMinimumWidth(90);
    settingRow->addWidget(index);
    settingRow->addWidget(Control<QPushButton>(setting, IdSetTemperature));
    settingRow->addStretch(1);
    left->addWidget(setting);

    auto* data = calibratepress::AddPointTable(page, IdDataGroup, IdHint, IdGrid);
    left->addWidget(data, 1);
    // The stretch of 1 gives spare width to the settings and table, since the right column is
    // added without one. Adding the layout also hands its ownership to outer.
    outer->addLayout(left, 1);

    // Right: the device list and the buttons.
    auto* right = new QVBoxLayout;
    right->addWidget(calibratepress::AddDeviceList(page, IdDeviceGroup, IdDeviceList, kDeviceListWidth), 1);
    calibratepress::AddButtonColumn(page, right, {IdRead, IdClean, IdReadDevice, IdDownload, IdOpen, IdSave},
                                    kButtonWidth);
    outer->addLayout(right);
}

void SetUpStandardT(QWidget* dialog)
{
    calibratepress::SetUpStandardTable(dialog, IdPointHeading, IdValueHeading, kValueEdits, 0);
}

// Runs before main or on the library's load. The template is a function-local static, so it is
// constructed by this very call and does not depend on initialization order.
const platform::DialogTemplateRegistrar kStandardRegistrar(StandardTTemplate());

} // namespace

const platform::DialogTemplate& CalibrateTTemplate()
{
    static const platform::DialogTemplate tpl{IDD_PAGE, "IDD_CALIBRATE_T", &SetUpPage};
    return tpl;
}

const platform::DialogTemplate& StandardTTemplate()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold on to it.
    static const platform::DialogTemplate tpl{IDD_STANDARD, "IDD_STANDARD_T", &SetUpStandardT};
    return tpl;
}
