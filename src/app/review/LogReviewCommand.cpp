#include "LogReviewCommand.h"

#include "CoreText.h"
#include "LogPlot.h"
#include "LogReviewWindow.h"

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
        uego::summarizeLog(data->contents, data->timeline, uego::Fuel::Petrol, 5.0);
    std::fputs(uego::summaryText(summary).c_str(), stdout);
    return 0;
}

int exportLogPicture(int &argc, char **argv, const uego::CommandLine &commandLine)
{
    // No display needed: offscreen, unless the user chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const auto data = readForCommand(commandLine, true);
    if (!data)
        return uego::kExitUnreadableLog;

    const LogPlotView view = wholeRunView(data);
    const QSize size(commandLine.exportWidth, commandLine.exportHeight);
    QImage picture(size, QImage::Format_RGB32);
    {
        QPainter painter(&picture);
        LogPlotPainter(view).paint(painter, size);
    }
    if (!picture.save(fromCore(commandLine.exportFile), "PNG")) {
        std::fprintf(stderr, "uego-monitor: cannot write %s\n", commandLine.exportFile.c_str());
        return uego::kExitUnreadableLog;
    }
    return 0;
}

int reviewLogInWindow(const uego::CommandLine &commandLine)
{
    LogReviewWindow *window = LogReviewWindow::open(fromCore(commandLine.reviewFile), false);
    // The window shows why a file cannot be read; the terminal and the exit status say it too.
    bool readable = true;
    QObject::connect(window, &LogReviewWindow::loadFinished, window, [window, &readable] {
        readable = window->readable();
        const QString problem = window->problemText();
        if (!problem.isEmpty())
            std::fprintf(stderr, "uego-monitor: %s\n", toCore(problem).c_str());
    });
    const int status = QApplication::exec();
    return status == 0 && !readable ? uego::kExitUnreadableLog : status;
}
