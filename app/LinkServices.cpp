#include "app/LinkServices.h"

#include "base/Language.h"
#include "base/SerialPorts.h"
#include "fieldlink/HartLinkHost.h"
#include "platform/Prompts.h"
#include "platform/UiThread.h"
#include "platform/Window.h"

namespace {

QString lookUpText(const QString& section, int id, const QString& defaultText)
{
    return GetResString(section, id, defaultText);
}

// The port dialog lists USB modems with "USB" in their friendly name.
bool isUsbPort(const QString& devicePath)
{
    QList<SSerInfo> ports;
    EnumSerialPorts(ports, 0);
    for (const SSerInfo& port : ports) {
        if (port.devicePath.compare(devicePath, Qt::CaseInsensitive) == 0)
            return port.friendlyName.contains(QLatin1String("USB"));
    }
    return false;
}

// Called on the sending thread, which holds the link's exchange: the box is shown by the UI
// thread later, never waited for here.
void usbPortRemoved()
{
    platform::PostToThread(platform::UiThread(), [] {
        platform::MessageBox(platform::GetMainWindow(),
                             GetResString(QStringLiteral("Language"), kUsbPortRemovedTextId, QString()));
    });
}

void postToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    platform::PostMessage(window, message, wParam, lParam);
}

} // namespace

void InstallLinkServices()
{
    SetHartTextLookup(&lookUpText);
    SetHartUsbPortQuery(&isUsbPort);
    SetHartUsbPortRemovedNotice(&usbPortRemoved);
    SetHartWindowPost(&postToWindow);
}
