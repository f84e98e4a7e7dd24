// The captions of the "Select Port" entries: what is behind each port.
#include "PortEntry.h"

#include <gtest/gtest.h>

namespace uego {
namespace {

// One row of the table. The entry is filled by position, so a row depends on the field order of
// PortEntry: swapping its two flags, or two of its texts, would still compile and give the rows
// another meaning.
struct EntryCase
{
    const char *name;
    // A leading "/dev/" is dropped from the device in the caption, so "/dev/pts/3" shows as
    // "pts/3", while "/tmp/uego/ttyFAKE" stays whole.
    PortEntry entry;
    // The whole expected text. The manufacturer is left out when the description already holds it
    // in whatever case: "prolific" adds nothing to "Prolific USB-to-Serial Comm Port". A
    // description equal to the device's name is not repeated either.
    const char *caption;
};

// {port, present, throughLink, device, description, manufacturer}
const EntryCase kEntries[] = {
    {"USB adapter",
     {1, true, false, "/dev/ttyUSB0", "FT232R USB UART", "FTDI"},
     "COM1 — ttyUSB0, FT232R USB UART (FTDI)"},
    {"description only",
     {2, true, false, "/dev/ttyACM0", "USB Serial", ""},
     "COM2 — ttyACM0, USB Serial"},
    {"maker only", {3, true, false, "/dev/ttyUSB1", "", "Prolific"}, "COM3 — ttyUSB1, Prolific"},
    {"maker named by the description",
     {4, true, false, "/dev/ttyUSB2", "Prolific USB-to-Serial Comm Port", "prolific"},
     "COM4 — ttyUSB2, Prolific USB-to-Serial Comm Port"},
    {"port on the board", {5, true, false, "/dev/ttyS0", "", ""}, "COM5 — ttyS0"},
    {"description that is the device's name",
     {6, true, false, "/dev/ttyS4", "ttyS4", ""},
     "COM6 — ttyS4"},
    {"link to a pseudo-terminal", {1, true, true, "/dev/pts/3", "", ""}, "COM1 — link to pts/3"},
    {"link to a described adapter",
     {2, true, true, "/dev/ttyUSB0", "FT232R USB UART", "FTDI"},
     "COM2 — link to ttyUSB0, FT232R USB UART (FTDI)"},
    {"link outside /dev",
     {3, true, true, "/tmp/uego/ttyFAKE", "", ""},
     "COM3 — link to /tmp/uego/ttyFAKE"},
    {"link that leads nowhere",
     {4, false, true, "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0", "", ""},
     "COM4 — nothing here (link to serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0)"},
    {"nothing", {8, false, false, "", "", ""}, "COM8 — nothing here"},
    {"system texts on one line",
     {7, true, false, "/dev/ttyUSB3", " FT232R\tUSB  UART\n", "FTDI\r\n"},
     "COM7 — ttyUSB3, FT232R USB UART (FTDI)"},
    {"port the system names itself",
     {3, true, false, "", "USB Serial Port", "FTDI"},
     "COM3 — USB Serial Port (FTDI)"},
    {"port the system names itself, undescribed",
     {4, true, false, "", "", ""},
     "COM4 — serial port"},
};

TEST(PortEntryText, SaysWhatIsBehindThePort)
{
    for (const EntryCase &c : kEntries) {
        // Names the row in a failure message, since all rows share the one expectation below.
        SCOPED_TRACE(c.name);
        // Compares exactly, blanks included: " FT232R\tUSB  UART\n" has to come out as "FT232R USB
        // UART", trimmed and with each run of white space made one space.
        EXPECT_EQ(portEntryText(c.entry), c.caption);
    }
}

} // namespace
} // namespace uego
