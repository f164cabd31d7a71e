/*
 * Builds the loop-current trim page as two group boxes, the fixed current above and the trim
 * below, and registers the template so that it can be found by its id. Each control is given its
 * dialog id as it is made, and the page reaches it later by that id alone. Only the mA units and
 * the window title get a text here; the page fills in the rest when it localizes.
 */
#include "CalibrateCurrentTemplate.h"

#include "CalibrateCurrentIds.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace calibratecurrent;

// The new control belongs to its Qt parent, which deletes it, so callers may drop the pointer.
template <class T>
T* Control(QWidget* parent, int id)
{
    auto* w = new T(parent);
    platform::SetControlId(w, id);
    return w;
}

constexpr int kFieldWidth = 120;

QLabel* Unit(QWidget* parent, int id)
{
    auto* label = Control<QLabel>(parent, id);
    label->setText(QStringLiteral("mA"));
    return label;
}

void SetUpPage(QWidget* page)
{
    auto* outer = new QVBoxLayout(page);

    auto* fixed = Control<QGroupBox>(page, IdFixedGroup);
    auto* fixedRow = new QGridLayout(fixed);
    fixedRow->addWidget(Control<QLabel>(fixed, IdFixedLabel), 0, 0);
    auto* value = Control<QLineEdit>(fixed, IdFixedValue);
    value->setFixedWidth(kFieldWidth);
    fixedRow->addWidget(value, 0, 1);
    fixedRow->addWidget(Unit(fixed, IdFixedUnit), 0, 2);
    fixedRow->addWidget(Control<QPushButton>(fixed, IdFixedMode), 0, 3);
    // Column 4 stays empty and takes the spare width, which keeps columns 0 to 3 together at the
    // left.
    fixedRow->setColumnStretch(4, 1);
    outer->addWidget(fixed);

    auto* trim = Control<QGroupBox>(page, IdTrimGroup);
    auto* trimRows = new QGridLayout(trim);
    trimRows->addWidget(Control<QLabel>(trim, IdValueLabel), 0, 0);
    auto* choice = Control<QComboBox>(trim, IdValue);
    choice->setFixedWidth(kFieldWidth);
    trimRows->addWidget(choice, 0, 1);
    trimRows->addWidget(Control<QLabel>(trim, IdMeasuredLabel), 1, 0);
    auto* measured = Control<QLineEdit>(trim, IdMeasured);
    measured->setFixedWidth(kFieldWidth);
    trimRows->addWidget(measured, 1, 1);
    trimRows->addWidget(Unit(trim, IdMeasuredUnit), 1, 2);
    trimRows->addWidget(Control<QPushButton>(trim, IdApply), 1, 3);
    trimRows->setColumnStretch(4, 1);
    outer->addWidget(trim);
    outer->addStretch(1);
    page->setWindowTitle(QStringLiteral(" CurrentAdj"));
}

// Runs during static initialisation; the template is a local static of the function, so it is
// built by this call and is ready in time.
const platform::DialogTemplateRegistrar kRegistrar(CalibrateCurrentTemplate());

} // namespace

const platform::DialogTemplate& CalibrateCurrentTemplate()
{
    static const platform::DialogTemplate tpl{IDD, "IDD_CALIBRATE_CURRENT", &SetUpPage};
    return tpl;
}
