// The plug-in's one export: the pressure calibration page, in the layout of the build and the
// language.

#include "CalibratePressBuild.h"
#include "CalibratePressTemplates.h"
#include "VrDlgCalibratePress.h"

#include "app/PluginContract.h"
#include "base/Language.h"

namespace {

constexpr WORD kRussian = 1049;

} // namespace

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new VrDlgCalibratePress(parent);
    const bool wide = calibratepress::kEarlierBuild && GetLangIDSetting() == kRussian;
    page->Create(wide ? CalibratePressWideTemplate() : CalibratePressTemplate(), parent);
    pages->Add(page);
    return pages;
}
