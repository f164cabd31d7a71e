// Calibration point files as the Open button meets them: any bytes, read with and without the
// check-state line. A file that reads is within its limits and writes back to a file that reads
// the same way.

#include "CalibrationPointFile.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace calibratepress;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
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
