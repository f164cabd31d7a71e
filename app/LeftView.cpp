#include "app/LeftView.h"

#include "platform/DialogTemplate.h"

#include <QTreeWidget>
#include <QVBoxLayout>

VrLeftView::VrLeftView(QWidget* parent) : QWidget(parent), Window(this)
{
    m_pTree = new QTreeWidget(this);
    m_pTree->setHeaderHidden(true);
    platform::SetControlId(m_pTree, 1001);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pTree);
    CreateHandle();
}

VrLeftView::~VrLeftView()
{
    DestroyWindow();
}
