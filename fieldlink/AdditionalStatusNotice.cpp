#include "fieldlink/AdditionalStatusNotice.h"

#include <atomic>

namespace {

std::atomic<AdditionalStatusNotifier> g_notifier{nullptr};

} // namespace

void SetAdditionalStatusNotifier(AdditionalStatusNotifier notifier)
{
    g_notifier.store(notifier);
}

void NotifyAdditionalStatusStored()
{
    if (AdditionalStatusNotifier notifier = g_notifier.load())
        notifier();
}
