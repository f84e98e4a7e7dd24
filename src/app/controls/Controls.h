#pragma once
// The small set of controls the windows are laid out with, each named after the kind of
// control it stands for. They are placed at fixed pixel positions (no layouts) and draw
// their 3-D edges with the palette's light (highlight) and dark (shadow) colours.

#include <QColor>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QSlider>
#include <QWidget>

class QImage;
class QPainter;

// Sets the colour a control draws its text in while enabled; the disabled colours stay
// those of the palette.
void setFontColour(QWidget *widget, const QColor &colour);

// A bevel: a 3-D box (lowered: shadow at the top and left, highlight at the bottom and
// right; raised: the other way round) or an etched frame (two offset rectangles). It fills
// nothing: what lies beneath it shows through.
class Bevel : public QWidget
{
    Q_OBJECT

public:
    enum class Shape
    {
        Box,
        Frame,
    };
    enum class Style
    {
        Lowered,
        Raised,
    };

    Bevel(Shape shape, Style style, QWidget *parent = nullptr);

    Shape bevelShape() const { return m_shape; }
    Style bevelStyle() const { return m_style; }

    // Draws the bevel into `area` with `painter` (its own paint, or another control's
    // surface that stands above it).
    void draw(QPainter &painter, const QRect &area) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Shape m_shape;
    Style m_style;
};

// A shape used as a status lamp: a circle whose diameter is the control's height, centred
// across its width, with a 1-pixel black outline, filled with the brush colour.
class LampShape : public QWidget
{
    Q_OBJECT

public:
    explicit LampShape(QWidget *parent = nullptr);

    void setBrushColour(const QColor &colour);
    QColor brushColour() const { return m_brush; }

    // The square the circle occupies, outline included, in the control's coordinates.
    QRect circleRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_brush{Qt::white};
};

// A text that sizes itself to its text, as the layout's labels and static texts do: opaque,
// one line. Whenever the text changes it takes the size of the text, keeping its left edge (a
// right-aligned label keeps its right edge). Its kind decides the rest:
// - a label (Kind::Label) is as wide as the advance of the text (an empty text measures as
//   one blank) and as high as the font's line; its text starts at its top, left or right as
//   aligned. Disabled, it draws its text twice: first one pixel right and down in the
//   highlight colour, then in place in the shadow colour;
// - a static text (Kind::StaticText) adds 2 pixels on every side of the text's advance and
//   line height, where its sunken border, if it has one, lies; its alignment places the text
//   inside that box. Disabled, it shows the palette's disabled text colour.
class TextLabel : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    enum class Kind
    {
        Label,
        StaticText,
    };

    explicit TextLabel(Kind kind, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }

    QString text() const { return m_text; }
    // A new text resizes the control.
    void setText(const QString &text);
    // Sets the text and keeps the laid-out size (until the text changes again).
    void setLayoutText(const QString &text)
    {
        m_text = text;
        update();
    }

    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);

    // A static text's sunken border.
    void setSunkenBorder(bool sunken);
    bool sunkenBorder() const { return m_sunken; }

    // The size the control takes for `text`.
    QSize sizeFor(const QString &text) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintLabel(QPainter &painter) const;
    void paintStaticText(QPainter &painter);

    Kind m_kind = Kind::Label;
    QString m_text;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
    bool m_sunken = false;
};

// A panel: an opaque raised or lowered 1-pixel bevel with its caption centred.
class Panel : public QLabel
{
    Q_OBJECT

public:
    explicit Panel(Bevel::Style style, QWidget *parent = nullptr);

    Bevel::Style bevelStyle() const { return m_style; }

private:
    Bevel::Style m_style;
};

// An image: a picture stretched to the box, or drawn unscaled at its top-left corner.
class Picture : public QLabel
{
    Q_OBJECT

public:
    Picture(const QImage &picture, bool stretch, QWidget *parent = nullptr);

    bool stretch() const { return hasScaledContents(); }
};

// A vertical slider: the minimum at the top. A press of the left button anywhere off the
// thumb moves the position one page toward the press; the thumb itself is dragged.
class TrackBar : public QSlider
{
    Q_OBJECT

public:
    explicit TrackBar(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

// The save-file dialog: Qt's own (non-native) dialog in save mode that asks before
// replacing a file and, unlike QFileDialog, refuses a name whose folder does not exist.
class SaveDialog : public QFileDialog
{
    Q_OBJECT

public:
    explicit SaveDialog(QWidget *parent = nullptr);

public slots:
    void accept() override;
};
