#include "platform/ComPort.h"

#include "platform/SerialPorts.h"
#include "platform/SteadyClock.h"

#include <atomic>
#include <string>
#include <windows.h>

namespace uego::platform {

namespace {

// 9600 8N1, binary, no flow control, DTR and RTS on; line errors do not stop the reads.
bool configure(HANDLE port)
{
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!::GetCommState(port, &dcb))
        return false;
    dcb.BaudRate = CBR_9600;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = FALSE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fTXContinueOnXoff = TRUE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    dcb.fAbortOnError = FALSE;
    if (!::SetCommState(port, &dcb))
        return false;

    // A read returns at once with what has arrived; with nothing there it returns with the
    // first byte, or with none after the time-out.
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
    timeouts.ReadTotalTimeoutConstant = ComPort::kReadTimeoutMs;
    return ::SetCommTimeouts(port, &timeouts) != FALSE;
}

} // namespace

struct ComPort::Reader
{
    HANDLE port = INVALID_HANDLE_VALUE;
    HANDLE thread = nullptr;
    std::atomic<bool> stop{false};
    DataHandler onData;
    LostHandler onLost;

    static DWORD WINAPI run(void *self)
    {
        static_cast<Reader *>(self)->readUntilStopped();
        return 0;
    }

    void readUntilStopped()
    {
        char buffer[4096];
        while (!stop.load()) {
            DWORD read = 0;
            if (!::ReadFile(port, buffer, sizeof buffer, &read, nullptr)) {
                const DWORD error = ::GetLastError();
                if (stop.load()) // cancelled by close()
                    return;
                onLost(static_cast<int>(error));
                return;
            }
            if (read > 0) {
                onData(buffer, read, steadyMs());
                continue;
            }
            // A read that timed out: a port whose device has gone (a pseudo-terminal whose far
            // end closed, under Wine) may go on timing out rather than fail its reads.
            if (serialLineGone(reinterpret_cast<std::intptr_t>(port)) && !stop.load()) {
                onLost(static_cast<int>(::GetLastError()));
                return;
            }
        }
    }
};

ComPort::ComPort() = default;

ComPort::~ComPort()
{
    close();
}

int ComPort::open(int port, DataHandler onData, LostHandler onLost)
{
    close();
    if (port < 1)
        return ERROR_FILE_NOT_FOUND;
    const std::wstring name = L"\\\\.\\COM" + std::to_wstring(port);
    const HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return static_cast<int>(::GetLastError());
    if (!configure(handle)) {
        const DWORD error = ::GetLastError();
        ::CloseHandle(handle);
        return error != 0 ? static_cast<int>(error) : ERROR_INVALID_FUNCTION;
    }

    auto reader = std::make_unique<Reader>();
    reader->port = handle;
    reader->onData = std::move(onData);
    reader->onLost = std::move(onLost);
    reader->thread = ::CreateThread(nullptr, 0, &Reader::run, reader.get(), 0, nullptr);
    if (reader->thread == nullptr) {
        const DWORD error = ::GetLastError();
        ::CloseHandle(handle);
        return static_cast<int>(error);
    }
    m_reader = std::move(reader);
    return 0;
}

void ComPort::close()
{
    if (!m_reader)
        return;
    m_reader->stop.store(true);
    // Cancels a read under way where the system can; where it cannot (Wine), the read ends by
    // its own time-out.
    ::CancelSynchronousIo(m_reader->thread);
    ::WaitForSingleObject(m_reader->thread, INFINITE);
    ::CloseHandle(m_reader->thread);
    ::CloseHandle(m_reader->port);
    m_reader.reset();
}

bool ComPort::isOpen() const
{
    return m_reader != nullptr;
}

} // namespace uego::platform
