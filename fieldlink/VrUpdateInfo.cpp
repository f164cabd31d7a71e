#include "fieldlink/VrUpdateInfo.h"

#include "fieldlink/AdditionalStatusNotice.h"
#include "fieldlink/HartLinkHost.h"

std::atomic<HWND> VrUpdateInfo::g_hUpdateInfoView{0};

namespace {

// The command-48 parser's notice reaches the pane from the library's load on.
const bool kNoticeWired = [] {
    SetAdditionalStatusNotifier(&VrUpdateInfo::UpdateMoreStatus);
    return true;
}();

} // namespace

int VrUpdateInfo::SetInfoHwnd(HWND hwnd)
{
    g_hUpdateInfoView.store(hwnd);
    return 0;
}

void VrUpdateInfo::UpdateMoreStatus()
{
    if (const HWND pane = g_hUpdateInfoView.load())
        HartPostToWindow(pane, MsgUpdateMoreStatus, 1, 0);
}
