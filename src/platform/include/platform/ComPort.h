#pragma once
// A Windows serial port COMn read by a thread of its own. Windows only: elsewhere the program
// reads its serial ports through Qt Serial Port.
//
// The port is opened as \\.\COMn, unshared, at 9600 baud, 8 data bits, no parity, 1 stop bit,
// binary, no flow control of either kind, DTR and RTS held on. A reader thread then reads
// whatever has arrived with plain synchronous reads (a read returns as soon as any byte is
// there, or after a short time-out) and hands each chunk, stamped with the steady clock's
// milliseconds taken when the read returned, to the data callback.
//
// The device counts as lost when a read fails (the far end closed: ERROR_BROKEN_PIPE; a
// removed adapter: ERROR_OPERATION_ABORTED and others) or when, after a read that timed out,
// the port can no longer report its state. A port that merely cannot report its modem lines
// (ERROR_NOT_SUPPORTED, as on a pseudo-terminal under Wine) is not lost. The lost callback is
// called once, and the thread ends; the port stays open until close().
//
// Both callbacks run on the reader thread and must not call close().

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace uego::platform {

class ComPort
{
public:
    // Bytes as they arrived, and the steady clock's time in milliseconds when they were read.
    using DataHandler = std::function<void(const char *data, std::size_t size, std::int64_t atMs)>;
    // The system's error code that told the device was gone.
    using LostHandler = std::function<void(int error)>;

    // Longest a read waits for a first byte before the line is looked at; also bounds how long
    // close() waits for the reader where the system cannot cancel a read.
    static constexpr unsigned kReadTimeoutMs = 50;

    ComPort();
    ~ComPort(); // closes the port
    ComPort(const ComPort &) = delete;
    ComPort &operator=(const ComPort &) = delete;

    // Opens COM`port` and starts the reader. Returns 0, or the system's error code (nothing
    // is left open then): ERROR_FILE_NOT_FOUND for a port that does not exist,
    // ERROR_ACCESS_DENIED for one that another program holds. A port still open is closed
    // first.
    int open(int port, DataHandler onData, LostHandler onLost);
    // Stops the reader and closes the port; nothing when no port is open.
    void close();
    bool isOpen() const;

private:
    struct Reader;
    std::unique_ptr<Reader> m_reader;
};

// What the system tells of a port COMn, for the port menu. UTF-8.
struct ComPortDescription
{
    int port = 0;             // n of COMn
    bool present = false;     // the system has a device named COMn
    std::string description;  // the device's description ("USB Serial Port"), if the system has one
    std::string manufacturer; // its maker ("FTDI"), likewise
};

// The descriptions of the ports COMn for each n in `ports`, in that order.
std::vector<ComPortDescription> describeComPorts(const std::vector<int> &ports);

} // namespace uego::platform
