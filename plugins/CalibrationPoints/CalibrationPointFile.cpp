#include "CalibrationPointFile.h"

#include <QFile>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace calibratepress {
namespace {

// A cursor over one line, reading numbers the way the C library's scanf reads "%d", "%f" and
// "%X" (always in the C locale): blanks before a number are skipped, a literal must follow at once.
class LineScanner {
public:
    explicit LineScanner(std::string_view line) : rest_(line) {}

    bool Int(int& out)
    {
        SkipBlanks();
        std::string_view s = rest_;
        bool plus = false;
        if (!s.empty() && s.front() == '+') {
            s.remove_prefix(1);
            plus = true;
        }
        if (plus && !s.empty() && s.front() == '-')
            return false;
        int value = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        if (ec != std::errc())
            return false;
        rest_ = std::string_view(end, static_cast<std::size_t>(s.data() + s.size() - end));
        out = value;
        return true;
    }

    // A finite number; "nan" and "inf" count as no number.
    bool Float(float& out)
    {
        SkipBlanks();
        std::string_view s = rest_;
        if (!s.empty() && s.front() == '+')
            s.remove_prefix(1);
        float value = 0.0f;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        if (ec != std::errc() || !std::isfinite(value))
            return false;
        rest_ = std::string_view(end, static_cast<std::size_t>(s.data() + s.size() - end));
        out = value;
        return true;
    }

    // At most `width` hexadecimal digits.
    bool Hex(std::uint64_t& out, std::size_t width)
    {
        SkipBlanks();
        const std::string_view s = rest_.substr(0, width);
        std::uint64_t value = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 16);
        if (ec != std::errc())
            return false;
        rest_.remove_prefix(static_cast<std::size_t>(end - s.data()));
        out = value;
        return true;
    }

    // ", " of the formats: the comma at once, then any blanks.
    bool Comma()
    {
        if (rest_.empty() || rest_.front() != ',')
            return false;
        rest_.remove_prefix(1);
        return true;
    }

private:
    void SkipBlanks()
    {
        while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t' || rest_.front() == '\v'
                                  || rest_.front() == '\f' || rest_.front() == '\r'))
            rest_.remove_prefix(1);
    }

    std::string_view rest_;
};

// The lines of the file, each without its LF and a CR before it; a last line without LF counts.
std::vector<std::string_view> Lines(const QByteArray& bytes)
{
    std::vector<std::string_view> lines;
    lines.reserve(static_cast<std::size_t>(bytes.count('\n')) + 1);
    const std::string_view all(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    std::size_t from = 0;
    while (from < all.size()) {
        std::size_t end = all.find('\n', from);
        const bool last = end == std::string_view::npos;
        if (last)
            end = all.size();
        std::string_view line = all.substr(from, end - from);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        from = last ? all.size() : end + 1;
    }
    return lines;
}

bool PointLine(std::string_view line, float (&values)[4])
{
    LineScanner scan(line);
    for (int v = 0; v < 4; ++v) {
        if (v > 0 && !scan.Comma())
            return false;
        if (!scan.Float(values[v]))
            return false;
    }
    return true;
}

// The writer formats its numbers as "%d", "%06llX" and "%f" print them in the C locale, straight
// into the file's bytes: QString::asprintf allocated several strings for every number, which made
// writing a file of many devices cost far more than reading it.
void AppendInt(QByteArray& out, long long value)
{
    char buffer[24];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr - buffer);
}

void AppendHex6(QByteArray& out, std::uint64_t value)
{
    char buffer[24];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
    if (result.ptr - buffer < 6)
        out.append(6 - (result.ptr - buffer), '0');
    for (const char* c = buffer; c != result.ptr; ++c)
        out.append(*c >= 'a' ? static_cast<char>(*c - 'a' + 'A') : *c);
}

void AppendFixed(QByteArray& out, double value)
{
    if (std::isnan(value)) {
        out.append("nan"); // without a sign, as asprintf prints it
        return;
    }
    if (std::isinf(value)) {
        out.append(value < 0 ? "-inf" : "inf");
        return;
    }
    if (value == 0)
        value = 0; // asprintf prints a negative zero without its sign
    char buffer[320]; // a double's 309 integer digits, a sign, the point and six decimals
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    out.append(buffer, result.ptr - buffer);
}

} // namespace

