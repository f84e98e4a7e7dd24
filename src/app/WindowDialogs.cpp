#include "WindowDialogs.h"

#include "CoreText.h"
#include "controls/Controls.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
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

void WindowDialogs::askForLogFile(const std::string &proposed)
{
    if (m_saveDialog == nullptr) {
        m_saveDialog = new SaveDialog(&m_window);
        m_saveDialog->setObjectName(QStringLiteral("CreateDiskFile"));
        m_saveDialog->setDefaultSuffix(QStringLiteral("txt"));
        m_saveDialog->setNameFilter(QStringLiteral("*.txt"));
        connect(m_saveDialog, &QFileDialog::fileSelected, this, [this](const QString &file) {
            emit logFileChosen(QFileInfo(file).absoluteFilePath());
        });
    }
    m_saveDialog->selectFile(fromCore(proposed));
    m_saveDialog->open(); // modal to the window: START cannot be pressed again meanwhile
}

void WindowDialogs::showErrorReport(const std::string &message)
{
    auto *report =
        new QMessageBox(QMessageBox::Critical, m_window.windowIconText(),
                        fromCore(message) + QLatin1Char('.'), QMessageBox::Ok, &m_window);
    report->setObjectName(QStringLiteral("ErrorReport"));
    report->setAttribute(Qt::WA_DeleteOnClose);
    ++m_openReports;
    connect(report, &QDialog::finished, this, [this] {
        if (--m_openReports == 0)
            emit reportsClosed();
    });
    report->open();
}
