#pragma once
// The main window's dialogs, as the monitor asks for them (UserDialogs): the save dialog of
// the data log, the error report, the beep, and whether the application is the active one.
// Nothing here waits for the user: each dialog is opened modal to the window and returns at
// once, and its answer comes back as a signal.

#include "MonitorView.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QDateTime;
class QFileDialog;
class QWidget;

// The save dialog's file types, the first two for the data log's two forms.
inline constexpr const char *kClassicLogFilter = "Data logs (*.csv *.txt)";
inline constexpr const char *kExtendedLogFilter = "Data log with elapsed time (*.csv *.txt)";

// The name the save dialog proposes for a log started at `start`: uego-YYYY-MM-DD-HHMM.csv.
QString proposedLogName(const QDateTime &start);
// The folder it proposes: that of `lastPath`, the file last chosen in this run, or the user's
// documents folder the first time (the home folder where there is none).
QString proposedLogFolder(const QString &lastPath);

class WindowDialogs final : public QObject, public uego::UserDialogs
{
    Q_OBJECT

public:
    // The dialogs of `window`, captioned with its icon text (the application title).
    explicit WindowDialogs(QWidget &window);

    bool applicationActive() const override;
    void beep() override;
    void askForLogFile(const std::string &lastPath, uego::LogLayout layout) override;
    void showErrorReport(const std::string &message) override;

    // Error reports open now, not yet closed by the user.
    int openReports() const { return m_openReports; }

signals:
    // The save dialog's answer: the full path the user confirmed, and the form of its file
    // type ("All files" stands for the classic form).
    void logFileChosen(const QString &path, uego::LogLayout layout);
    // The last open error report was closed.
    void reportsClosed();

private:
    QWidget &m_window;
    // The save dialog, made when it is first needed (a file dialog costs start-up time and
    // memory that most runs never use) and kept.
    QPointer<QFileDialog> m_saveDialog;
    int m_openReports = 0;
};
