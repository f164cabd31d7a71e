/*
 * Owns the modem's serial device: opens and configures it, writes frames on the caller's thread
 * and reads on its own thread, which hands the bytes to the link core. portMutex_ guards the port,
 * the keying and the read state, and the functions ending in "Locked" expect it to be held.
 * Closing stops the io_context so that the reader's run call returns. Opening raises generation_
 * and wakes the reader, which then queues a read on the new descriptor, while completions of an
 * older generation are dropped.
 */
#include "fieldlink/HartSerialPort.h"

#include "fieldlink/FieldlinkLog.h"
#include "fieldlink/HartLinkHost.h"
#include "fieldlink/SerialParity.h"

#include "global/VrSetting.h"
#include "platform/Thread.h"
#include "platform/WinConst.h"

#include <boost/asio/write.hpp>

#include <QRegularExpression>

#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace {

bool usbModeFor(const std::string& path, const VrSetting& settings)
{
    return settings.GetForceUSBMode() >= 1 || HartIsUsbPort(QString::fromLocal8Bit(path.c_str()));
}

// Unix98 pseudo-terminal slaves (the simulated loop) have no parity: the kernel drops the bit
// and the C library then reports the refusal.
bool isPseudoTerminal(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode))
        return false;
    const unsigned int major = ::major(st.st_rdev);
    return major >= 136 && major <= 143;
}

bool nearly(float value, float wanted)
{
    return std::fabs(value - wanted) < 1e-6f;
}

} // namespace

HartSerialPort::HartSerialPort(HartLinkCore& core) : core_(core) {}

HartSerialPort::~HartSerialPort()
{
    // The reader is joined before the port closes and the members go away, since its handlers use
    // them.
    EndReader();
    std::lock_guard lock(portMutex_);
    closeLocked();
}

std::string HartSerialPort::DevicePath(const QString& name)
{
    static const QRegularExpression windowsName(QStringLiteral("^COM([1-9][0-9]{0,2})$"),
                                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = windowsName.match(name.trimmed());
    // COM3 becomes /dev/ttyS2. COM0 and COM1000 do not fit the pattern and are returned as given,
    // without trimming.
    if (match.hasMatch())
        return "/dev/ttyS" + std::to_string(match.captured(1).toInt() - 1);
    return name.toLocal8Bit().toStdString();
}

void HartSerialPort::SetLineControl(HartLineControl* line)
{
    std::lock_guard lock(portMutex_);
    keying_.SetLineControl(line ? *line : static_cast<HartLineControl&>(posixLine_));
}

void HartSerialPort::SetUsbHoldPerByte(DWORD ms)
{
    std::lock_guard lock(portMutex_);
    keying_.SetUsbHoldPerByte(ms);
}

bool HartSerialPort::Open(const QString& name)
{
    std::lock_guard lock(portMutex_);
    // Kept before the attempt, so that after a failed open the next Write still tries this port.
    name_ = name;
    closeLocked();
    return openLocked(DevicePath(name));
}

bool HartSerialPort::openLocked(const std::string& path)
{
    const VrSetting settings;
    // A negative pause marks the setting as not read yet; once it is zero or more, later opens
    // keep it.
    if (writePauseMs_.load() < 0)
        writePauseMs_.store(settings.GetWriteSleep());
    if (path.empty())
        return false;
    const bool usb = usbModeFor(path, settings);
    if (usb && usbOpenDelayMs_.load() > 0)
        platform::Sleep(usbOpenDelayMs_.load());

    // Only a terminal device is opened, and it never becomes this process's controlling terminal.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        FieldlinkLog().Write(5, "OpenSerialPort %s failed !!!", path.c_str());
        return false;
    }
    if (!::isatty(fd)) {
        ::close(fd);
        FieldlinkLog().Write(5, "OpenSerialPort %s is no terminal !!!", path.c_str());
        return false;
    }
    // Opened without waiting for a carrier; from here on Asio manages blocking itself.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    boost::system::error_code error;
    port_.assign(fd, error);
    if (error) {
        ::close(fd);
        return false;
    }
    // The port object owns the descriptor from here on, so a failure closes port_ and not fd,
    // which would otherwise be closed twice.
    if (!configureLocked(fd)) {
        port_.close(error);
        FieldlinkLog().Write(5, "OpenSerialPort %s refused its settings !!!", path.c_str());
        return false;
    }
    keying_.Prepare(fd, usb);
    ::tcflush(fd, TCIOFLUSH);
    usbMode_.store(usb);
    // Completions still due from the previous descriptor become stale here. Since onRead drops
    // them without touching readPending_, the flag has to be cleared as well, or the reader would
    // never queue a read on this port.
    ++generation_;
    readPending_ = false;
    open_.store(true);
    // A reader that found the port closed waits without a time limit, so it needs this signal to
    // start reading.
    readerWake_.Set();
    return true;
}