QByteArray WritePointFile(const PointFile& file, bool trailer)
{
    QByteArray out;
    out.reserve(16 + static_cast<qsizetype>(file.blocks.size()) * (16 + kMaxPoints * 48));
    AppendInt(out, static_cast<long long>(file.blocks.size()));
    out.append(", ");
    AppendInt(out, file.pointSelection);
    out.append("\r\n");
    for (const PointFileBlock& block : file.blocks) {
        AppendInt(out, block.address);
        out.append(' ');
        AppendHex6(out, block.sensorSerial);
        out.append("\r\n");
        for (int k = 0; k < kMaxPoints; ++k) {
            // The standard pressure is written twice.
            for (const float value : {block.standard[k], block.standard[k], block.upTravel[k]}) {
                AppendFixed(out, value);
                out.append(", ");
            }
            AppendFixed(out, block.downTravel[k]);
            out.append("\r\n");
        }
        out.append("\r\n");
    }
    if (trailer) {
        AppendInt(out, file.noReturn.value_or(0));
        out.append("\r\n");
    }
    return out;
}

PointFileRead ReadPointFile(const QByteArray& bytes, bool trailer)
{
    PointFileRead result;
    if (bytes.size() > kMaxPointFileBytes) {
        result.error = PointFileError::NotPointFile;
        return result;
    }
    const std::vector<std::string_view> lines = Lines(bytes);
    std::size_t at = 0;
    int devices = 0;
    int selection = 0;
    {
        if (lines.empty()) {
            result.error = PointFileError::NotPointFile;
            return result;
        }
        LineScanner header(lines[at++]);
        if (!header.Int(devices) || !header.Comma() || !header.Int(selection)) {
            result.error = PointFileError::NotPointFile;
            return result;
        }
    }
    if (devices < 0 || devices > kMaxFileDevices) {
        result.error = PointFileError::DeviceCount;
        return result;
    }
    if (selection < 0 || selection > kMaxPointSelection) {
        result.error = PointFileError::PointSelection;
        return result;
    }
    result.file.pointSelection = selection;

    for (int d = 0; d < devices; ++d) {
        if (at + 1 + kMaxPoints > lines.size()) {
            result.error = PointFileError::Truncated;
            return result;
        }
        PointFileBlock block;
        const int deviceLine = static_cast<int>(at) + 1;
        LineScanner device(lines[at++]);
        if (!device.Int(block.address) || !device.Hex(block.sensorSerial, 6)) {
            result.error = PointFileError::DeviceLine;
            result.line = deviceLine;
            return result;
        }
        for (const PointFileBlock& before : result.file.blocks) {
            if (before.sensorSerial == block.sensorSerial) {
                result.error = PointFileError::SameSensor;
                result.line = deviceLine;
                result.sensorSerial = block.sensorSerial;
                return result;
            }
        }
        for (int k = 0; k < kMaxPoints; ++k) {
            float values[4] = {};
            if (!PointLine(lines[at], values)) {
                result.error = PointFileError::PointLine;
                result.line = static_cast<int>(at) + 1;
                return result;
            }
            ++at;
            block.standard[k] = values[0];
            block.upTravel[k] = values[2];
            block.downTravel[k] = values[3];
        }
        if (at < lines.size())
            ++at; // the block's empty line
        result.file.blocks.push_back(block);
    }
    if (trailer && at < lines.size() && !lines[at].empty()) {
        LineScanner last(lines[at]);
        int checked = 0;
        if (last.Int(checked))
            result.file.noReturn = checked;
    }
    return result;
}

bool SavePointFile(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

PointFileLoad LoadPointFile(const QString& path)
{
    PointFileLoad load;
    // Opened without waiting (a pipe would hold the open until a writer came) and looked at before
    // anything is read: only a regular file is read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return load;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        load.status = PointFileOpen::NotAFile;
        return load;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return load;
    }
    // As much as the file holds, but never more than one byte beyond the largest point file; the
    // buffer is sized from the file, not from that limit.
    load.bytes = file.read(std::min<qint64>(info.st_size, kMaxPointFileBytes) + 1);
    load.status = PointFileOpen::Opened;
    return load;
}

std::vector<MatchedRecord> MatchPointFile(const PointFile& file, const std::vector<LoopSensor>& loop)
{
    std::vector<MatchedRecord> records;
    auto held = [&](std::uint64_t serial) {
        for (const MatchedRecord& r : records)
            if (loop[r.sensor].sensorSerial == serial)
                return true;
        return false;
    };
    for (std::size_t b = 0; b < file.blocks.size(); ++b) {
        const std::uint64_t serial = file.blocks[b].sensorSerial;
        // A cell's id is 32 bits; 0 is the id of a cell that holds no device.
        if (serial == 0 || serial > 0xFFFFFFFFu)
            continue;
        for (std::size_t s = 0; s < loop.size(); ++s) {
            if (loop[s].sensorSerial == serial) {
                records.push_back({s, b});
                break;
            }
        }
    }
    std::size_t online = 0;
    for (const LoopSensor& sensor : loop)
        online += sensor.online ? 1 : 0;
    if (online > records.size()) {
        for (std::size_t s = 0; s < loop.size(); ++s)
            if (loop[s].online && !held(loop[s].sensorSerial))
                records.push_back({s, std::nullopt});
    }
    return records;
}

} // namespace calibratepress
