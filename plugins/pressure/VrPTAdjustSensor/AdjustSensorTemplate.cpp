/*
 * Builds the controls of the sensor range page in code and hands them out as a dialog template.
 * The template holds a pointer to SetUp, which creates each control under its id and places it in
 * a grid below the warning.
 */
#include "AdjustSensorTemplate.h"

#include "AdjustSensorIds.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace adjustsensor;

// Creates a child of the given parent and tags it with its control id; Qt's parent ownership
// deletes it with the page.
template <class T>
T* Control(QWidget* parent, int id)
{
    auto* w = new T(parent);
    platform::SetControlId(w, id);
    return w;
}

constexpr int kFieldWidth = 160;

void SetUp(QWidget* page)
{
    auto* outer = new QVBoxLayout(page);
    auto* warning = Control<QLabel>(page, IdWarning);
    warning->setWordWrap(true);
    outer->addWidget(warning);

    auto* grid = new QGridLayout;
    auto* pressureType = Control<QComboBox>(page, IdPressureType);
    pressureType->setMinimumWidth(kFieldWidth);
    grid->addWidget(Control<QLabel>(page, IdPressureLabel), 0, 0);
    grid->addWidget(pressureType, 0, 1);
    auto* rangeCode = Control<QComboBox>(page, IdRangeCode);
    rangeCode->setMinimumWidth(kFieldWidth);
    grid->addWidget(Control<QLabel>(page, IdRangeCodeLabel), 1, 0);
    grid->addWidget(rangeCode, 1, 1);
    auto* range = Control<QLineEdit>(page, IdRange);
    range->setMinimumWidth(kFieldWidth);
    grid->addWidget(Control<QLabel>(page, IdRangeLabel), 2, 0);
    grid->addWidget(range, 2, 1);
    // The unit has no control id, being fixed text that is not looked up later.
    grid->addWidget(new QLabel(QStringLiteral("kPa"), page), 2, 2);
    auto* download = Control<QPushButton>(page, IdDownload);
    download->setDefault(true);
    grid->addWidget(download, 3, 1, Qt::AlignRight);
    // Column 3 is empty and is the only one with a stretch factor, so it takes the spare width and
    // the fields stay beside their labels.
    grid->setColumnStretch(3, 1);
    outer->addLayout(grid);
    outer->addStretch(1);
}

} // namespace

const platform::DialogTemplate& AdjustSensorTemplate()
{
    // A function-local static is built on the first call and outlives the returned reference.
    static const platform::DialogTemplate tpl{IDD, "IDD_ADJUST_SENSOR", &SetUp};
    return tpl;
}
