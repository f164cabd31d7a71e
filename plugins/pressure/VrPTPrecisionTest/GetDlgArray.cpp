// The plug-in's one export: the precision test page.

#include "PrecisionTemplate.h"
#include "VrPTPrecisionTest.h"

#include "app/PluginContract.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new VrPTPrecisionTest(parent);
    page->Create(PrecisionTemplate(), parent);
    pages->Add(page);
    return pages;
}
