/*
 * Builds HART request frames and takes answer frames apart for tests that talk to the simulator
 * over a pty. A test makes a request with shortRequest or longRequest, puts preambles before it
 * with preambled, and passes it to PtyPort::send. PtyPort::readAnswer then collects bytes until
 * takeFrame finds a whole frame. Bytes beyond that frame stay in the port's buffer for the next
 * call. Reading does not judge the check byte; the caller asks Answer::checkOk.
 */
#pragma once

// The master's side of the wire for the simulator's tests: frames built byte by byte here, and a
// reader for the answers, both independent of the simulator's own frame code.

#include <cstdint>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace simtest {

using Bytes = std::vector<std::uint8_t>;

// An empty input gives 0. Running it over a frame that includes its right check byte also gives 0.
inline std::uint8_t xorOf(const Bytes& b)
{
    std::uint8_t x = 0;
    for (auto v : b)
        x ^= v;
    return x;
}

// Delimiter through check byte, no preambles.
inline Bytes frame(std::uint8_t delimiter, const Bytes& address, std::uint8_t command, const Bytes& data = {})
{
    // The check byte is added last because it covers everything before it. Command 0 to short
    // address 0x80 without data gives 02 80 00 00 and the check 82. The count is one byte, so data
    // may hold at most 255 bytes.
    Bytes f{delimiter};
    f.insert(f.end(), address.begin(), address.end());
    f.push_back(command);
    f.push_back(static_cast<std::uint8_t>(data.size()));
    f.insert(f.end(), data.begin(), data.end());
    f.push_back(xorOf(f));
    return f;
}

// Bit 7 of the address byte marks the primary master: poll address 1 becomes 0x81, or 0x01 with
// primary false.
inline Bytes shortRequest(std::uint8_t poll, std::uint8_t command, const Bytes& data = {}, bool primary = true)
{
    return frame(0x02, {static_cast<std::uint8_t>((primary ? 0x80 : 0x00) | poll)}, command, data);
}

inline Bytes longRequest(const Bytes& address5, std::uint8_t command, const Bytes& data = {})
{
    // The primary master bit is set in a copy, so callers can pass the device's plain five-byte
    // address.
    Bytes a = address5;
    a[0] |= 0x80;
    return frame(0x82, a, command, data);
}

inline Bytes preambled(const Bytes& f, int preambles = 5)
{
    // The preambles stay outside the check byte, so they are added to a finished frame.
    Bytes out(static_cast<std::size_t>(preambles), 0xFF);
    out.insert(out.end(), f.begin(), f.end());
    return out;
}

// A parsed answer: the bytes from delimiter to check, and what came before them.
struct Answer {
    Bytes bytes;
    int preambles = 0;
    Bytes skipped; // bytes before the preambles (noise)
    std::uint8_t delimiter() const { return bytes.at(0); }
    // Bit 7 of the delimiter tells a five-byte address from a one-byte one. Every later offset
    // depends on it: the command is at byte 2 in a short frame and at byte 6 in a long one.
    std::size_t addressSize() const { return (bytes.at(0) & 0x80) ? 5 : 1; }
    std::uint8_t command() const { return bytes.at(1 + addressSize()); }
    std::uint8_t byteCount() const { return bytes.at(2 + addressSize()); }
    Bytes payload() const // response code, status, data
    {
        const auto from = bytes.begin() + 3 + static_cast<std::ptrdiff_t>(addressSize());
        return Bytes(from, from + byteCount());
    }
    std::uint8_t code() const { return payload().at(0); }
    std::uint8_t status() const { return payload().at(1); }
    Bytes data() const
    {
        Bytes p = payload();
        // Leaves out response code and status, so the byte count must be at least 2. A count of 6
        // leaves four data bytes.
        return Bytes(p.begin() + 2, p.end());
    }
    bool checkOk() const { return xorOf(Bytes(bytes.begin(), bytes.end() - 1)) == bytes.back(); }
};

