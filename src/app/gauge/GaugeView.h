#pragma once
// The gauge: the reading in digits as large as the widget allows, coloured by its band (lean
// red, rich blue, normal in the text colour), red and flashing while the lean alarm is on;
// "WARMING UP" or "NO SIGNAL" in place of the number whenever there is no reading, with the
// port's state in small text; the units and the supply voltage under it; a strip of the last
// minute at the bottom, with a labelled scale, off-scale samples as marks on its edge and
// gaps breaking the line. It draws the GaugeState it is given and nothing else; a day and a
// dark night scheme, both high in contrast.
//
// Drawing is kept cheap for a redraw at every sample (up to 20 a second) at full screen: a
// new state repaints only the parts that changed (the strip, mostly), and the digits' size is
// measured once per widget size and text shape.

#include "GaugeState.h"
#include "gauge/GaugeLayout.h"
#include "gauge/TextFit.h"

#include <QColor>
#include <QPointF>
#include <QWidget>
#include <vector>

class QPainter;

class GaugeView : public QWidget
{
    Q_OBJECT

public:
    enum class Scheme
    {
        Day,   // the palette's text on its base colour
        Night, // light grey on black
    };

    explicit GaugeView(QWidget *parent = nullptr);

    void setState(const uego::GaugeState &state);
    const uego::GaugeState &state() const { return m_state; }

    void setScheme(Scheme scheme);
    Scheme scheme() const { return m_scheme; }

    // Where the parts lie at the widget's present size, in its coordinates.
    const GaugeLayout &layout() const;

    // Measurements of the digits' size made so far (each new widget size or text shape).
    int fitsMeasured() const { return m_fit.measured(); }

    QSize sizeHint() const override { return {640, 480}; }
    QSize minimumSizeHint() const override { return {320, 240}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Colours
    {
        QColor background;
        QColor text;
        QColor secondary; // units, voltage, port, labels
        QColor lean;
        QColor rich;
        QColor grid;
    };

    void chooseColours();
    QColor readingColour() const;
    void paintReading(QPainter &painter);
    void paintRow(QPainter &painter);
    void paintLabels(QPainter &painter);
    void paintTrend(QPainter &painter);
    void flushLine(QPainter &painter);

    uego::GaugeState m_state;
    Scheme m_scheme = Scheme::Day;
    Colours m_colours;
    // Made for m_layoutSize; a hidden widget may be resized without a resize event.
    mutable GaugeLayout m_layout;
    mutable QSize m_layoutSize{-1, -1};
    TextFit m_fit;
    std::vector<QPointF> m_line; // the strip's line being drawn, kept to reuse its memory
};
