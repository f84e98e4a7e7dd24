#pragma once
// What stands behind each "Select Port" entry, and the entry's caption that says so:
// "COM1 — ttyUSB0, FT232R USB UART (FTDI)", "COM2 — link to pts/3", "COM3 — nothing here".
// Each platform gathers the entries its own way; the captions are made here alike for all.

#include <string>

namespace uego {

struct PortEntry
{
    int port = 0;             // 1..8
    bool present = false;     // a device is there
    bool throughLink = false; // found through the comN link in the ports folder
    // The device an open takes ("/dev/ttyUSB0"), or the target of a link that leads nowhere.
    // May be empty where the system names the port itself.
    std::string device;
    std::string description;  // the system's description of the device ("FT232R USB UART")
    std::string manufacturer; // its maker ("FTDI")
};

// The entry's caption: "COMn", " — ", then what is there. UTF-8, as are the entry's texts.
std::string portEntryText(const PortEntry &entry);

} // namespace uego
