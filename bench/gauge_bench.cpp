// The gauge view's cost while a controller streams: a new state at every sample of the fast
// rate (20 a second; a steady reading, or one wandering through the lean and off the scale
// with the alarm on for spells), for some seconds of real time at the sizes of common screens,
// as the share of one core the process used; beside it the wandering reading with the whole
// view repainted at every sample. First the resident memory over ten minutes' worth of
// samples, run as fast as they go.
//
//     gauge-bench [seconds [WIDTHxHEIGHT]]  offscreen unless QT_QPA_PLATFORM says otherwise
//     QT_QPA_PLATFORM=xcb gauge-bench    on an X display (Xvfb), with the window system's part
#include "GaugeState.h"
#include "Readings.h"
#include "gauge/GaugeView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

using uego::LiveReading;
using uego::test::received;

constexpr std::int64_t kFastSampleMs = 50;

// A steady 14.7 (the emulator's steady stream), or a mixture that wanders like a car's, through
// the lean (the alarm on, the reading flashing) and off the scale now and then: a new number at
// nearly every sample.
int mixtureAt(std::int64_t sample, bool wandering)
{
    if (!wandering)
        return 147;
    const double t = static_cast<double>(sample) * kFastSampleMs / 1000.0;
    return static_cast<int>(147 + 30 * std::sin(t / 3.0) + 8 * std::sin(t * 2.1));
}

double cpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// Resident memory in KiB, where the system tells it (Linux).
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return -1;
}

struct Stream
{
    uego::TrendStrip strip;
    uego::LeanAlarm alarm;
    std::int64_t sample = 0;
    bool wandering = true;

    explicit Stream(bool wanders) : wandering(wanders)
    {
        uego::AlarmSettings settings;
        settings.enabled = true;
        alarm.setSettings(settings);
        for (; sample < 60000 / kFastSampleMs; ++sample)
            strip.add(received(mixtureAt(sample, wandering)), sample * kFastSampleMs);
    }

    uego::GaugeState next()
    {
        const std::int64_t now = sample * kFastSampleMs;
        const LiveReading live = received(mixtureAt(sample++, wandering));
        alarm.update(live, now);
        strip.add(live, now);
        return uego::gaugeState(live, {}, uego::RegionalSettings{}, alarm, "Com1 Port Open", strip,
                                now);
    }
};

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

void measure(int width, int height, bool wandering, bool whole, double seconds)
{
    GaugeView view;
    view.resize(width, height);
    view.show();
    Stream stream(wandering);
    view.setState(stream.next());
    settle();

    QTimer sampleTick;
    sampleTick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&sampleTick, &QTimer::timeout, &view, [&] {
        view.setState(stream.next());
        if (whole)
            view.update();
    });
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);

    const std::int64_t first = stream.sample;
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    sampleTick.start(static_cast<int>(kFastSampleMs));
    loop.exec();
    const double cpu = cpuSeconds() - cpu0;
    const double elapsed = static_cast<double>(wall.elapsed()) / 1000.0;
    const auto samples = static_cast<double>(stream.sample - first);
    std::printf("%5d x %-5d %-9s %-14s %6.2f %% of a core  (%5.3f ms a sample, %4.1f/s)\n", width,
                height, wandering ? "wandering" : "steady",
                whole ? "whole repaint" : "changed parts", 100.0 * cpu / elapsed,
                1000.0 * cpu / samples, samples / elapsed);
}

// Ten minutes' worth of samples as fast as they go, the view painted four times a simulated
// second as it paints while streaming; the resident memory after each stretch.
void memoryOverTenMinutes()
{
    GaugeView view;
    view.resize(1280, 800);
    view.show();
    Stream stream(true);
    settle();
    constexpr int kPerMinute = 60 * 1000 / kFastSampleMs;
    std::printf("resident memory at 20 samples/s (1280 x 800), KiB:");
    for (int minute = 1; minute <= 10; ++minute) {
        for (int i = 0; i < kPerMinute; ++i) {
            view.setState(stream.next());
            if (i % 5 == 0)
                view.repaint();
        }
        QApplication::processEvents();
        if (minute == 1 || minute == 2 || minute == 5 || minute == 10)
            std::printf("  %d min %ld", minute, residentKiB());
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double seconds = argc > 1 ? std::stod(argv[1]) : 10.0;
    std::vector<QSize> sizes{{640, 480}, {1280, 800}, {1920, 1080}, {3840, 2160}};
    if (argc > 2) {
        // One size only, without the memory run.
        const QStringList wh = QString::fromLocal8Bit(argv[2]).split(QLatin1Char('x'));
        sizes = {QSize(wh.value(0).toInt(), wh.value(1).toInt())};
    }

    std::printf("gauge view, platform %s\n", qPrintable(QGuiApplication::platformName()));
    if (argc <= 2)
        memoryOverTenMinutes();
    std::printf("%g s at 20 samples a second a case:\n", seconds);
    for (const QSize &size : sizes) {
        measure(size.width(), size.height(), false, false, seconds);
        measure(size.width(), size.height(), true, false, seconds);
        measure(size.width(), size.height(), true, true, seconds);
    }
    return 0;
}
