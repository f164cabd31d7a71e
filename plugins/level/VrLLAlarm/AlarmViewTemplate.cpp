#include "AlarmViewTemplate.h"

#include "AlarmLamps.h"
#include "AlarmViewIds.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using namespace llalarmview;

QLabel* ViewLabel(QWidget* parent, int id)
{
    auto* label = new QLabel(parent);
    platform::SetControlId(label, id);
    return label;
}

void SetUpAlarmView(QWidget* page)
{
    auto* row = new QHBoxLayout(page);
    auto* outer = new QVBoxLayout;
    row->addLayout(outer);
    row->addStretch(1);
    auto* group = new QGroupBox(page);
    platform::SetControlId(group, IdCriticalGroup);
    auto* g = new QGridLayout(group);
    // Fourteen rows close together fit the pane of a 1366 x 768 screen without scrolling.
    g->setVerticalSpacing(2);
    // Each label sits on the row of the lamp whose text it carries.
    for (int r = 0; r < kLampCount; ++r) {
        const LampRow& lamp = kLamps[static_cast<std::size_t>(r)];
        QLabel* image = ViewLabel(group, lamp.lampId);
        image->setFixedSize(24, 24);
        g->addWidget(image, r, 0);
        g->addWidget(ViewLabel(group, IdFirstLampLabel + lamp.textId - TxtFirstLamp), r, 1);
    }
    outer->addWidget(group);
    outer->addStretch(1);
}

} // namespace

const platform::DialogTemplate& AlarmViewTemplate()
{
    static const platform::DialogTemplate tpl{IDD, "IDD_LL_ALARM", &SetUpAlarmView};
    return tpl;
}
