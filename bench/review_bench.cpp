// Times the log review on one file, or on two compared (both read at once, side by side),
// in-process: from main() to the first full paint of the plot with the whole run (of both),
// then redraws after zooms, and the peak memory. Prints one "name: value" a line;
// bench/review_bench.py runs it and measures the process from outside.
//
//     review-bench FILE [REDRAWS] [--compare FILE2]
#include "review/LogPlot.h"
#include "review/LogReviewWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <vector>

namespace {

QElapsedTimer benchClock;

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Milliseconds since the command was given, when the caller says when that was
// (UEGO_BENCH_LAUNCH_NS, its CLOCK_MONOTONIC in nanoseconds); otherwise -1.
double sinceLaunchMs()
{
    const char *launch = std::getenv("UEGO_BENCH_LAUNCH_NS");
    if (launch == nullptr)
        return -1.0;
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::steady_clock::now().time_since_epoch())
                         .count();
    return (static_cast<double>(now) - std::strtod(launch, nullptr)) / 1e6;
}

// Notes the end of the first paint of the plot once the run is shown.
class FirstPaint : public QObject
{
public:
    FirstPaint(LogPlot *plot, bool compared) : m_plot(plot), m_compared(compared) {}
    double ms = -1.0;
    double sinceCommandMs = -1.0;
    double cpu = 0.0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_plot && event->type() == QEvent::Paint && ms < 0 && m_plot->view().data &&
            (!m_compared || m_plot->view().compared)) {
            m_plot->removeEventFilter(this);
            QCoreApplication::sendEvent(m_plot, event); // paint now, then stop the clock
            ms = benchClock.nsecsElapsed() / 1e6;
            sinceCommandMs = sinceLaunchMs();
            cpu = cpuMs();
            return true;
        }
        return false;
    }

private:
    LogPlot *m_plot;
    bool m_compared;
};

double peakResidentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0.0;
}

} // namespace

int main(int argc, char **argv)
{
    benchClock.start();
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [REDRAWS] [--compare FILE2]\n", argv[0]);
        return 2;
    }
    int redraws = 50;
    QString compared;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--compare") == 0 && i + 1 < argc)
            compared = QString::fromLocal8Bit(argv[++i]);
        else
            redraws = std::max(1, std::atoi(argv[i]));
    }
    QApplication app(argc, argv);
    LogReviewWindow *window = LogReviewWindow::open(QString::fromLocal8Bit(argv[1]), nullptr);
    if (!compared.isEmpty())
        window->compareWith(compared);
    window->resize(1280, 720); // a window on a laptop's screen, whatever the platform's screen
    LogPlot *plot = window->plot();
    FirstPaint firstPaint(plot, !compared.isEmpty());
    plot->installEventFilter(&firstPaint);
    double loadedMs = -1.0;
    QObject::connect(window, &LogReviewWindow::loadFinished,
                     [&] { loadedMs = benchClock.nsecsElapsed() / 1e6; });

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (firstPaint.ms < 0)
            return;
        poll.stop();
        std::printf("records: %zu\n", plot->view().data->contents.recordCount);
        if (plot->view().compared)
            std::printf("compared records: %zu\n", plot->view().compared->contents.recordCount);
        std::printf("read and parsed: %.1f ms\n", loadedMs);
        std::printf("first full paint: %.1f ms\n", firstPaint.ms);
        std::printf("first full paint since the command: %.1f ms\n", firstPaint.sinceCommandMs);
        std::printf("CPU time to the first full paint: %.1f ms\n", firstPaint.cpu);
        std::fflush(stdout);

        // Redraws after a zoom: in by two notches about the middle, then back out.
        std::vector<double> times;
        std::vector<double> cpuTimes;
        QElapsedTimer redraw;
        for (int i = 0; i < redraws; ++i) {
            plot->zoomAt(plot->width() / 2, i % 2 == 0 ? 2.0 : -2.0);
            redraw.start();
            const double cpuBefore = cpuMs();
            plot->repaint();
            times.push_back(redraw.nsecsElapsed() / 1e6);
            cpuTimes.push_back(cpuMs() - cpuBefore);
        }
        // The whole run again: every record in view.
        plot->showWholeRun();
        redraw.start();
        plot->repaint();
        const double wholeMs = redraw.nsecsElapsed() / 1e6;
        std::sort(times.begin(), times.end());
        double cpuTotal = 0.0;
        for (double t : cpuTimes)
            cpuTotal += t;
        std::printf("redraw after zoom, CPU mean: %.2f ms\n", cpuTotal / redraws);
        std::printf("redraw after zoom, median: %.2f ms\n", times[times.size() / 2]);
        std::printf("redraw after zoom, worst: %.2f ms\n", times.back());
        std::printf("redraw of the whole run: %.2f ms\n", wholeMs);
        std::printf("plot size: %dx%d\n", plot->width(), plot->height());
        std::printf("peak memory: %.1f MiB\n", peakResidentMiB());
        std::fflush(stdout);
        QApplication::quit();
    });
    poll.start(1);
    return QApplication::exec();
}
