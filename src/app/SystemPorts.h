#pragma once
// The serial ports the system reports (over QSerialPortInfo), read in this one place for the
// open and for the "Select Port" menu alike. Device paths are spelt as the file system spells
// them (QFile::encodeName: the bytes that open() takes and a comN link holds), so that a port
// found through its link and the same port reported by the system compare equal.

#include <string>
#include <vector>

namespace uego {

struct SystemPort
{
    std::string device;       // the device path, e.g. /dev/ttyUSB0
    std::string description;  // as the driver describes the port (UTF-8)
    std::string manufacturer; // (UTF-8)
};

// The ports the system reports now, in the order it reports them.
std::vector<SystemPort> systemPorts();

// Their device paths alone, as resolvePort takes them.
std::vector<std::string> devicePathsOf(const std::vector<SystemPort> &ports);

} // namespace uego
