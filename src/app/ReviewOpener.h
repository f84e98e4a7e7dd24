#pragma once
// Opens recorded logs for review from the main window: Log > Review Log... (a file dialog in
// the folder of the log last written or reviewed, else the documents folder) and the logs
// dropped on the window, each in a review window of its own beside the window, starting at the
// monitor's fuel.

#include "Units.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

class ReviewOpener : public QObject
{
    Q_OBJECT

public:
    // `fuel` tells the monitor's fuel at the moment, which a review starts with.
    ReviewOpener(QWidget &window, std::function<uego::FuelChoice()> fuel);

    // Opens the file dialog, modal to the window, and returns at once; the files chosen open
    // when it is accepted.
    void choose();
    // Opens a review of each file, beside the window.
    void open(const QStringList &files);
    // A log was started in `path`: the dialog proposes its folder.
    void setRecentLog(const QString &path) { m_recentLog = path; }

private:
    QWidget &m_window;
    std::function<uego::FuelChoice()> m_fuel;
    QString m_recentLog; // the log last written or reviewed
};