bool HartSerialPort::configureLocked(int fd)
{
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0)
        return false;
    ::cfmakeraw(&tio);
    // CLOCAL makes the driver ignore the modem status lines, so a missing carrier does not end the
    // connection.
    tio.c_cflag |= CREAD | CLOCAL;
    tio.c_cflag &= ~(CSTOPB | CRTSCTS);
    // A read is satisfied by a single byte and no timer runs between bytes, so short answers are
    // not held back.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &tio) != 0)
        return false;

    using boost::asio::serial_port_base;
    const VrSetting settings;
    const int parity = settings.GetParity();
    const float stopBits = settings.GetStopBits();
    try {
        boost::system::error_code error;
        port_.set_option(serial_port_base::baud_rate(static_cast<unsigned>(settings.GetBaudRate())), error);
        if (error)
            return false;
        port_.set_option(serial_port_base::parity(fieldlink::SerialParity(parity)), error);
        if (error && !isPseudoTerminal(fd))
            return false;
        // A parity refusal forgiven for a pseudo-terminal must not linger: with one stop bit no
        // option is set below, and the next test would see the old error.
        error.clear();
        // Any other value keeps the one stop bit set above.
        if (nearly(stopBits, 1.5f))
            port_.set_option(serial_port_base::stop_bits(serial_port_base::stop_bits::onepointfive), error);
        else if (nearly(stopBits, 2.0f))
            port_.set_option(serial_port_base::stop_bits(serial_port_base::stop_bits::two), error);
        if (error)
            return false;
        const int size = settings.GetCharacterSize();
        if (size < 5 || size > 8)
            return false;
        port_.set_option(serial_port_base::character_size(static_cast<unsigned>(size)), error);
        return !error;
    } catch (const std::exception&) {
        return false;
    }
}

void HartSerialPort::closeLocked()
{
    open_.store(false);
    if (!port_.is_open())
        return;
    // Comes before the close because the keying needs the descriptor while it is still valid.
    keying_.Release(port_.native_handle());
    io_.stop(); // a running read loop returns
    boost::system::error_code ignored;
    port_.close(ignored);
}

void HartSerialPort::Close()
{
    std::lock_guard lock(portMutex_);
    closeLocked();
}

bool HartSerialPort::StartReader()
{
    std::lock_guard control(readerControl_);
    if (reader_.IsRunning())
        return true;
    return reader_.Start([this] { readerLoop(); });
}

void HartSerialPort::EndReader()
{
    std::lock_guard control(readerControl_);
    // Requested before the service is stopped: the reader either sees the request in its locked
    // test or has already restarted the service, and then the stop below makes its run call
    // return.
    reader_.RequestStop();
    {
        std::lock_guard lock(portMutex_);
        io_.stop();
    }
    // Joined with portMutex_ released, because the reader takes that mutex in its loop and in
    // onRead; holding it here would deadlock.
    reader_.Join();
}

void HartSerialPort::queueReadLocked()
{
    // At most one read is outstanding per open port, as all reads share readBuffer_.
    readPending_ = true;
    port_.async_read_some(boost::asio::buffer(readBuffer_),
                          [this, generation = generation_](const boost::system::error_code& error, std::size_t n) {
                              onRead(generation, error, n);
                          });
}

void HartSerialPort::onRead(std::uint64_t generation, const boost::system::error_code& error, std::size_t n)
{
    {
        std::lock_guard lock(portMutex_);
        if (generation != generation_)
            return; // a read of a port closed since; the current port has its own
        readPending_ = false;
        if (error || n == 0) {
            // No further read is queued after a failure, so the service runs out of work and
            // readerLoop pauses before it tries again.
            readFailed_.store(true);
            return;
        }
    }
    // portMutex_ is free during the feed, so a sender can write meanwhile. The buffer stays intact
    // because new reads are queued on this thread only.
    core_.Feed(readBuffer_.data(), n);
    std::lock_guard lock(portMutex_);
    // The port may have been closed or reopened during the feed, so its state is tested again; a
    // reopened port gets its first read from readerLoop.
    if (open_.load() && generation == generation_ && !readPending_)
        queueReadLocked();
}

void HartSerialPort::readerLoop()
{
    for (;;) {
        bool armed = false;
        {
            std::lock_guard lock(portMutex_);
            // Tested under the lock that EndReader stops the service under: no stop is missed.
            if (platform::StopRequested())
                return;
            if (open_.load()) {
                // A service that was stopped or ran out of work returns from run at once until it
                // is restarted.
                io_.restart();
                if (!readPending_)
                    queueReadLocked();
                readFailed_.store(false);
                armed = true;
            }
        }
        if (armed) {
            boost::system::error_code ignored;
            io_.run(ignored);
        }
        if (platform::StopRequested())
            return;
        if (!armed) // a closed port: nothing to do until it opens again
            readerWake_.Wait(INFINITE);
        else if (readFailed_.load()) // a read error: try again shortly
            readerWake_.Wait(usbMode_.load() ? kUsbRetryMs : kNormalRetryMs);
    }
}

bool HartSerialPort::Write(const BYTE* bytes, std::size_t length)
{
    std::unique_lock lock(portMutex_);
    if (!open_.load() && !openLocked(DevicePath(name_)))
        return false; // dropped: the request ends as a time-out
    const int pause = writePauseMs_.load();
    if (pause > 0)
        platform::Sleep(static_cast<DWORD>(pause));
    if (length == 0)
        return true;
    const bool written = keying_.Send(port_.native_handle(), length, [&] {
        boost::system::error_code error;
        // Repeats until all bytes are accepted or an error occurs, so a partly written frame never
        // counts as written.
        boost::asio::write(port_, boost::asio::buffer(bytes, length), error);
        return !error;
    });
    if (written)
        return true;
    FieldlinkLog().Write(5, "WriteSerialPort failed !!!");
    if (usbMode_.load()) {
        // The adapter was probably unplugged: the next write tries to open it again. The program
        // tells the user; the notice only posts, as the sender still holds the exchange.
        closeLocked();
        // The notice goes out without portMutex_, so code it reaches can use the port without
        // blocking on this call.
        lock.unlock();
        HartNotifyUsbPortRemoved();
    }
    return false;
}
