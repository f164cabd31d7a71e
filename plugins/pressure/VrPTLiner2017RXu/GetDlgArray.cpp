// The plug-in's one export: the linearisation table page of its build (two sensors or one).

#include "LinerTemplate.h"
#include "VrPTLinerReviseDlg.h"

#include "app/PluginContract.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
#if LINER_TWO_SENSORS
    VrPTLinerReviseDlg* page = new VrPTLiner2017RXuMultiChannelDlg(parent);
#else
    VrPTLinerReviseDlg* page = new VrPTLiner2017RXuDlg(parent);
#endif
    page->Create(LinerTemplate(LINER_TWO_SENSORS != 0), parent);
    pages->Add(page);
    return pages;
}
