#include "DataLog.h"

#include "LogFormat.h"
#include "platform/FileErrors.h"
#include "platform/LocalText.h"

#include <cstdio>

namespace uego {

namespace {

using platform::FileError;
using platform::FileErrorKind;

// What went wrong, as the sentence after "Logging stopped:" says it.
std::string whatHappened(const FileError &error)
{
    return error.kind == FileErrorKind::DiskFull ? "the disk is full" : error.cause;
}

// What the user can do about it: at START, before anything was written, or once a log
// that was running has ended.
std::string whatToDo(FileErrorKind kind, bool atCreate)
{
    const std::string press = atCreate ? "press START again." : "press START to log again.";
    switch (kind) {
    case FileErrorKind::DiskFull:
        return "Free some space and " + press;
    case FileErrorKind::ReadOnly:
        return "Choose a folder on a writable disk and " + press;
    case FileErrorKind::NoSuchPath:
        if (atCreate)
            return "Choose an existing folder and " + press;
        break;
    case FileErrorKind::Denied:
        if (atCreate)
            return "Choose a folder you may write to and " + press;
        break;
    case FileErrorKind::Other:
        if (atCreate)
            return "Check the file's name and folder and " + press;
        break;
    }
    return "Check the disk and " + press;
}

} // namespace

std::string fileNameOf(const std::string &path)
{
#ifdef _WIN32
    const std::size_t slash = path.find_last_of("/\\");
#else
    const std::size_t slash = path.find_last_of('/');
#endif
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string elapsedText(const TimeOfDay &from, const TimeOfDay &to)
{
    constexpr int kDay = 24 * 3600;
    const int start = from.hour * 3600 + from.minute * 60 + from.second;
    const int now = to.hour * 3600 + to.minute * 60 + to.second;
    const int seconds = ((now - start) % kDay + kDay) % kDay;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

DataLog::DataLog(UserDialogs &dialogs, const TimeSource &clock, const RegionalSettings &regional,
                 platform::WritableFile *file)
    : m_dialogs(dialogs), m_clock(clock), m_regional(regional), m_file(file)
{
}

void DataLog::start()
{
    // START is disabled while logging.
    if (m_logging)
        return;
    m_failure.clear();
    // The dialog proposes a fresh name in the folder last chosen; the answer comes back as
    // create().
    m_dialogs.askForLogFile(m_fileName);
}

void DataLog::create(const std::string &path)
{
    if (m_logging)
        return;
    m_fileName = path;
    m_failure.clear();
    if (const int error = m_file.create(m_fileName)) {
        const FileError cause = platform::describeFileError(error);
        m_failure = "Not logging: cannot create " + fileNameOf(path);
        m_dialogs.showErrorReport("Cannot create " + fileNameOf(path) + ": " + cause.cause + ". " +
                                  whatToDo(cause.kind, true));
        return;
    }
    m_logging = true;
    m_lastLogPath = path;
    m_startedAt = m_clock.now();
    for (const std::string &line : {kLogHeader1, kLogHeader2}) {
        // Cannot fail while the header fits the buffer.
        if (const int error = m_file.write(line + std::string(kLogLineEnd))) {
            endOnFailure(error);
            return;
        }
    }
}

bool DataLog::writeRecord(const std::string &reading)
{
    if (!m_logging)
        return false;
    // The log is the machine's own 8-bit text, so that its regional texts (the designators,
    // the decimal symbol) read right in the programs that open it.
    const std::string time = formatTimeOfDay(m_clock.now(), m_regional);
    const std::string record = platform::localTextOf(logRecordLine(time, reading));
    if (const int error = m_file.write(record, time)) {
        endOnFailure(error);
        return false;
    }
    return true;
}

void DataLog::stop()
{
    if (!m_logging)
        return;
    if (const int error = m_file.close()) {
        endOnFailure(error);
        return;
    }
    m_logging = false;
}

void DataLog::closeAtExit()
{
    // The program ends: a log closed whole needs no change of state; a failure ends it as
    // anywhere else, and is reported.
    if (!m_logging)
        return;
    if (const int error = m_file.close())
        endOnFailure(error);
}

void DataLog::endOnFailure(int error)
{
    const FileError cause = platform::describeFileError(error);
    m_file.abandon();
    m_logging = false;
    const std::string name = fileNameOf(m_fileName);
    const std::string &upTo = m_file.lastWholeLabel();
    const std::string holds = upTo.empty() ? name + " holds no records."
                                           : name + " holds the records up to " + upTo + ".";
    m_failure = "Logging stopped: " + whatHappened(cause) + " (" + name + ")";
    m_dialogs.beep();
    m_dialogs.showErrorReport("Logging stopped: " + whatHappened(cause) + ". " + holds + " " +
                              whatToDo(cause.kind, false));
}

LogState DataLog::state() const
{
    LogState state;
    state.fileOpen = m_logging;
    state.filePath = m_lastLogPath;
    if (m_logging)
        state.statusText =
            "Logging to " + fileNameOf(m_fileName) + "  " + elapsedText(m_startedAt, m_clock.now());
    else
        state.statusText = m_failure;
    return state;
}

} // namespace uego
