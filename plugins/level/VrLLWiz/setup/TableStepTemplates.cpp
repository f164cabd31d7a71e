// The dialog templates of the setup wizard's compensation table steps, registered as the module
// loads: the two SG tables (6079), the torque tube material (6080), the torque tube table (6081)
// and the fluids' SG without compensation (6110).

#include "WizIds.h"

#include "base/EditListCtrl.h"
#include "platform/Dialog.h"
#include "platform/DialogTemplate.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace {

using namespace wizid;

// The id set here is how a step finds the control through GetDlgItem, and T must fit the type the
// step asks GetDlgItemAs for. The parent widget owns the new control.
template <class T>
T* TableStepControl(QWidget* parent, int id)
{
    auto* w = new T(parent);
    platform::SetControlId(w, id);
    return w;
}

// Wrapping suits notes and captions that stand above a list; labels that share a line with a field
// pass false to stay on one line.
QLabel* TableStepLabel(QWidget* parent, int id, bool wrap = true)
{
    auto* label = TableStepControl<QLabel>(parent, id);
    label->setWordWrap(wrap);
    return label;
}

// A list's caption above it; the caption wraps within the list's width.
QVBoxLayout* CaptionedList(QWidget* page, int caption, int list)
{
    // The layout has no parent yet; it gets one when the caller adds it to its own layout.
    auto* column = new QVBoxLayout;
    auto* grid = TableStepControl<CEditListCtrl>(page, list);
    auto* label = TableStepLabel(page, caption);
    column->addWidget(label);
    // Left alignment keeps the list at the fixed size CompensationList gives it, and the stretch
    // below takes up the spare height.
    column->addWidget(grid, 0, Qt::AlignLeft);
    column->addStretch(1);
    return column;
}

// The note spans the page above two lists with equal stretch, lower fluid left and upper fluid
// right, so both halves get the same width.
void BuildSgTables(QWidget* page)
{
    auto* outer = new QVBoxLayout(page);
    outer->addWidget(TableStepLabel(page, IdTablesNote));
    auto* lists = new QHBoxLayout;
    lists->addLayout(CaptionedList(page, IdLowerTableLabel, IdLowerTable), 1);
    lists->addSpacing(24);
    lists->addLayout(CaptionedList(page, IdUpperTableLabel, IdUpperTable), 1);
    outer->addLayout(lists);
    outer->addStretch(1);
}

void BuildMaterial(QWidget* page)
{
    auto* outer = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    row->addWidget(TableStepLabel(page, IdMaterialLabel, false));
    auto* box = TableStepControl<QComboBox>(page, IdMaterial);
    // The box is still empty here, as the step adds the material names in OnInitDialog. This
    // policy lets it widen to the longest name afterwards.
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    row->addWidget(box);
    row->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);
}

void BuildTubeTable(QWidget* page)
{
    auto* outer = new QVBoxLayout(page);
    auto* caption = new QHBoxLayout;
    caption->addWidget(TableStepLabel(page, IdTubeTableLabel, false));
    caption->addWidget(TableStepLabel(page, IdMaterialName, false));
    caption->addStretch(1);
    outer->addLayout(caption);
    // The list reuses the id of the lower fluid's list on page 6079. That works because an id is
    // looked up within its own page, and CLLSetUp18 asks for this one.
    outer->addWidget(TableStepControl<CEditListCtrl>(page, IdLowerTable), 0, Qt::AlignLeft);
    outer->addStretch(1);
}

void BuildFluidSg(QWidget* page)
{
    auto* outer = new QVBoxLayout(page);
    auto* fields = new QGridLayout;
    // Column 2 holds nothing and takes the spare width, which keeps labels and edits together at
    // the left.
    fields->setColumnStretch(2, 1);
    fields->addWidget(TableStepLabel(page, IdNote, false), 0, 0);
    fields->addWidget(TableStepControl<QLineEdit>(page, IdLowerSg), 0, 1);
    // The upper fluid has the last row, so when the step hides its label and edit no gap opens
    // between other fields.
    fields->addWidget(TableStepLabel(page, IdCaption2, false), 1, 0);
    fields->addWidget(TableStepControl<QLineEdit>(page, IdUpperSg), 1, 1);
    outer->addLayout(fields);
    outer->addStretch(1);
}

// The lambda runs during the module's static initialisation, and the vector keeps the registrars
// alive until the module is unloaded. The numbers must match those the step constructors pass to
// their base, such as 6080 for CLLSetUp17.
const std::vector<std::unique_ptr<platform::DialogTemplateRegistrar>> kTableStepRegistrars = [] {
    const platform::DialogTemplate templates[] = {
        {6079, "CLLSetUp16", &BuildSgTables},
        {6080, "CLLSetUp17", &BuildMaterial},
        {6081, "CLLSetUp18", &BuildTubeTable},
        {6110, "CLLSetUp20", &BuildFluidSg},
    };
    std::vector<std::unique_ptr<platform::DialogTemplateRegistrar>> out;
    for (const platform::DialogTemplate& t : templates)
        out.push_back(std::make_unique<platform::DialogTemplateRegistrar>(t));
    return out;
}();

} // namespace
