#include "app/TabFormView.h"

#include "base/TableControl.h"
#include "base/TablePage.h"

#include <QVBoxLayout>

VrTabFormView::VrTabFormView(QWidget* parent) : QWidget(parent), Window(this)
{
    m_pTable = new CTableControl(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pTable);
    CreateHandle();
}

VrTabFormView::~VrTabFormView()
{
    CleanPages();
    DestroyWindow();
}

CTablePage* VrTabFormView::GetActivePage() const
{
    return m_pTable->GetActivePage();
}

void VrTabFormView::CleanPages()
{
    m_pTable->CleanPage();
}

void VrTabFormView::LocalizePages()
{
    for (int i = 0; i < m_pTable->GetPageCount(); ++i) {
        if (CTablePage* page = m_pTable->GetPage(i))
            page->SendMessage(CTablePage::MsgPageLocalize, 0, 0);
    }
    m_pTable->Localize();
}
