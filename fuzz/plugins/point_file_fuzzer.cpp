// Calibration point files (".pcd" and ".tcd") as the Open button meets them: any bytes, loaded from a file, read with
// and without the check-state line, and matched to a loop made from the input's last bytes. A file
// that reads is within its limits, names each sensor once, writes back to a file that reads the
// same way, and gives each loop sensor at most one record.

#include "CalibrationPointFile.h"

#include "fuzz/support/ScratchFolder.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <set>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Up to 64 loop sensors from the input's last bytes: each byte is a sensor whose serial is one of
// few values (so that files and loops meet), online when its top bit is set.
std::vector<calibratepress::LoopSensor> LoopOf(const std::uint8_t* data, std::size_t size)
{
    std::vector<calibratepress::LoopSensor> loop;
    const std::size_t count = size < 8 ? 0 : data[size - 1] % 65;
    for (std::size_t i = 0; i < count && i + 1 < size; ++i) {
        const std::uint8_t b = data[size - 2 - i];
        loop.push_back({static_cast<int>(i), static_cast<std::uint64_t>(b & 0x0F) * 0x100001u, (b & 0x80) != 0});
    }
    return loop;
}

void CheckMatching(const calibratepress::PointFileRead& read, const std::vector<calibratepress::LoopSensor>& loop)
{
    const std::vector<calibratepress::MatchedRecord> records = calibratepress::MatchPointFile(read.file, loop);
    Check(records.size() <= loop.size());
    std::set<std::size_t> sensors;
    std::set<std::size_t> blocks;
    for (const calibratepress::MatchedRecord& r : records) {
        Check(r.sensor < loop.size());
        Check(sensors.insert(r.sensor).second);
        if (r.block) {
            Check(*r.block < read.file.blocks.size());
            Check(blocks.insert(*r.block).second);
            Check(read.file.blocks[*r.block].sensorSerial == loop[r.sensor].sensorSerial);
            Check(loop[r.sensor].sensorSerial != 0); // the id of a cell without a device
        } else {
            Check(loop[r.sensor].online);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace calibratepress;
    // Loaded as the page loads it: from a regular file.
    static const std::filesystem::path path = fuzzsupport::ScratchFolder() / "points.pcd";
    fuzzsupport::WriteFile(path, data, size);
    const PointFileLoad load = LoadPointFile(QString::fromStdString(path.string()));
    Check(load.status == PointFileOpen::Opened);
    Check(load.bytes.size() == static_cast<qsizetype>(std::min<std::size_t>(size, kMaxPointFileBytes + 1)));
    const QByteArray& bytes = load.bytes;
    const std::vector<LoopSensor> loop = LoopOf(data, size);
    // Writing a file of many devices costs far more than reading the input, and the two forms
    // differ only in their last line: the round trip runs in one form, picked by the length.
    const bool roundTripTrailer = size % 2 == 0;
    for (bool trailer : {true, false}) {
        const PointFileRead read = ReadPointFile(bytes, trailer);
        if (read.error != PointFileError::None)
            continue;
        Check(read.file.blocks.size() <= static_cast<std::size_t>(kMaxFileDevices));
        Check(read.file.pointSelection >= 0 && read.file.pointSelection <= kMaxPointSelection);
        Check(trailer || !read.file.noReturn.has_value());
        std::set<std::uint64_t> serials;
        for (const PointFileBlock& block : read.file.blocks)
            Check(serials.insert(block.sensorSerial).second);
        CheckMatching(read, loop);
        if (trailer != roundTripTrailer)
            continue;
        const PointFileRead again = ReadPointFile(WritePointFile(read.file, trailer), trailer);
        Check(again.error == PointFileError::None);
        Check(again.file.blocks.size() == read.file.blocks.size());
        Check(again.file.pointSelection == read.file.pointSelection);
        for (std::size_t i = 0; i < read.file.blocks.size(); ++i) {
            Check(read.file.blocks[i].sensorSerial <= 0xFFFFFFu);
            Check(again.file.blocks[i].sensorSerial == read.file.blocks[i].sensorSerial);
            Check(again.file.blocks[i].address == read.file.blocks[i].address);
        }
    }
    return 0;
}
