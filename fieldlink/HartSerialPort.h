#pragma once

// The serial port of the HART modem: opens and configures the port, writes the frames of the send
// path, and runs the reader thread that feeds every received byte to the link core. A port that
// was closed is opened again with the kept name by the next write, and the reader, which lives
// until it is ended, picks the reopened port up by itself.

#include "fieldlink/HartLinkCore.h"
#include "fieldlink/HartLinkTuning.h"
#include "fieldlink/HartModemKeying.h"
#include "fieldlink/HartPortWriter.h"
#include "fieldlink/PosixLineControl.h"

#include "platform/Event.h"
#include "platform/Thread.h"

#include <QString>

#include <utility> // before Asio: Boost 1.74's Asio needs it under C++20
#include <boost/asio/io_context.hpp>
#include <boost/asio/serial_port.hpp>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

class HartSerialPort final : public HartPortWriter {
public:
    static constexpr std::size_t kReadBufferSize = 512;
    static constexpr DWORD kUsbOpenDelayMs = fieldlink::kDefaultUsbOpenDelayMs;
    static constexpr DWORD kNormalRetryMs = 50;
    static constexpr DWORD kUsbRetryMs = 100;

    explicit HartSerialPort(HartLinkCore& core);
    ~HartSerialPort() override;
    HartSerialPort(const HartSerialPort&) = delete;
    HartSerialPort& operator=(const HartSerialPort&) = delete;

    // The device path a port name stands for: a Windows name "COMn" is /dev/ttyS(n-1); any
    // other name is a path as given.
    static std::string DevicePath(const QString& name);

    // Opens and configures the port named; true when it is open. A port already open is closed
    // first. Nothing stays open when any step fails.
    bool Open(const QString& name);
    // Starts the reader unless it runs; false only when no thread could be made.
    bool StartReader();
    // Ends the reader (it stops between two reads and leaves no half-fed data behind).
    void EndReader();
    bool ReaderRunning() const { return reader_.IsRunning(); }
    // Closes the port; the reader stays and waits for it to open again.
    void Close();

    bool Write(const BYTE* bytes, std::size_t length) override;

    bool IsOpen() const { return open_.load(); }
    bool UsbMode() const { return usbMode_.load(); }

    // Test seams; the defaults are the link's own.
    void SetLineControl(HartLineControl* line); // nullptr: the terminal's own controls
    void SetUsbOpenDelay(DWORD ms) { usbOpenDelayMs_.store(ms); }
    void SetUsbHoldPerByte(DWORD ms);

private:
    bool openLocked(const std::string& path);
    bool configureLocked(int fd);
    void closeLocked();
    void queueReadLocked();
    void onRead(std::uint64_t generation, const boost::system::error_code& error, std::size_t n);
    void readerLoop();

    HartLinkCore& core_;
    PosixLineControl posixLine_;
    HartModemKeying keying_{posixLine_};

    std::mutex portMutex_; // the port object, the name, the keying and the read queue
    boost::asio::io_context io_;
    boost::asio::serial_port port_{io_};
    QString name_;
    std::uint64_t generation_ = 0; // one per successful open; reads of an older one are stale
    bool readPending_ = false;
    std::array<BYTE, kReadBufferSize> readBuffer_{};

    std::atomic<bool> open_{false};
    std::atomic<bool> usbMode_{false};
    std::atomic<bool> readFailed_{false};
    std::atomic<DWORD> usbOpenDelayMs_{kUsbOpenDelayMs};
    std::atomic<int> writePauseMs_{-1}; // [ASIO] WriteSleep, read at the first open

    platform::Event readerWake_{false, false};
    std::mutex readerControl_; // StartReader and EndReader come from any thread
    platform::Thread reader_;
};
