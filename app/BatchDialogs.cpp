/*
 * Runs each dialog modally between two messages to the device tree, with one template for both
 * commands.
 */
#include "app/BatchDialogs.h"

#include "app/BatchCfg.h"
#include "app/GenerateCfg.h"
#include "app/LeftView.h"
#include "device/DeviceMessages.h"
#include "device/VrDevice.h"

namespace {

template <class Dlg>
void RunWithOwnManager(QWidget* parent)
{
    const HWND tree = VrDevice::GetLeftTreeHandle();
    // Sent rather than posted, so the tree has handled it before the dialog is constructed.
    platform::SendMessage(tree, MsgDeviceOffline, 0, 0);
    {
        // The inner scope destroys the dialog before the restore message is posted.
        Dlg dlg(parent);
        dlg.DoModal();
    }
    platform::PostMessage(tree, VrLeftView::MsgRestoreDeviceMgr, 0, 0);
}

} // namespace

void RunBatchConfig(QWidget* parent)
{
    RunWithOwnManager<CBatchCfg>(parent);
}

void RunGenerateConfig(QWidget* parent)
{
    RunWithOwnManager<GenerateCfg>(parent);
}
