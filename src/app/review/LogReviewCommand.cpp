#include "LogReviewCommand.h"

#include "CoreText.h"
#include "LogPlot.h"
#include "LogReviewWindow.h"
#include "PictureFile.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

namespace {

// Reads the log; on a file that cannot be read at all, says why and gives nothing.
std::shared_ptr<const uego::LogReviewData> readForCommand(const uego::CommandLine &commandLine,
                                                          bool forPlot)
{
    auto data = loadLogReview(fromCore(commandLine.reviewFile), regionalDesignatorHints(), forPlot);
    if (!data->problem.empty())
        std::fprintf(stderr, "uego-monitor: %s\n", data->problem.c_str());
    return data->readable ? data : nullptr;
}

} // namespace

int printLogSummary(const uego::CommandLine &commandLine)
{
    const auto data = readForCommand(commandLine, false);
    if (!data)
        return uego::kExitUnreadableLog;
    const uego::LogSummary summary =
        uego::summarizeLog(data->contents, data->timeline, commandLine.fuel, 5.0);
    std::fputs(uego::summaryText(summary).c_str(), stdout);
    return 0;
}

int exportLogPicture(int &argc, char **argv, const uego::CommandLine &commandLine)
{
    // No display needed: offscreen, unless the user chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QByteArray format =
        commandLine.exportFormat == uego::CommandLine::PictureFormat::Jpeg ? "jpeg" : "png";
    if (!canWritePictures(format)) {
        // Qt built without libjpeg (as the Windows build's is) has no JPEG writer.
        std::fprintf(stderr,
                     "uego-monitor: cannot write %s: this build of the program writes no %s "
                     "pictures; name the picture .png\n",
                     commandLine.exportFile.c_str(), format.toUpper().constData());
        return uego::kExitBadCommandLine;
    }
    const auto data = readForCommand(commandLine, true);
    if (!data)
        return uego::kExitUnreadableLog;

    LogPlotView view = wholeRunView(data);
    view.fuel = commandLine.fuel;
    const QString title = pictureTitle(view);
    const QSize size(commandLine.exportWidth, commandLine.exportHeight);
    QImage picture(size, QImage::Format_RGB32);
    {
        QPainter painter(&picture);
        LogPlotPainter(view, title).paint(painter, size);
    }
    const QString cause = writePicture(picture, fromCore(commandLine.exportFile), format);
    if (!cause.isEmpty()) {
        std::fprintf(stderr, "uego-monitor: cannot write %s: %s\n", commandLine.exportFile.c_str(),
                     toCore(cause).c_str());
        return uego::kExitUnreadableLog;
    }
    return 0;
}

int reviewLogInWindow(const uego::CommandLine &commandLine)
{
    // The program ends when the review window goes: closed by the user (status 0), or, for a
    // file that is no log, with the message box that said why (status 1).
    QApplication::setQuitOnLastWindowClosed(false);
    LogReviewWindow *window = LogReviewWindow::open(fromCore(commandLine.reviewFile), nullptr);
    window->setFuel(commandLine.fuel);
    int status = 0;
    QObject::connect(window, &LogReviewWindow::loadFinished, window, [window, &status] {
        if (!window->readable())
            status = uego::kExitUnreadableLog;
        // The terminal says it too.
        const QString problem = window->problemText();
        if (!problem.isEmpty())
            std::fprintf(stderr, "uego-monitor: %s\n", toCore(problem).c_str());
    });
    QObject::connect(window, &QObject::destroyed, qApp,
                     [&status] { QCoreApplication::exit(status); });
    return QApplication::exec();
}
