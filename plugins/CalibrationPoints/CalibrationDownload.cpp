/*
 * Works through the listed devices in two passes, first writing tables and then saving them as
 * factory settings, with one failure flag per device carried between the passes. A failed device
 * does not end the job, but a stop request does, and the flags are then discarded.
 */
#include "CalibrationDownload.h"

#include "device/PageConversation.h"

namespace calibratepress {
namespace {

constexpr BYTE kFactoryOperation = 188;
constexpr BYTE kSaveAsFactorySetting = 40;
constexpr int kSaveAttempts = 3;
constexpr int kSendsPerSave = 3;

} // namespace

bool SaveAsFactorySetting(device::PageConversation& talk, int address)
{
    const QByteArray request(1, static_cast<char>(kSaveAsFactorySetting));
    for (int attempt = 0; attempt < kSaveAttempts; ++attempt) {
        const HartReply reply = talk.ExchangeWith(address, kFactoryOperation, request, kSendsPerSave);
        // Checked before the reply, so a stopped job counts as not saved even if the device
        // accepted.
        if (talk.Stopped())
            return false;
        if (talk.Accepted(reply))
            return true;
    }
    return false;
}

std::optional<std::vector<bool>> DownloadTables(device::PageConversation& talk, int listed, const DownloadSteps& steps)
{
    // The added 1 also keeps the divisor from being zero for an empty list.
    talk.Progress(100 / (listed + 1));
    std::vector<bool> failed(static_cast<std::size_t>(listed), false);
    for (int i = 0; i < listed; ++i) {
        steps.showLine(i);
        failed[static_cast<std::size_t>(i)] = !steps.writeTable(i);
        if (talk.Stopped())
            return std::nullopt;
        // With 4 devices this pass reports 17, 35, 52 and 70.
        talk.Progress(70 * (i + 1) / listed);
    }
    if (!talk.Pause(listed < 2 ? 200 : 5))
        return std::nullopt;
    for (int i = 0; i < listed; ++i) {
        steps.showLine(i);
        const auto at = static_cast<std::size_t>(i);
        // A half-written or refused table is never made the device's factory setting.
        if (!failed[at])
            failed[at] = !SaveAsFactorySetting(talk, steps.address(i));
        if (talk.Stopped())
            return std::nullopt;
        talk.Progress(100 * (i + 1) / listed);
    }
    return failed;
}

} // namespace calibratepress
