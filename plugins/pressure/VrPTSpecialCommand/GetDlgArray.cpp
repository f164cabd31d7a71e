// The plug-in's one export: the special commands page of this module's build.

#include "PTSpecBuild.h"
#include "PTSpecTemplate.h"
#include "VrDlgSpecialCommand.h"

#include "app/PluginContract.h"
#include "base/Language.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new VrDlgSpecialCommand(ptspec::kThisBuild, parent);
    const bool language1049 = ptspec::kThisBuild == ptspec::Build::UserUnit && GetLangIDSetting() == 1049;
    page->Create(ptspec::PTSpecTemplate(ptspec::kThisBuild, language1049), parent);
    pages->Add(page);
    return pages;
}
