/*
 * Builds the page's widgets and layouts and registers the template under its id. The builder gives
 * each control the id by which the page code finds it; captions and list entries, apart from the
 * unit label, are left for the page to fill in.
 */
#include "ShowWinItemTemplate.h"

#include "ShowWinItemIds.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

using namespace showwinitem;

// The Qt parent owns the new widget, so callers need not delete it.
template <class T>
T* Control(QWidget* parent, int id)
{
    auto* w = new T(parent);
    platform::SetControlId(w, id);
    return w;
}

constexpr int kTimeDigits = 10;

void SetUpPage(QWidget* page)
{
    auto* outer = new QVBoxLayout(page);
    auto* top = new QGridLayout;
    top->addWidget(Control<QLabel>(page, IdWindowLabel), 0, 0);
    top->addWidget(Control<QComboBox>(page, IdWindow), 0, 1);
    top->addWidget(Control<QLabel>(page, IdTimeLabel), 1, 0);
    auto* time = Control<QLineEdit>(page, IdTime);
    // Digits only, or empty, so no sign or decimal point can be typed. Ten digits can still exceed
    // 32 bits: 9999999999 is read as 0 for the read request and refused by Apply.
    time->setMaxLength(kTimeDigits);
    time->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), time));
    top->addWidget(time, 1, 1);
    auto* seconds = Control<QLabel>(page, IdSeconds);
    seconds->setText(QStringLiteral("Sec"));
    top->addWidget(seconds, 1, 2);
    top->setColumnStretch(3, 1);
    outer->addLayout(top);

    auto* group = Control<QGroupBox>(page, IdWindowGroup);
    auto* rows = new QGridLayout(group);
    rows->addWidget(Control<QLabel>(group, IdDecimalsLabel), 0, 0);
    rows->addWidget(Control<QComboBox>(group, IdDecimals), 0, 1);
    rows->addWidget(Control<QLabel>(group, IdSourceLabel), 1, 0);
    rows->addWidget(Control<QComboBox>(group, IdSource), 1, 1);
    rows->setColumnStretch(2, 1);
    outer->addWidget(group);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Control<QPushButton>(page, IdApply));
    outer->addLayout(buttons);
    outer->addStretch(1);
    page->setWindowTitle(QStringLiteral("LCD Setting"));
}

const platform::DialogTemplateRegistrar kRegistrar(ShowWinItemTemplate());

} // namespace

// The local static is built on first call, so the registrar above can use it during static
// initialization.
const platform::DialogTemplate& ShowWinItemTemplate()
{
    static const platform::DialogTemplate tpl{IDD, "IDD_SHOW_WIN_ITEM", &SetUpPage};
    return tpl;
}
