#include "CalibrateTTemplates.h"

#include "CalibrateTIds.h"
#include "CalibrationPoints.h"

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
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using namespace calibratet;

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
    list->setFixedWidth(kDeviceListWidth);
    deviceColumn->addWidget(list);
    right->addWidget(devices, 1);
    for (int id : {IdRead, IdClean, IdReadDevice, IdDownload, IdOpen, IdSave}) {
        auto* button = Control<QPushButton>(page, id);
        button->setMinimumWidth(kButtonWidth);
        if (id == IdRead)
            button->setDefault(true);
        right->addWidget(button);
    }
    outer->addLayout(right);
}

void SetUpStandardT(QWidget* dialog)
{
    auto* outer = new QVBoxLayout(dialog);
    auto* grid = new QGridLayout;
    grid->addWidget(Control<QLabel>(dialog, IdPointHeading), 0, 0);
    grid->addWidget(Control<QLabel>(dialog, IdValueHeading), 0, 1);
    for (int k = 0; k < calibratepress::kMaxPoints; ++k) {
        grid->addWidget(new QLabel(QString::number(k + 1), dialog), k + 1, 0, Qt::AlignCenter);
        grid->addWidget(Control<QLineEdit>(dialog, kValueEdits[k]), k + 1, 1);
    }
    outer->addLayout(grid);
    auto* line = new QFrame(dialog);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    outer->addWidget(line);
    auto* buttons = new QHBoxLayout;
    auto* ok = Control<QPushButton>(dialog, IDOK);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(Control<QPushButton>(dialog, IDCANCEL));
    outer->addLayout(buttons);
    dialog->setWindowTitle(QStringLiteral("Dialog"));
}

const platform::DialogTemplateRegistrar kStandardRegistrar(StandardTTemplate());

} // namespace

const platform::DialogTemplate& CalibrateTTemplate()
{
    static const platform::DialogTemplate tpl{IDD_PAGE, "IDD_CALIBRATE_T", &SetUpPage};
    return tpl;
}

const platform::DialogTemplate& StandardTTemplate()
{
    static const platform::DialogTemplate tpl{IDD_STANDARD, "IDD_STANDARD_T", &SetUpStandardT};
    return tpl;
}
