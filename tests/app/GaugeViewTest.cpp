// The gauge as it draws: the digits' size at every window size, the words that replace them,
// the strip's scale, its off-scale marks and gaps, the alarm's colours (and a muted alarm's),
// a low supply, and the day and night palettes. Sizes and places are measured on the drawn
// pixels; the texts drawn are read off a paint device that records them.
#include "gauge/GaugeView.h"

#include "Readings.h"
#include "view/NightView.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPaintEngineState>
#include <QPainterPath>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextItem>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// GaugeView's test seam: the fits of the digits' size measured so far (each new widget size or
// text shape).
struct GaugeViewTestSeam
{
    static int fitsMeasured(const GaugeView &view) { return view.m_fit.m_measured; }
};

namespace {

using uego::GaugeState;
using uego::LeanAlarm;
using uego::LiveReading;
using uego::RegionalSettings;
using uego::TrendStrip;
using uego::Units;
using namespace uego::test;

LiveReading linkLost(int mixture)
{
    LiveReading live = received(mixture);
    live.linkAlive = false;
    return live;
}

// The gauge's state for a reading, as the monitor works it out, with the strip given.
GaugeState stateOf(const LiveReading &live, Units units, const TrendStrip &strip = {},
                   std::int64_t nowMs = 0, const LeanAlarm &alarm = {})
{
    return uego::gaugeState(live, units, RegionalSettings{}, alarm, "Com1 Port Open", strip, nowMs);
}

// Where the gauge lays out its parts at its present size.
GaugeLayout layoutOf(const GaugeView &view)
{
    return GaugeLayout::forSize(view.size());
}

QImage drawn(GaugeView &view)
{
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The smallest rectangle holding every pixel that `match` accepts inside `area` (the whole
// image when empty); empty when there is none.
QRect inkBox(const QImage &image, const std::function<bool(QRgb)> &match, QRect area = {})
{
    if (area.isEmpty())
        area = image.rect();
    area &= image.rect();
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!match(line[x]))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Runs of columns with ink, inside `box`: one per glyph that stands apart from its neighbours.
int inkRuns(const QImage &image, const std::function<bool(QRgb)> &match, const QRect &box)
{
    int runs = 0;
    bool inRun = false;
    for (int x = box.left(); x <= box.right(); ++x) {
        bool ink = false;
        for (int y = box.top(); y <= box.bottom() && !ink; ++y)
            ink = match(image.pixel(x, y));
        if (ink && !inRun)
            ++runs;
        inRun = ink;
    }
    return runs;
}

// The day scheme's lean red (200, 0, 0) and rich blue (0, 70, 200), and the text's black,
// with their antialiased edges left out.
bool leanRed(QRgb c)
{
    return qRed(c) > 150 && qGreen(c) < 60 && qBlue(c) < 60;
}
bool richBlue(QRgb c)
{
    return qBlue(c) > 150 && qRed(c) < 60 && qGreen(c) < 110;
}
bool dark(QRgb c)
{
    return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60;
}
bool coloured(QRgb c)
{
    return leanRed(c) || richBlue(c);
}
// The night palette's red (255, 80, 80), without its edges.
bool nightRed(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 110 && qBlue(c) < 110;
}

// Relative luminance (0 black .. 1 white) and the contrast ratio of two colours, as the WCAG
// defines them.
double luminance(const QColor &c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
}

// The colour in `area` farthest in contrast from the image's top-left pixel (the background):
// the digits' own colour when the area holds the reading.
QColor farthestColour(const QImage &image, const QRect &area)
{
    const QColor background = image.pixelColor(0, 0);
    QColor farthest = background;
    for (int y = area.top(); y <= area.bottom(); y += 2) {
        for (int x = area.left(); x <= area.right(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            if (contrast(c, background) > contrast(farthest, background))
                farthest = c;
        }
    }
    return farthest;
}

// A paint device that keeps the texts drawn on it, with their pixel size and place.
class TextRecorder : public QPaintDevice
{
public:
    struct Text
    {
        QString text;
        int pixelSize;
        QPointF at;
    };

    explicit TextRecorder(QSize size) : m_size(size) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    const std::vector<Text> &texts() const { return m_engine.texts; }

    // The texts that begin inside `area` (give or take a pixel), top to bottom.
    QStringList textsIn(const QRectF &area) const
    {
        std::vector<Text> inside;
        for (const Text &t : texts()) {
            if (area.adjusted(-1, -1, 1, 1).contains(t.at))
                inside.push_back(t);
        }
        std::sort(inside.begin(), inside.end(),
                  [](const Text &a, const Text &b) { return a.at.y() < b.at.y(); });
        QStringList list;
        for (const Text &t : inside)
            list << t.text;
        return list;
    }

    const Text &largest() const
    {
        return *std::max_element(texts().begin(), texts().end(), [](const Text &a, const Text &b) {
            return a.pixelSize < b.pixelSize;
        });
    }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 1 << 24;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &changed) override
        {
            if (changed.state() & QPaintEngine::DirtyTransform)
                m_transform = changed.transform();
        }
        // Only the texts are kept.
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            texts.push_back({item.text(), item.font().pixelSize(), m_transform.map(p)});
        }
        Type type() const override { return QPaintEngine::User; }

        std::vector<Text> texts;

    private:
        QTransform m_transform;
    };

    QSize m_size;
    mutable Engine m_engine;
};

std::unique_ptr<TextRecorder> recorded(GaugeView &view)
{
    auto recorder = std::make_unique<TextRecorder>(view.size());
    view.render(recorder.get());
    return recorder;
}

// The digits are at least 40 % of the gauge's height at every size, whole and inside it.
TEST(GaugeView, DigitsFillTheHeightAndStayInside)
{
    struct Case
    {
        int width;
        int height;
        Units units;
        const char *text;
    };
    const Case cases[] = {
        {320, 240, kPetrol, "16.2"},   {320, 240, kLambda, "1.10"},   {640, 480, kPetrol, "16.2"},
        {1280, 800, kPetrol, "16.2"},  {1280, 800, kLambda, "1.10"},  {1366, 768, kLambda, "1.10"},
        {1920, 1080, kPetrol, "16.2"}, {2560, 1600, kLambda, "1.10"}, {3840, 2160, kPetrol, "16.2"},
        {3840, 2160, kLambda, "1.10"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 x %2, %3").arg(c.width).arg(c.height).arg(c.text).toStdString());
        GaugeView view;
        view.resize(c.width, c.height);
        const GaugeState state = stateOf(received(162), c.units); // lean: drawn in red
        ASSERT_EQ(state.readingText, c.text);
        view.setState(state);

        const QImage image = drawn(view);
        const QRect digits = inkBox(image, leanRed);
        ASSERT_FALSE(digits.isEmpty());
        EXPECT_GE(digits.height(), 0.40 * c.height);
        EXPECT_GT(digits.left(), 0);
        EXPECT_GT(digits.top(), 0);
        EXPECT_LT(digits.right(), c.width - 1);
        EXPECT_LT(digits.bottom(), c.height - 1);
        EXPECT_EQ(inkRuns(image, leanRed, digits), 4) << "every glyph whole";
        EXPECT_LT(digits.bottom(), layoutOf(view).caption.top()) << "clear of the units";
    }
}

// The number at a smaller size shrinks but still fills its share; the fit is measured once
// per size and shape, not for every new reading.
TEST(GaugeView, AResizeRefitsTheDigits)
{
    GaugeView view;
    view.resize(1280, 800);
    view.setState(stateOf(received(162), kPetrol));
    const QRect large = inkBox(drawn(view), leanRed);
    for (const int mixture : {163, 171, 158})
        view.setState(stateOf(received(mixture), kPetrol));
    drawn(view);
    EXPECT_EQ(GaugeViewTestSeam::fitsMeasured(view), 1);

    view.resize(640, 400);
    const QRect small = inkBox(drawn(view), leanRed);
    EXPECT_EQ(GaugeViewTestSeam::fitsMeasured(view), 2);
    EXPECT_NEAR(small.height(), large.height() / 2.0, large.height() * 0.03);
    EXPECT_GE(small.height(), 0.40 * 400);
}

// Without a reading, or at a fuel cut, the gauge says so in words, and shows nothing of the
// last number: not its digits, not its colour.
TEST(GaugeView, WordsReplaceTheNumber)
{
    struct Case
    {
        const char *name;
        LiveReading live;
        std::optional<LiveReading> otherLast; // the same state after another reading
        const char *word;
        const char *side; // the small text at the right of the units
    };
    const Case cases[] = {
        {"link lost", linkLost(162), linkLost(120), "NO SIGNAL", "Com1 Port Open"},
        {"port closed",
         [] {
             LiveReading live = received(162);
             live.portOpen = false;
             return live;
         }(),
         LiveReading{}, "NO SIGNAL", "Com1 Port Open"},
        {"warming up", received(254), std::nullopt, "WARMING UP", "12.5 V"},
        {"fuel cut: the top of the range", received(200), received(255), "FUEL CUT", "12.5 V"},
    };
    const QRegularExpression number(QStringLiteral("^\\d+[.,]\\d+$"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GaugeView view;
        view.resize(1280, 800);
        view.setState(stateOf(c.live, kPetrol));

        const auto recorder = recorded(view);
        EXPECT_EQ(recorder->largest().text, c.word);
        EXPECT_TRUE(layoutOf(view).reading.contains(recorder->largest().at));
        for (const TextRecorder::Text &t : recorder->texts())
            EXPECT_FALSE(number.match(t.text).hasMatch()) << t.text.toStdString();
        EXPECT_TRUE(recorder->textsIn(layoutOf(view).side).contains(c.side));

        // The first drawing of a large glyph may be antialiased a shade apart from later ones.
        drawn(view);
        const QImage image = drawn(view);
        EXPECT_TRUE(inkBox(image, coloured).isEmpty()) << "no band colour";
        const QRect word = inkBox(image, dark, layoutOf(view).reading.toAlignedRect());
        ASSERT_FALSE(word.isEmpty());
        EXPECT_GT(word.left(), 0);
        EXPECT_LT(word.right(), 1279);

        if (c.otherLast) {
            view.setState(stateOf(*c.otherLast, kPetrol));
            EXPECT_EQ(drawn(view), image) << "nothing of the last reading shows";
        }
    }
}

// The port's state, however long, stays in its place beside the units.
TEST(GaugeView, ALongPortStateIsShortenedToItsPlace)
{
    GaugeView view;
    view.resize(320, 240);
    view.setState(uego::gaugeState(
        linkLost(147), kMethanol, RegionalSettings{}, LeanAlarm{},
        "Error: could not open Com1 \u2014 permission denied: add your user to the dialout "
        "group and log in again",
        TrendStrip{}, 0));
    const auto recorder = recorded(view);
    const QStringList side = recorder->textsIn(layoutOf(view).side);
    ASSERT_EQ(side.size(), 1);
    EXPECT_TRUE(side.front().startsWith(QStringLiteral("Error: could")));
    EXPECT_TRUE(side.front().endsWith(QChar(0x2026)));
    EXPECT_TRUE(recorder->textsIn(layoutOf(view).caption).contains(QStringLiteral("AFR methanol")));
}

TEST(GaugeView, TheStripsScaleIsLabelledInEveryUnit)
{
    struct Case
    {
        const char *name;
        Units units;
        QStringList labels; // top to bottom
    };
    const Case cases[] = {
        {"petrol", kPetrol, {"18", "16", "14", "12", "10"}},
        {"methanol", kMethanol, {"8", "7", "6", "5", "4"}},
        {"propane", kPropane, {"19", "17", "15", "13", "11"}},
        {"lambda", kLambda, {"1.2", "1.1", "1.0", "0.9", "0.8", "0.7"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GaugeView view;
        view.resize(1280, 800);
        view.setState(stateOf(received(147), c.units));
        const auto recorder = recorded(view);
        const QRectF labels = layoutOf(view).labels;
        EXPECT_EQ(recorder->textsIn(labels), c.labels);

        // Each label stands by its tick: the top one at the strip's top, the bottom one at its
        // bottom, the rest evenly between.
        const QRectF trend = layoutOf(view).trend;
        std::vector<qreal> rows;
        for (const TextRecorder::Text &t : recorder->texts()) {
            if (labels.contains(t.at))
                rows.push_back(t.at.y());
        }
        std::sort(rows.begin(), rows.end());
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.labels.size()));
        const qreal spacing = (rows.back() - rows.front()) / (rows.size() - 1);
        EXPECT_NEAR(rows.back() - rows.front(), trend.height(), 2.0);
        for (std::size_t i = 1; i < rows.size(); ++i)
            EXPECT_NEAR(rows[i] - rows[i - 1], spacing, 1.0);
    }
}

// A reading beyond the scale is drawn on the edge it lies beyond, with a mark in that side's
// colour; the line runs along the edge there.
TEST(GaugeView, OffScaleReadingsAreMarkedOnTheEdge)
{
    struct Case
    {
        const char *name;
        Units units;
        int mixture;
        bool above;
    };
    const Case cases[] = {
        {"petrol 20.0, above 18", kPetrol, 200, true},
        {"lambda 1.36, above 1.2", kLambda, 200, true},
        {"propane 10.5, below 11", kPropane, 100, false},
        {"lambda 0.68, below 0.7", kLambda, 100, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // 40 s on the scale, then 20 s off it.
        TrendStrip strip;
        std::int64_t t = 0;
        for (; t < 40000; t += 100)
            strip.add(received(140), t);
        for (; t <= 60000; t += 100)
            strip.add(received(c.mixture), t);
        GaugeView view;
        view.resize(1280, 800);
        view.setState(stateOf(received(c.mixture), c.units, strip, 60000));

        const QImage image = drawn(view);
        const QRect trend = layoutOf(view).trend.toAlignedRect();
        const auto markColour = c.above ? leanRed : richBlue;
        const QRect marks = inkBox(image, markColour, trend.adjusted(-6, -6, 6, 6));
        ASSERT_FALSE(marks.isEmpty());
        // At the edge: the marks reach it and stay within a sixth of the strip from it.
        if (c.above) {
            EXPECT_NEAR(marks.top(), trend.top(), 3);
            EXPECT_LT(marks.bottom(), trend.top() + trend.height() / 6);
        } else {
            EXPECT_NEAR(marks.bottom(), trend.bottom(), 3);
            EXPECT_GT(marks.top(), trend.bottom() - trend.height() / 6);
        }
        // Over the last third of the strip only: where the samples were off the scale.
        EXPECT_GE(marks.left(), trend.left() + trend.width() * 2 / 3 - 10);
        EXPECT_GE(marks.right(), trend.right() - 10);
        EXPECT_TRUE(inkBox(image, c.above ? richBlue : leanRed, trend).isEmpty());

        // The line lies along that edge over the same stretch.
        const int edge = c.above ? trend.top() : trend.bottom();
        const QRect along(QPoint(trend.left() + trend.width() * 3 / 4, edge - 3),
                          QPoint(trend.right() - 10, edge + 3));
        EXPECT_GT(inkBox(image, dark, along).width(), along.width() * 9 / 10);
    }
}

// Where nothing was received the line stops, and it goes on where readings come back.
TEST(GaugeView, GapsBreakTheLine)
{
    TrendStrip strip;
    for (std::int64_t t = 0; t <= 60000; t += 100) {
        const bool silent = t > 20000 && t < 40000;
        strip.add(silent ? linkLost(147) : received(147), t);
    }
    GaugeView view;
    view.resize(1280, 800);
    view.setState(stateOf(received(147), kPetrol, strip, 60000));

    const QImage image = drawn(view);
    const QRect trend = layoutOf(view).trend.toAlignedRect().adjusted(2, 2, -2, -2);
    const int third = trend.width() / 3;
    const QRect before(trend.left(), trend.top(), third - 10, trend.height());
    const QRect gap(trend.left() + third + 10, trend.top(), third - 20, trend.height());
    const QRect after(trend.left() + 2 * third + 10, trend.top(), third - 10, trend.height());
    EXPECT_FALSE(inkBox(image, dark, before).isEmpty());
    EXPECT_TRUE(inkBox(image, dark, gap).isEmpty());
    EXPECT_FALSE(inkBox(image, dark, after).isEmpty());
}

// While the alarm is on the digits are red, and in the flash's lit phase the reading's area
// is red with the digits cut out of it.
TEST(GaugeView, TheAlarmTurnsTheReadingRedAndFlashes)
{
    LeanAlarm alarm = alarmRingingFrom600(); // on at 600, lit until 1100

    GaugeView view;
    view.resize(1280, 800);
    const QRect area = layoutOf(view).reading.toAlignedRect();

    view.setState(stateOf(received(170), kPetrol, {}, 1200, alarm));
    QImage image = drawn(view);
    EXPECT_FALSE(leanRed(image.pixel(area.topLeft() + QPoint(2, 2))));
    EXPECT_GE(inkBox(image, leanRed, area).height(), 0.40 * 800);

    view.setState(stateOf(received(170), kPetrol, {}, 1700, alarm));
    image = drawn(view);
    EXPECT_TRUE(leanRed(image.pixel(area.topLeft() + QPoint(2, 2))));
    EXPECT_TRUE(leanRed(image.pixel(area.bottomRight() - QPoint(2, 2))));
    // The digits in the background's colour, as tall as ever.
    const QColor background = image.pixelColor(0, 0);
    const QRect cutOut = inkBox(
        image, [&](QRgb c) { return QColor(c) == background; }, area.adjusted(2, 2, -2, -2));
    EXPECT_GE(cutOut.height(), 0.40 * 800);
}

// The gauge on screen repaints only what changed between states: after any run of states it
// shows what a whole paint of the last one shows.
TEST(GaugeView, RepaintingOnlyWhatChangedLeavesNothingStale)
{
    GaugeView view;
    view.resize(800, 600);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    TrendStrip strip;
    std::int64_t t = 0;
    auto step = [&](const LiveReading &live, Units units = kPetrol) {
        t += 50;
        strip.add(live, t);
        view.setState(stateOf(live, units, strip, t));
        QCoreApplication::processEvents();
    };
    for (const int mixture : {147, 148, 158, 162, 110, 110, 200})
        step(received(mixture));
    step(linkLost(200));
    step(received(254));
    for (const int mixture : {130, 131, 141})
        step(received(mixture), kLambda);
    step(received(141), kMethanol);
    // Last, a change of one digit alone, and a strip that moved a moment after its last paint.
    step(received(147));
    step(received(148));
    QTest::qWait(static_cast<int>(GaugeView::kRepaintMs) + 100);

    const QImage onScreen =
        view.screen()->grabWindow(view.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(onScreen, drawn(view));
}

// Both palettes are high in contrast: the reading against the background at least 7 : 1. At
// night (the night view's palette) the background is black and the digits a grey well short
// of white, for a dark car.
TEST(GaugeView, DayAndNightPalettes)
{
    for (const bool night : {false, true}) {
        SCOPED_TRACE(night ? "night" : "day");
        GaugeView view;
        if (night)
            view.setPalette(nightPalette());
        view.resize(1280, 800);
        view.setState(stateOf(received(147), kPetrol));
        const QImage image = drawn(view);

        const QColor background = image.pixelColor(0, 0);
        if (night) {
            EXPECT_EQ(background, QColor(Qt::black));
        }
        const QColor digits = farthestColour(image, layoutOf(view).reading.toAlignedRect());
        EXPECT_GE(contrast(digits, background), 7.0);
        if (night) {
            EXPECT_GT(luminance(digits), luminance(background));
            EXPECT_LE(std::max({digits.red(), digits.green(), digits.blue()}), 200);
        }
    }
}

// Below the LOW VOLTS lamp's threshold the voltage shows in the warning colour after
// "LOW VOLTS", in both palettes, large enough to read from the passenger seat; with a good
// supply it is the plain voltage.
TEST(GaugeView, ALowSupplyShowsLowVoltsInTheWarningColour)
{
    struct Case
    {
        const char *name;
        bool night;
        double volts;
        bool low; // the lamp lit
        const char *side;
    };
    const Case cases[] = {
        {"day, 11.3 V", false, 11.294, true, "LOW VOLTS  11.3 V"},
        {"night, 11.3 V", true, 11.294, true, "LOW VOLTS  11.3 V"},
        {"day, 13.8 V", false, 13.8, false, "13.8 V"},
        {"night, 13.8 V", true, 13.8, false, "13.8 V"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GaugeView view;
        if (c.night)
            view.setPalette(nightPalette());
        view.resize(1280, 800);
        LiveReading live = received(147);
        live.reading.supplyVolts = c.volts;
        live.lowSupply = c.low;
        view.setState(stateOf(live, kPetrol));

        const auto recorder = recorded(view);
        const QRectF side = layoutOf(view).side;
        EXPECT_EQ(recorder->textsIn(side), QStringList{c.side});
        for (const TextRecorder::Text &t : recorder->texts()) {
            if (side.adjusted(-1, -1, 1, 1).contains(t.at)) {
                EXPECT_GE(t.pixelSize, 0.05 * 800);
            }
        }
        drawn(view);
        const QImage image = drawn(view);
        const auto warning = c.night ? nightRed : leanRed;
        const QRect warned = inkBox(image, warning, side.toAlignedRect());
        if (c.low) {
            ASSERT_FALSE(warned.isEmpty());
            EXPECT_GE(warned.width(), side.width() / 4);
        } else {
            EXPECT_TRUE(warned.isEmpty());
        }
        EXPECT_TRUE(inkBox(image, warning, layoutOf(view).reading.toAlignedRect()).isEmpty())
            << "the reading keeps its own colour";
    }
}

// A muted alarm: the digits stay red, "MUTED" stands beside the reading, and the area never
// flashes; unmuted, the flash comes back.
TEST(GaugeView, AMutedAlarmSaysSoAndDoesNotFlash)
{
    LeanAlarm alarm = alarmRingingFrom600(); // on at 600, lit 600-1100, 1600-2100, ...
    alarm.mute();

    GaugeView view;
    view.resize(1280, 800);
    const QRect area = layoutOf(view).reading.toAlignedRect();
    for (const std::int64_t t : {1200, 1700, 2000}) {
        SCOPED_TRACE(t);
        view.setState(stateOf(received(170), kPetrol, {}, t, alarm));
        const QImage image = drawn(view);
        EXPECT_FALSE(leanRed(image.pixel(area.topLeft() + QPoint(2, 2)))) << "no flash";
        EXPECT_GE(inkBox(image, leanRed, area).height(), 0.40 * 800) << "red digits";
        const auto recorder = recorded(view);
        EXPECT_TRUE(recorder->textsIn(layoutOf(view).side).contains(QStringLiteral("MUTED")));
        EXPECT_FALSE(inkBox(image, leanRed, layoutOf(view).side.toAlignedRect()).isEmpty());
    }

    alarm.unmute();
    view.setState(stateOf(received(170), kPetrol, {}, 1700, alarm));
    const QImage image = drawn(view);
    EXPECT_TRUE(leanRed(image.pixel(area.topLeft() + QPoint(2, 2)))) << "flashing again";
    EXPECT_FALSE(recorded(view)->textsIn(layoutOf(view).side).contains(QStringLiteral("MUTED")));
}

} // namespace