// The pty's slave side, opened the way a master program opens its serial port.
class PtyPort {
public:
    explicit PtyPort(const std::string& path)
    {
        fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ >= 0) {
            termios tio{};
            tcgetattr(fd_, &tio);
            cfmakeraw(&tio);
            // Must come after cfmakeraw, which clears the parity bit. The line is set to 8 data
            // bits with odd parity at 1200 baud.
            tio.c_cflag |= CS8 | PARENB | PARODD | CLOCAL | CREAD;
            cfsetispeed(&tio, B1200);
            cfsetospeed(&tio, B1200);
            tcsetattr(fd_, TCSANOW, &tio);
        }
    }
    ~PtyPort()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // The destructor closes the descriptor, so a copy would close it a second time.
    PtyPort(const PtyPort&) = delete;
    PtyPort& operator=(const PtyPort&) = delete;

    bool ok() const { return fd_ >= 0; }

    bool send(const Bytes& b)
    {
        std::size_t done = 0;
        while (done < b.size()) {
            const ssize_t n = ::write(fd_, b.data() + done, b.size() - done);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
            } else {
                // The descriptor does not block, so a full line makes write fail at once. The loop
                // then waits up to two seconds for room and continues after the bytes already
                // written.
                pollfd p{fd_, POLLOUT, 0};
                if (::poll(&p, 1, 2000) <= 0)
                    return false;
            }
        }
        return true;
    }

    // Bytes already waiting, without waiting for more.
    Bytes pending()
    {
        // Takes over what an earlier readAnswer left, including part of a frame, so the next
        // readAnswer starts with an empty buffer.
        Bytes out = std::move(buffer_);
        buffer_.clear();
        std::uint8_t tmp[512];
        ssize_t n;
        while ((n = ::read(fd_, tmp, sizeof tmp)) > 0)
            out.insert(out.end(), tmp, tmp + n);
        return out;
    }

    // The next complete frame; `limitMs` only bounds a broken run, no test relies on it.
    std::optional<Answer> readAnswer(int limitMs = 5000)
    {
        for (;;) {
            // Looks in the buffer before waiting, since one read may have brought two answers. The
            // limit applies to each wait, not to the whole call.
            if (auto a = takeFrame())
                return a;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, limitMs) <= 0)
                return std::nullopt;
            std::uint8_t tmp[512];
            const ssize_t n = ::read(fd_, tmp, sizeof tmp);
            if (n > 0)
                buffer_.insert(buffer_.end(), tmp, tmp + n);
        }
    }

    int fd() const { return fd_; }

private:
    // Returns nothing until a whole frame is buffered, and removes nothing before that, so each
    // try scans again from the first byte.
    std::optional<Answer> takeFrame()
    {
        std::size_t i = 0;
        Answer a;
        while (i < buffer_.size()) {
            std::size_t j = i;
            while (j < buffer_.size() && buffer_[j] == 0xFF)
                ++j;
            if (j == buffer_.size())
                return std::nullopt;
            // Two 0xFF in a row count as preambles. A single one is skipped as noise together with
            // the byte after it.
            if (j - i >= 2)
                break;
            a.skipped.insert(a.skipped.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(i),
                             buffer_.begin() + static_cast<std::ptrdiff_t>(j + 1));
            i = j + 1;
        }
        std::size_t start = i;
        while (start < buffer_.size() && buffer_[start] == 0xFF)
            ++start;
        if (start >= buffer_.size())
            return std::nullopt;
        a.preambles = static_cast<int>(start - i);
        const std::size_t addr = (buffer_[start] & 0x80) ? 5 : 1;
        const std::size_t countAt = start + 2 + addr;
        if (countAt >= buffer_.size())
            return std::nullopt;
        // Adds the count byte, the counted bytes and the check. With five preambles, a short
        // address and a count of 2, start is 5, countAt 8 and end 12.
        const std::size_t end = countAt + 1 + buffer_[countAt] + 1;
        if (end > buffer_.size())
            return std::nullopt;
        a.bytes.assign(buffer_.begin() + static_cast<std::ptrdiff_t>(start),
                       buffer_.begin() + static_cast<std::ptrdiff_t>(end));
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(end));
        return a;
    }

    int fd_ = -1;
    Bytes buffer_;
};

inline std::uint32_t u32(const Bytes& b, std::size_t at)
{
    // Each byte is widened before the shift, because a plain byte would become a signed int. An
    // offset too near the end throws from at().
    return (std::uint32_t(b.at(at)) << 24) | (std::uint32_t(b.at(at + 1)) << 16) | (std::uint32_t(b.at(at + 2)) << 8)
        | b.at(at + 3);
}

inline float f32(const Bytes& b, std::size_t at)
{
    const std::uint32_t v = u32(b, at);
    float f;
    static_assert(sizeof f == 4);
    // Copies the bit pattern instead of converting the number: 42 48 00 00 becomes 50.0.
    __builtin_memcpy(&f, &v, 4);
    return f;
}

} // namespace simtest
