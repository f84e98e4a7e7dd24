/*
 * Both ways in, the file dialog and a direct call, end in open, which remembers each path so that
 * the next dialog starts in its folder.
 */
#include "ReviewOpener.h"

#include "WindowDialogs.h"
#include "review/LogReviewWindow.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>
#include <utility>

ReviewOpener::ReviewOpener(QWidget &window, std::function<uego::FuelChoice()> fuel)
    : QObject(&window), m_window(window), m_fuel(std::move(fuel))
{
}

void ReviewOpener::choose()
{
    // Qt's own dialog, as for the save dialog: it keeps no history file (UserSettings).
    auto *dialog = new QFileDialog(&m_window, QStringLiteral("Review Log"));
    dialog->setObjectName(QStringLiteral("ReviewLogDialog"));
    // Each call makes a new dialog that deletes itself once closed, so no pointer to it is kept.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setNameFilters(
        {QStringLiteral("Data logs (*.txt *.csv)"), QStringLiteral("All files (*)")});
    dialog->setDirectory(proposedLogFolder(m_recentLog));
    connect(dialog, &QFileDialog::filesSelected, this, &ReviewOpener::open);
    dialog->open();
}

void ReviewOpener::open(const QStringList &files)
{
    for (const QString &file : files) {
        // Stored as an absolute path; after a.txt and b.txt, b.txt is the one remembered.
        m_recentLog = QFileInfo(file).absoluteFilePath();
        LogReviewWindow::open(file, &m_window)->setFuel(m_fuel());
    }
}
