/*
 * Holds the program's hooks in process-wide atomic pointers and gives the link wrappers that fall
 * back to a fixed behaviour when a pointer is null. A setter may run while a link thread is inside
 * a hook: it swaps the pointer without waiting, so the old function must stay callable afterwards.
 */
#include "fieldlink/HartLinkHost.h"

#include "platform/ResourceStrings.h"

#include <atomic>

namespace {

std::atomic<HartTextLookup> g_textLookup{nullptr};
std::atomic<HartUsbPortQuery> g_usbPortQuery{nullptr};
std::atomic<HartUsbPortRemovedNotice> g_usbPortRemoved{nullptr};
std::atomic<HartWindowPost> g_windowPost{nullptr};

} // namespace

void SetHartTextLookup(HartTextLookup lookup)
{
    g_textLookup.store(lookup);
}

void SetHartUsbPortQuery(HartUsbPortQuery query)
{
    g_usbPortQuery.store(query);
}

void SetHartUsbPortRemovedNotice(HartUsbPortRemovedNotice notice)
{
    g_usbPortRemoved.store(notice);
}

void SetHartWindowPost(HartWindowPost post)
{
    g_windowPost.store(post);
}

QString HartText(const QString& section, int id, const QString& defaultText)
{
    // One load serves both the test and the call, so a concurrent reset to nullptr cannot slip in
    // between. An installed lookup's answer is returned as it is, even when empty.
    if (HartTextLookup lookup = g_textLookup.load())
        return lookup(section, id, defaultText);
    // Without the language service: the libraries' English string tables, then the default.
    const QString text = platform::LoadResString(static_cast<std::uint32_t>(id));
    return text.isEmpty() ? defaultText : text;
}

bool HartIsUsbPort(const QString& devicePath)
{
    HartUsbPortQuery query = g_usbPortQuery.load();
    return query && query(devicePath);
}

void HartNotifyUsbPortRemoved()
{
    if (HartUsbPortRemovedNotice notice = g_usbPortRemoved.load())
        notice();
}

void HartPostToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (HartWindowPost post = g_windowPost.load())
        post(window, message, wParam, lParam);
}
