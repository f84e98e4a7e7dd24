#include "WindowDialogs.h"

#include "CoreText.h"
#include "controls/Controls.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QWidget>

WindowDialogs::WindowDialogs(QWidget &window) : QObject(&window), m_window(window) {}

bool WindowDialogs::applicationActive() const
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void WindowDialogs::beep()
{
    QApplication::beep();
}

QString proposedLogName(const QDateTime &start)
{
    return start.toString(QStringLiteral("'uego-'yyyy-MM-dd-HHmm'.csv'"));
}

QString proposedLogFolder(const QString &lastPath)
{
    if (!lastPath.isEmpty())
        return QFileInfo(lastPath).absolutePath();
    // The user's documents folder, as it is: nothing is made for the log.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

void WindowDialogs::askForLogFile(const std::string &lastPath, uego::LogLayout layout)
{
    if (m_saveDialog == nullptr) {
        m_saveDialog = new SaveDialog(&m_window);
        m_saveDialog->setObjectName(QStringLiteral("CreateDiskFile"));
        // A name typed without an extension gets .txt; the proposed one is .csv.
        m_saveDialog->setDefaultSuffix(QStringLiteral("txt"));
        m_saveDialog->setNameFilters({QLatin1String(kClassicLogFilter),
                                      QLatin1String(kExtendedLogFilter),
                                      QStringLiteral("All files (*)")});
        connect(m_saveDialog, &QFileDialog::fileSelected, this, [this](const QString &file) {
            const bool extended =
                m_saveDialog->selectedNameFilter() == QLatin1String(kExtendedLogFilter);
            emit logFileChosen(QFileInfo(file).absoluteFilePath(),
                               extended ? uego::LogLayout::Extended : uego::LogLayout::Classic);
        });
    }
    m_saveDialog->selectNameFilter(QLatin1String(
        layout == uego::LogLayout::Extended ? kExtendedLogFilter : kClassicLogFilter));
    // A fresh name each time, never the last file itself: replacing the previous run by
    // habit loses it.
    m_saveDialog->setDirectory(proposedLogFolder(fromCore(lastPath)));
    m_saveDialog->selectFile(proposedLogName(QDateTime::currentDateTime()));
    m_saveDialog->open(); // modal to the window: START cannot be pressed again meanwhile
}

void WindowDialogs::showErrorReport(const std::string &message)
{
    auto *report = new QMessageBox(QMessageBox::Critical, m_window.windowIconText(),
                                   fromCore(message), QMessageBox::Ok, &m_window);
    report->setObjectName(QStringLiteral("ErrorReport"));
    report->setAttribute(Qt::WA_DeleteOnClose);
    ++m_openReports;
    connect(report, &QDialog::finished, this, [this] {
        if (--m_openReports == 0)
            emit reportsClosed();
    });
    report->open();
}
