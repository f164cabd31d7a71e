// The plug-in's one export: the flow wizard page.

#include "VrMPWizd.h"
#include "WizardTemplates.h"

#include "app/PluginContract.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new VrMPWizd(parent);
    page->Create(wizard::PageTemplate(), parent);
    pages->Add(page);
    return pages;
}
