#include "DataLog.h"

#include "LogFormat.h"
#include "platform/FileErrors.h"
#include "platform/LocalText.h"
#include "platform/OutputFile.h"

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
    case FileErrorKind::Exists:
        if (atCreate)
            return "A log started without the dialog never replaces a file: name a new file or "
                   "a folder, or " +
                   press;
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

std::string folderOf(const std::string &path)
{
#ifdef _WIN32
    const std::size_t slash = path.find_last_of("/\\");
#else
    const std::size_t slash = path.find_last_of('/');
#endif
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::string datedLogName(const TimeOfDay &time, int attempt)
{
    char name[64];
    std::snprintf(name, sizeof name, "uego-%04d-%02d-%02d-%02d%02d%02d", time.year, time.month,
                  time.day, time.hour, time.minute, time.second);
    std::string text = name;
    if (attempt > 1)
        text += "-" + std::to_string(attempt);
    return text + ".csv";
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
    // The dialog proposes a fresh name in the folder last chosen, and the file type of the
    // form chosen last; the answer comes back as create().
    m_dialogs.askForLogFile(m_fileName, m_layout);
}

void DataLog::startFromKey()
{
    if (m_logging)
        return;
    if (!m_withoutDialog) {
        start();
        return;
    }
    startDated();
}

void DataLog::startAt(const std::string &path)
{
    if (m_logging)
        return;
    m_withoutDialog = true;
    if (platform::isFolder(path)) {
        m_folder = path;
        startDated();
        return;
    }
    m_folder = folderOf(path);
    open(path, false);
}

void DataLog::startDated()
{
    // A fresh name of this second; where a log of the same second took it already, the name
    // gets a number. Each is tried as a new file, checked and made in one step.
    constexpr int kAttempts = 99;
    const TimeOfDay now = m_clock.now();
    std::string folder = m_folder;
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    std::string path;
    int error = 0;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        path = folder + datedLogName(now, attempt);
        error = m_file.createNew(path);
        if (error == 0 || platform::describeFileError(error).kind != FileErrorKind::Exists)
            break;
    }
    begin(path, error);
}

void DataLog::create(const std::string &path)
{
    open(path, true);
}

bool DataLog::open(const std::string &path, bool replace)
{
    if (m_logging)
        return false;
    return begin(path, replace ? m_file.create(path) : m_file.createNew(path));
}

bool DataLog::begin(const std::string &path, int createError)
{
    m_fileName = path;
    m_failure.clear();
    if (createError != 0) {
        const FileError cause = platform::describeFileError(createError);
        m_failure = "Not logging: cannot create " + fileNameOf(path);
        m_dialogs.showErrorReport("Cannot create " + fileNameOf(path) + ": " + cause.cause + ". " +
                                  whatToDo(cause.kind, true));
        return false;
    }
    m_logging = true;
    m_lastLogPath = path;
    m_startedAt = m_clock.now();
    m_marks = 0;
    m_firstAtMs = -1;
    for (const std::string &line : {kLogHeader1, logHeader2(m_layout)}) {
        // Cannot fail while the header fits the buffer.
        if (const int error = m_file.write(line + std::string(kLogLineEnd))) {
            endOnFailure(error);
            return false;
        }
    }
    // The records kept before START come first, with their own times and marks; nothing of
    // them is kept once they are in the file.
    for (std::size_t i = 0; i < m_kept.size(); ++i) {
        const PreRecordRing::Entry &entry = m_kept.at(i);
        int markNumber = 0;
        if (const int error =
                write(entry.time(), entry.readingText(), entry.atMs, entry.marked, markNumber)) {
            m_kept.clear();
            endOnFailure(error);
            return false;
        }
    }
    m_kept.clear();
    return true;
}

void DataLog::clockTick(std::int64_t nowMs)
{
    m_kept.dropBefore(nowMs);
}

RecordTaken DataLog::takeRecord(const SampleRecord &record)
{
    RecordTaken taken;
    if (!m_logging && m_kept.seconds() == 0 && !record.marked)
        return taken; // nothing to write, keep or tell
    const TimeOfDay now = m_clock.now();
    if (record.marked)
        taken.timeText = formatTimeOfDay(now, m_regional);
    if (!m_logging) {
        if (m_kept.seconds() > 0) {
            m_kept.add(record.atMs, now, record.reading, record.marked);
            taken.markKept = record.marked;
        }
        return taken;
    }
    if (const int error =
            write(now, record.reading, record.atMs, record.marked, taken.markNumber)) {
        taken.markNumber = 0;
        taken.failed = true;
        endOnFailure(error);
    }
    return taken;
}

int DataLog::write(const TimeOfDay &time, std::string_view reading, std::int64_t atMs, bool marked,
                   int &markNumber)
{
    if (m_firstAtMs < 0)
        m_firstAtMs = atMs;
    LogRecordText text;
    text.time = formatTimeOfDay(time, m_regional);
    text.reading = reading;
    if (m_layout == LogLayout::Extended)
        text.elapsed = logElapsedText(atMs - m_firstAtMs, m_regional.decimalSymbol);
    if (marked) {
        markNumber = ++m_marks;
        text.mark = logMarkText(markNumber);
    }
    // The log is the machine's own 8-bit text, so that its regional texts (the designators,
    // the decimal symbol) read right in the programs that open it.
    return m_file.write(platform::localTextOf(logRecordLine(m_layout, text)), text.time);
}

void DataLog::setPreRecord(int seconds)
{
    m_kept.setSeconds(seconds);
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
    state.preRecording = m_kept.seconds() > 0;
    return state;
}

} // namespace uego
