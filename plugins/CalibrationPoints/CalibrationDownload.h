#pragma once

// The download of the calibration pages, on the download job's worker: every listed device's
// table first, then the save as factory setting (188 {40}) for every device that took its table
// whole, with the progress the pages show.

#include <functional>
#include <optional>
#include <vector>

namespace device {
class PageConversation;
}

namespace calibratepress {

// 188 {40}: up to three attempts of up to three sends, ending at the first the device accepts.
bool SaveAsFactorySetting(device::PageConversation& talk, int address);

struct DownloadSteps {
    // Hands the page the device list's line being worked on.
    std::function<void(int device)> showLine;
    // Writes the device's table; false when it did not take it whole.
    std::function<bool(int device)> writeTable;
    std::function<int(int device)> address;
};
// Which of the `listed` devices failed (their table, or the save); none when the job was stopped.
std::optional<std::vector<bool>> DownloadTables(device::PageConversation& talk, int listed, const DownloadSteps& steps);

} // namespace calibratepress
