/*
 * Maps a plain integer setting to the Boost.Asio parity value, with unlisted and negative numbers
 * giving no parity.
 */
#include "fieldlink/SerialParity.h"

namespace fieldlink {

boost::asio::serial_port_base::parity::type SerialParity(int setting)
{
    using parity = boost::asio::serial_port_base::parity;
    switch (setting) {
    case 1:
        return parity::odd;
    case 2:
        return parity::even;
    default:
        return parity::none;
    }
}

} // namespace fieldlink
