/*
 * Holds one process-wide callback in an atomic pointer, so one thread can replace it while another
 * sends a notice.
 */
#include "fieldlink/AdditionalStatusNotice.h"

#include <atomic>

namespace {

std::atomic<AdditionalStatusNotifier> g_notifier{nullptr};

} // namespace

AdditionalStatusNotifier SetAdditionalStatusNotifier(AdditionalStatusNotifier notifier)
{
    return g_notifier.exchange(notifier);
}

void NotifyAdditionalStatusStored()
{
    if (AdditionalStatusNotifier notifier = g_notifier.load())
        notifier();
}
