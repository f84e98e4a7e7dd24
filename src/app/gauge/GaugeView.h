#pragma once
// The gauge: the reading in digits as large as the widget allows, coloured by its band (lean
// red, rich blue, normal in the text colour), red and flashing while the lean alarm is on, red
// and steady with "MUTED" beside it while the alarm's bell is muted; "WARMING UP" or "NO
// SIGNAL" in place of the number whenever there is no reading, with the port's state in small
// text; the units and the supply voltage under it, the voltage in the warning colour after
// "LOW VOLTS" while the supply is low; a strip of the last minute at the bottom, with a
// labelled scale, off-scale samples as marks on its edge and gaps breaking the line, and the
// marks as labelled lines across it, with the latest mark's confirmation at its top left. It
// draws the GaugeState it is given and nothing else, in the colours of its palette (the base
// colour behind, the text colour for the digits), high in contrast on a light base and on the
// night view's black one.
//
// Drawing is kept cheap at full screen however often a new state comes (every sample, up to
// 20 a second): the view repaints at most every kRepaintMs, as often as the readout of the
// main window, and then only the parts that changed since, the number only in the characters
// that changed and from masks of them; the digits' size is measured once per widget size
// and text shape.

#include "GaugeState.h"
#include "gauge/GaugeLayout.h"
#include "gauge/NumberCells.h"
#include "gauge/TextFit.h"

#include <QColor>
#include <QElapsedTimer>
#include <QPointF>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <vector>

class QPainter;

class GaugeView : public QWidget
{
    Q_OBJECT

public:
    static constexpr qint64 kRepaintMs = 250;

    explicit GaugeView(QWidget *parent = nullptr);

    void setState(const uego::GaugeState &state);
    const uego::GaugeState &state() const { return m_state; }

    QSize sizeHint() const override { return {640, 480}; }
    QSize minimumSizeHint() const override { return {320, 240}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The widget tests' one look inside (tests/app/GaugeViewTest.cpp): how often the digits'
    // size was measured.
    friend struct GaugeViewTestSeam;

    struct Colours
    {
        QColor background;
        QColor text;
        QColor secondary; // units, voltage, port, labels
        QColor lean;      // also the warning colour: the alarm, a low supply, MUTED
        QColor rich;
        QColor grid;
        QColor mark;
    };

    // Where the parts lie at the widget's present size, in its coordinates.
    const GaugeLayout &layout() const;
    void chooseColours();
    QColor readingColour() const;
    void paintReading(QPainter &painter, const QString &text, const TextFit::Fit &fit,
                      const NumberCells::Placed &placed, const QRegion &dirty);
    void paintRow(QPainter &painter);
    void paintSide(QPainter &painter, qreal left);
    void paintLabels(QPainter &painter);
    void paintTrend(QPainter &painter);
    void paintMarks(QPainter &painter);
    void addChangedCells(const QString &before, const QString &text);
    void repaintPending();

    uego::GaugeState m_state;
    Colours m_colours;
    // Made for m_layoutSize; a hidden widget may be resized without a resize event.
    mutable GaugeLayout m_layout;
    mutable QSize m_layoutSize{-1, -1};
    TextFit m_fit;
    NumberCells m_cells;
    QRegion m_pending;         // what changed since the last repaint
    QElapsedTimer m_repainted; // since the last repaint
    QTimer m_repaintTimer;     // repaints what is pending when it is due
    // The strip's line being drawn, and where each of its runs begins; kept to reuse their
    // memory.
    std::vector<QPointF> m_line;
    std::vector<std::size_t> m_runs;
};
