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
#include <future>
#include <string>

namespace {

// The log and the one compared with it (if any), read side by side on two threads; each one
// that has lines that cannot be read says so. Nothing when either cannot be read at all.
struct CommandRuns
{
    std::shared_ptr<const uego::LogReviewData> first;
    std::shared_ptr<const uego::LogReviewData> compared;
    bool readable = false;
};

CommandRuns readForCommand(const uego::CommandLine &commandLine, bool forPlot)
{
    const std::vector<uego::DesignatorHint> hints = regionalDesignatorHints();
    // One log alone is read on both cores; two, each on one.
    const LogLoading loading{forPlot, commandLine.compareFile.empty(), false};
    std::future<std::shared_ptr<const uego::LogReviewData>> second;
    if (!commandLine.compareFile.empty())
        second = std::async(std::launch::async, [&commandLine, &hints, loading] {
            return loadLogReview(fromCore(commandLine.compareFile), hints, loading);
        });
    CommandRuns runs;
    runs.first = loadLogReview(fromCore(commandLine.reviewFile), hints, loading);
    if (second.valid())
        runs.compared = second.get();
    runs.readable = true;
    for (const auto &data : {runs.first, runs.compared}) {
        if (!data)
            continue;
        if (!data->problem.empty())
            std::fprintf(stderr, "uego-monitor: %s\n", data->problem.c_str());
        runs.readable = runs.readable && data->readable;
    }
    return runs;
}

} // namespace

int printLogSummary(const uego::CommandLine &commandLine)
{
    const CommandRuns runs = readForCommand(commandLine, false);
    if (!runs.readable)
        return uego::kExitUnreadableLog;
    // Compared, each summary under its file's name, a blank line between them.
    std::string text;
    for (const auto &data : {runs.first, runs.compared}) {
        if (!data)
            continue;
        if (runs.compared)
            text += (text.empty() ? "== " : "\n== ") + data->fileName + " ==\n";
        text += uego::summaryText(uego::summarizeReview(*data, commandLine.fuel, 5.0));
    }
    std::fputs(text.c_str(), stdout);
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
    const CommandRuns runs = readForCommand(commandLine, true);
    if (!runs.readable)
        return uego::kExitUnreadableLog;

    // A second run is aligned at the starts.
    double offset = 0.0;
    if (runs.compared)
        offset = uego::alignmentOffset(runs.first->whole, {}, runs.compared->whole, {}, {})
                     .value_or(0.0);
    LogPlotView view = wholeRunView(runs.first, runs.compared, offset);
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
    // Both logs read side by side.
    if (!commandLine.compareFile.empty())
        window->compareWith(fromCore(commandLine.compareFile));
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
