/*
 * Builds the wizard page's widgets and gives the page access to its step area. SetUp stacks the
 * chooser buttons, the title, the step area between two lines, and the navigation row. The page
 * finds these controls by the ids given here, so an id it expects must be created in SetUp.
 * Buttons are left without text, which the page's Localize fills in.
 */
#include "host/HostTemplate.h"

#include "WizIds.h"

#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

using namespace wizid;

// The chooser's buttons, top to bottom.
constexpr int kChooserLayout[] = {IdSetupWiz,   IdProcessRtd,  IdDigitalTemp, IdDryCoupling, IdTwoPoint, IdTrimPvZero,
                            IdSinglePoint, IdWetDry,     IdWeightBased, IdEditSg,      IdEditMeta};

// The parent given to the constructor owns the widget, and the id makes it findable through
// platform::FindControl.
template <class T>
T* Control(QWidget* parent, int id)
{
    auto* w = new T(parent);
    platform::SetControlId(w, id);
    return w;
}

QFrame* Line(QWidget* page, int id)
{
    auto* line = Control<QFrame>(page, id);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

void SetUp(QWidget* page)
{
    auto* outer = new QVBoxLayout(page);
    auto* chooser = new QVBoxLayout;
    for (int id : kChooserLayout) {
        auto* button = Control<QPushButton>(page, id);
        button->setMinimumWidth(200);
        chooser->addWidget(button, 0, Qt::AlignLeft);
    }
    outer->addLayout(chooser);

    auto* title = Control<QLabel>(page, IdTitle);
    title->setText(QStringLiteral("Title"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    outer->addWidget(title);
    outer->addWidget(Line(page, IdTopLine));
    auto* area = Control<QGroupBox>(page, IdStepArea);
    area->setFlat(true);
    // Constructing the stack on the area makes it the area's layout, which is what StepStack looks
    // up later.
    auto* stack = new QStackedLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);
    // The step area takes the room in wizard mode; the chooser's buttons keep to the top without it.
    outer->addWidget(area, 1000);
    outer->addWidget(Line(page, IdBottomLine));
    auto* navigation = new QHBoxLayout;
    navigation->addStretch(1);
    for (int id : {IdPrevious, IdNext, IdCancel})
        navigation->addWidget(Control<QPushButton>(page, id));
    outer->addLayout(navigation);
    outer->addStretch(1);
    // The edition-dependent buttons start hidden, until the page decides on them.
    for (int id : {IdProcessRtd, IdDigitalTemp, IdEditSg, IdEditMeta})
        platform::FindControl(page, id)->hide();
}

} // namespace

const platform::DialogTemplate& HostTemplate()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const platform::DialogTemplate tpl{static_cast<UINT>(IDD_HOST), "IDD_LL_WIZARDS", &SetUp};
    return tpl;
}

QStackedLayout* StepStack(QWidget* page)
{
    QWidget* area = platform::FindControl(page, IdStepArea);
    // Null when the area is absent or its layout is of another kind, so callers have to check.
    return area ? qobject_cast<QStackedLayout*>(area->layout()) : nullptr;
}
