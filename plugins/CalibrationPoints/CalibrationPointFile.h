#pragma once

// Calibration point files: the pressure page's ".pcd" files hold the standard pressures, and for
// every listed device its sensor serial and its up- and down-travel readings; the temperature
// page's ".tcd" files hold the standard temperatures, and for every listed device its device id,
// its measured temperatures (in the up-travel column) and a fourth column it carries from file to
// file (in the down-travel column). Both are 8-bit text with CR LF line ends:
//
//     D, s                          device blocks, point-count selection (points - 2)
//     address SERIAL                per block: polling address, sensor serial in hex (>= 6 digits)
//     p, p, up, down                ten lines: standard value (twice), the two readings
//     (empty line)                  end of the block
//     c                             the "no return data" check state (only the fuller pressure
//                                   build writes it)
//
// The reader works on bytes and checks the whole file before anyone acts on it; the file
// functions only move the bytes.

#include "CalibrationPoints.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace calibratepress {

inline constexpr int kMaxFileDevices = 64;
inline constexpr int kMaxPointSelection = kMaxPoints - kMinPoints;
// Far above the largest file the page writes (64 blocks of about 600 bytes).
inline constexpr qint64 kMaxPointFileBytes = 1 << 20;

struct PointFileBlock {
    int address = 0;
    std::uint64_t sensorSerial = 0;
    float standard[kMaxPoints] = {};
    float upTravel[kMaxPoints] = {};
    float downTravel[kMaxPoints] = {};
};

struct PointFile {
    int pointSelection = 0;
    std::vector<PointFileBlock> blocks;
    // The check state of "Don't Collect Return Datas"; absent in files without the trailer line.
    std::optional<int> noReturn;
};

enum class PointFileError {
    None,
    NotPointFile,   // no header of two numbers, or larger than any such file
    DeviceCount,    // the device count is outside 0 to 64
    PointSelection, // the point-count selection is outside 0 to 8
    Truncated,      // the file ends inside a device block
    DeviceLine,     // a device line without a polling address and a sensor serial
    PointLine,      // a point line without four numbers
    SameSensor,     // two blocks name one sensor
};

struct PointFileRead {
    PointFileError error = PointFileError::None;
    int line = 0; // the line (from 1) of a DeviceLine, a PointLine or the second SameSensor block
    std::uint64_t sensorSerial = 0; // the serial of SameSensor
    PointFile file;
};

// With `trailer` the check-state line is written after the last block.
QByteArray WritePointFile(const PointFile& file, bool trailer);

// A serial of more than six digits is cut to its first six. A device line or a point line that
// does not parse (a value that is no finite number counts as not parsed), or a second block of
// one sensor, refuses the file: its readings would be given to the wrong device, or be values
// nobody measured. With `trailer` a last non-empty line is read as the check state.
PointFileRead ReadPointFile(const QByteArray& bytes, bool trailer);

// The file as a whole, replaced in one step; false when it could not be written.
bool SavePointFile(const QString& path, const QByteArray& bytes);
enum class PointFileOpen {
    Opened,
    CannotOpen, // missing, gone since it was chosen, or not readable
    NotAFile,   // a folder, a pipe, a device: only a regular file is opened, never waited on
};
struct PointFileLoad {
    PointFileOpen status = PointFileOpen::CannotOpen;
    QByteArray bytes; // at most one more than any point file holds (the reader refuses such a file)
};
PointFileLoad LoadPointFile(const QString& path);

// The devices on the loop as the matching of a file sees them: one entry per cell, in polling
// address order.
struct LoopSensor {
    int address = 0;
    std::uint64_t sensorSerial = 0;
    bool online = false;
};
// A record the page makes from a file: the loop sensor it belongs to, and the file's block whose
// readings it takes (none for an online device that the file lacks).
struct MatchedRecord {
    std::size_t sensor = 0;
    std::optional<std::size_t> block;
};
// Each block goes to the first loop sensor with its serial (a block of no such sensor, or of
// serial 0, which is no device's, is left out); then, when more devices are online than blocks matched, every online sensor not yet held
// joins without readings, in address order.
std::vector<MatchedRecord> MatchPointFile(const PointFile& file, const std::vector<LoopSensor>& loop);

} // namespace calibratepress
