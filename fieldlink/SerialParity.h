#pragma once

#include <boost/asio/serial_port_base.hpp>

namespace fieldlink {

// The parity a setting value selects: 1 odd, 2 even, any other value none.
boost::asio::serial_port_base::parity::type SerialParity(int setting);

} // namespace fieldlink
