/*
 * The constructor opens the terminal and starts a reader thread, which sleeps in poll() until the
 * line has something or the destructor writes to the wake pipe. The sink runs on that reader
 * thread, while Write works on its caller's thread.
 */
#include "PtyPump.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace testsupport {

PtyPump::PtyPump(const std::string& path, Sink sink) : sink_(std::move(sink))
{
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0)
        return;
    termios tio{};
    if (::tcgetattr(fd_, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(fd_, TCSANOW, &tio);
    }
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        ::close(fd_);
        // Makes ok() report the failure, since no reader was started.
        fd_ = -1;
        return;
    }
    wakeRead_ = pipeFds[0];
    wakeWrite_ = pipeFds[1];
    thread_ = std::thread([this] { run(); });
}

PtyPump::~PtyPump()
{
    stopping_.store(true);
    if (wakeWrite_ >= 0) {
        // Its value is irrelevant; its arrival ends a poll() that has no time-out.
        const char b = 0;
        [[maybe_unused]] const ssize_t n = ::write(wakeWrite_, &b, 1);
    }
    if (thread_.joinable())
        thread_.join();
    // Closing waits for the join, so the reader cannot use a closed descriptor.
    for (int fd : {fd_, wakeRead_, wakeWrite_}) {
        if (fd >= 0)
            ::close(fd);
    }
}

bool PtyPump::Write(const std::uint8_t* bytes, std::size_t n)
{
    std::size_t done = 0;
    while (done < n) {
        const ssize_t w = ::write(fd_, bytes + done, n - done);
        if (w > 0) {
            done += static_cast<std::size_t>(w);
            continue;
        }
        // The descriptor is non-blocking, so a full line is waited for here, up to two seconds
        // each time.
        pollfd p{fd_, POLLOUT, 0};
        if (::poll(&p, 1, 2000) <= 0)
            return false;
    }
    return true;
}

void PtyPump::run()
{
    std::uint8_t buffer[512];
    while (!stopping_.load()) {
        pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0)
            continue;
        if (fds[1].revents)
            break;
        if (fds[0].revents & (POLLERR | POLLNVAL))
            break;
        // Reading comes before the hang-up check so that bytes still buffered reach the sink.
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0)
            sink_(buffer, static_cast<std::size_t>(n));
        else if (fds[0].revents & POLLHUP)
            break; // the simulator's end is gone

    }
}

} // namespace testsupport
