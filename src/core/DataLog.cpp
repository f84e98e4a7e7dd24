#include "DataLog.h"

#include "LogFormat.h"
#include "platform/FileErrors.h"
#include "platform/LocalText.h"

// A failed write-out while logging (a full disk, say) does not end the log:
//
//  - It is reported once ("I/O error 28."). Logging, the open file, the lamp and the buttons
//    stay as they are, and the failing tick ends (writeRecord returns false).
//  - The bytes that could not be written stay in the file's buffer, and later records are
//    appended behind them, so nothing is dropped without the user having been told.
//  - Each later write-out (whenever another 128 bytes have come in) tries the backlog again,
//    in whole blocks. While the failure lasts there is no further report; a failure that
//    follows a successful write-out is a new one and is reported again.
//  - Once the disk has room again the whole backlog reaches the file, in order.
//  - STOP writes out everything; if that fails too it is reported and the log waits in Stop
//    pending, and only the second STOP throws away what the user was told could not be
//    written.

namespace uego {

DataLog::DataLog(UserDialogs &dialogs, const TimeSource &clock, const RegionalSettings &regional)
    : m_dialogs(dialogs), m_clock(clock), m_regional(regional)
{
}

void DataLog::start()
{
    // START is disabled while a log is open (logging or stop pending).
    if (m_logging || m_file.isOpen())
        return;
    // The dialog proposes the name last chosen; the answer comes back as create().
    m_dialogs.askForLogFile(m_fileName);
}

void DataLog::create(const std::string &path)
{
    if (m_logging || m_file.isOpen())
        return;
    m_fileName = path;
    if (const int error = m_file.create(m_fileName)) {
        report(error);
        return;
    }
    for (const std::string &line : {kLogHeader1, kLogHeader2}) {
        if (const int error = m_file.write(line + std::string(kLogLineEnd))) {
            // Cannot happen while the header fits the buffer; never leave the file open
            // behind an idle log.
            m_file.release();
            report(error);
            return;
        }
    }
    m_writeFailing = false;
    m_logging = true;
    m_state.fileOpen = true;
}

bool DataLog::writeRecord(const std::string &reading)
{
    // The log is the machine's own 8-bit text, so that its regional texts (the designators,
    // the decimal symbol) read right in the programs that open it.
    const std::string record =
        platform::localTextOf(logRecordLine(formatTimeOfDay(m_clock.now(), m_regional), reading));
    const int error = m_file.write(record);
    if (error == 0) {
        // A record that only went into the buffer says nothing about the disk: the failure
        // is over once no filled block is left outside the file.
        if (m_file.backlog() == 0)
            m_writeFailing = false;
        return true;
    }
    const bool newFailure = !m_writeFailing;
    m_writeFailing = true;
    if (newFailure)
        report(error);
    return false;
}

void DataLog::stop()
{
    const bool stopPending = !m_logging && m_file.isOpen();
    m_logging = false;
    if (stopPending) {
        m_file.release();
    } else if (const int error = m_file.close()) {
        report(error);
        if (m_file.isOpen())
            return; // stop pending: the next STOP releases the file
    }
    enterIdle();
}

void DataLog::closeAtExit()
{
    if (!m_logging)
        return;
    if (const int error = m_file.close())
        report(error);
}

void DataLog::report(int error)
{
    m_dialogs.showErrorReport(platform::fileErrorMessage(error));
}

void DataLog::enterIdle()
{
    m_writeFailing = false;
    m_state.fileOpen = false;
}

} // namespace uego
