#pragma once
// The plot of a reviewed log: one panel per quantity, stacked over a shared time axis, each line
// drawn as a low-to-high stroke per pixel column. Zoom with the wheel (time) or a rectangle
// dragged with the right button or Shift (time and value), pan by dragging, Home or Escape for
// the whole run; the cursor's time and value are reported as the mouse moves.

#include "LogReview.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QRubberBand;

// What a picture of the plot shows: the data (and a second run compared with it, moved along
// the time axis by an offset), the time span, one panel per quantity either run holds with its
// value span, and the stoichiometric reference.
struct LogPlotView
{
    std::shared_ptr<const uego::LogReviewData> data;
    std::shared_ptr<const uego::LogReviewData> compared; // none: one run alone
    double comparedOffset = 0.0;                         // seconds added to the second run's times
    uego::TimeSpan span;
    std::vector<uego::DisplayMode> panels;             // the air/fuel ratio first
    std::vector<std::pair<double, double>> valueSpans; // per panel
    uego::FuelChoice fuel;
    double marginPercent = 5.0;
};

// The whole run of `data` (and of `compared`, moved by `offset`), each panel's values from
// lowest to highest.
LogPlotView wholeRunView(std::shared_ptr<const uego::LogReviewData> data,
                         std::shared_ptr<const uego::LogReviewData> compared = nullptr,
                         double offset = 0.0);

// The series of `quantity` in a run, if it has one.
const uego::PlotSeries *seriesOf(const uego::LogReviewData *data, uego::DisplayMode quantity);

// The times of the marks of both runs on the plot's axis.
std::vector<double> markTimes(const LogPlotView &view);

// The title of an exported picture of `view`: the log file's name (both, when compared), the
// fuel and the margin.
QString pictureTitle(const LogPlotView &view);

// The colours of the first run's line and the second's.
QColor runColour(int run);

// Paints a view into any device, at any size: the widget and the export share it. A picture
// with a title (an exported one) has it in a band above the panels.
class LogPlotPainter
{
public:
    static constexpr int kLeftMargin = 64;
    static constexpr int kRightMargin = 16;
    static constexpr int kTopMargin = 12;
    static constexpr int kTitleHeight = 28;  // above the top margin, when there is a title
    static constexpr int kBottomMargin = 30; // the time labels
    static constexpr int kPanelSpacing = 14;

    explicit LogPlotPainter(const LogPlotView &view, QString title = {})
        : m_view(view), m_title(std::move(title))
    {
    }

    void paint(QPainter &painter, const QSize &size) const;
    // The frame of panel `index` of `count` in a picture of `size`, with or without a title.
    static QRect panelRect(const QSize &size, int index, int count, bool titled = false);

private:
    void paintTitle(QPainter &painter, const QSize &size) const;
    void paintPanel(QPainter &painter, const QRect &frame, std::size_t index) const;
    void paintTimeAxis(QPainter &painter, const QSize &size, const QRect &frame, int bottom) const;
    void paintMarks(QPainter &painter, const QRect &frame, bool labelled) const;
    void paintLegend(QPainter &painter, const QRect &frame) const;

    const LogPlotView &m_view;
    QString m_title;
};

class LogPlot : public QWidget
{
    Q_OBJECT

public:
    explicit LogPlot(QWidget *parent = nullptr);

    void setData(std::shared_ptr<const uego::LogReviewData> review);
    // A second run drawn over the first, its times moved by `offset` seconds (nullptr: none).
    void setCompared(std::shared_ptr<const uego::LogReviewData> compared, double offset);
    void setFuel(uego::FuelChoice fuel, double marginPercent);

    const LogPlotView &view() const { return m_view; }
    uego::TimeSpan wholeRun() const { return m_whole; }
    bool showsWholeRun() const;
    void showWholeRun();
    void showSpan(const uego::TimeSpan &span);
    // Zoom about a point of the widget, by the wheel's notches (positive: in).
    void zoomAt(int x, double notches);
    // The view centred on the next (or previous) mark of either run, at the same zoom; false
    // when there is none that way.
    bool showNextMark(bool forward);

    // The plot without the cursor, at `size` (the shown size when empty), with `title` above
    // it when one is given.
    QImage picture(QSize size = {}, const QString &title = {}) const;

    QSize sizeHint() const override { return {760, 420}; }
    QSize minimumSizeHint() const override { return {240, 160}; }

signals:
    void cursorMoved(const QString &readout); // empty: the mouse left the plot
    void viewChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setWholeView(const LogPlotView &whole);
    double timeAt(int x) const;
    int panelAt(int y) const;
    void reportCursor(const QPoint &position);

    LogPlotView m_view;
    uego::TimeSpan m_whole;
    std::vector<std::pair<double, double>> m_wholeValueSpans;
    std::optional<QPoint> m_cursor;
    // A drag in progress: panning from where it began, or choosing a rectangle.
    std::optional<QPoint> m_panFrom;
    uego::TimeSpan m_panSpan;
    std::optional<QPoint> m_bandFrom;
    QRubberBand *m_band = nullptr;
};
