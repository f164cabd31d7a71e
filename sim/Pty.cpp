#include "sim/Pty.h"

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace hartsim {

Pty::Pty()
{
    char name[256] = {};
    termios tio{};
    cfmakeraw(&tio);
    // 1200 baud 8O1 as a HART modem is set; a pty accepts it (and quietly drops the parity).
    tio.c_cflag |= CS8 | PARENB | PARODD | CREAD | CLOCAL;
    cfsetispeed(&tio, B1200);
    cfsetospeed(&tio, B1200);
    if (openpty(&master_, &slave_, name, &tio, nullptr) != 0)
        throw std::system_error(errno, std::generic_category(), "openpty");
    slavePath_ = name;
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

Pty::~Pty()
{
    if (master_ >= 0)
        ::close(master_);
    if (slave_ >= 0)
        ::close(slave_);
}

} // namespace hartsim
