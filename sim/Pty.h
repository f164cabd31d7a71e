#pragma once

#include <string>

namespace hartsim {

// A pseudo-terminal in raw mode: the simulator talks on the master side, a program opens the
// slave path as its serial port. The slave descriptor stays open here for the pty's lifetime,
// because once every slave descriptor is closed, reading the master gives EIO.
class Pty {
public:
    Pty(); // throws std::system_error
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    int master() const { return master_; }
    const std::string& slavePath() const { return slavePath_; }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};

} // namespace hartsim
