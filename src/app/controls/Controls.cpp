/*
 * Draws the windows' controls from a few stored values: a setter records the value and has the
 * control repainted, and the paint event works out the rest from the members, the palette and the
 * current size. Text labels also change their own geometry with their text, measuring with the
 * font they are painted in. The panel and the picture only configure a QLabel and leave the
 * drawing to it. The slider and the save dialog step in ahead of their Qt base class, on a mouse
 * press and on acceptance, and pass on what they do not handle themselves.
 */
#include "controls/Controls.h"

#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <QStyleOptionSlider>
#include <qdrawutil.h>

void setFontColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    // Both groups are needed: a window that is not in front draws from Inactive, so with Active
    // alone the colour would change whenever the user switched windows.
    palette.setColor(QPalette::Active, QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// --- Bevel ---

Bevel::Bevel(Shape shape, Style style, QWidget *parent)
    : QWidget(parent), m_shape(shape), m_style(style)
{
}

// No fill brush is passed to either call, which is what leaves the area inside the lines
// untouched.
void Bevel::draw(QPainter &painter, const QRect &area) const
{
    const bool lowered = m_style == Style::Lowered;
    if (m_shape == Shape::Box)
        qDrawShadePanel(&painter, area, palette(), lowered, 1);
    else
        qDrawShadeRect(&painter, area, palette(), lowered, 1, 0);
}

void Bevel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    draw(painter, rect());
}

// --- LampShape ---

LampShape::LampShape(QWidget *parent) : QWidget(parent) {}

void LampShape::setBrushColour(const QColor &colour)
{
    // Setting the same colour again, as a regular status update may do, costs no repaint.
    if (colour == m_brush)
        return;
    m_brush = colour;
    update();
}

QRect LampShape::circleRect() const
{
    // The smaller side decides, so the circle is never cut off. A control 20 wide and 13 high
    // gives a diameter of 13 at x = (20 - 13) / 2 = 3, y = 0; the odd pixel left over goes to the
    // right.
    const int diameter = std::min(width(), height());
    return {(width() - diameter) / 2, (height() - diameter) / 2, diameter, diameter};
}

void LampShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(m_brush);
    // With a cosmetic pen the outline covers the rectangle's right and bottom lines too,
    // so a rectangle one pixel smaller gives a circle of exactly the diameter.
    painter.drawEllipse(circleRect().adjusted(0, 0, -1, -1));
}

// --- TextLabel ---

namespace {
constexpr int kStaticTextMargin = 2; // each side; the sunken border lies in it
} // namespace

TextLabel::TextLabel(Kind kind, QWidget *parent) : QFrame(parent), m_kind(kind)
{
    // The paint event draws no background of its own; this has Qt fill it from the palette first.
    setAutoFillBackground(true);
}

void TextLabel::setText(const QString &text)
{
    // An unchanged text also keeps the present size, including one that setLayoutText left in
    // place.
    if (text == m_text)
        return;
    m_text = text;
    const QSize size = sizeFor(m_text);
    const bool keepsRightEdge =
        m_kind == Kind::Label && (m_alignment & Qt::AlignHorizontal_Mask) == Qt::AlignRight;
    // QRect::right() is the last pixel inside, hence the + 1. A label at x = 100 and 40 wide ends
    // at 140; a new text 30 wide moves it to x = 110, so it still ends there.
    const int left = keepsRightEdge ? geometry().right() + 1 - size.width() : x();
    setGeometry(left, y(), size.width(), size.height());
    update();
}

void TextLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void TextLabel::setSunkenBorder(bool sunken)
{
    m_sunken = sunken;
    // The border is 2 pixels wide and the text starts inside it; without a border the text
    // starts at the box's corner.
    setFrameStyle(sunken ? QFrame::WinPanel | QFrame::Sunken : QFrame::NoFrame);
}

QSize TextLabel::sizeFor(const QString &text) const
{
    const QFontMetrics metrics = fontMetrics();
    if (m_kind == Kind::Label)
        return {metrics.horizontalAdvance(text.isEmpty() ? QStringLiteral(" ") : text),
                metrics.height()};
    // An empty static text shrinks to its margins, 4 x 4. With an advance of 50 and a line height
    // of 16 the size is 54 x 20, whether or not a border is drawn.
    const int textHeight = text.isEmpty() ? 0 : metrics.height();
    return {metrics.horizontalAdvance(text) + 2 * kStaticTextMargin,
            textHeight + 2 * kStaticTextMargin};
}

void TextLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_kind == Kind::Label)
        paintLabel(painter);
    else
        paintStaticText(painter);
}

void TextLabel::paintLabel(QPainter &painter) const
{
    const bool right = (m_alignment & Qt::AlignHorizontal_Mask) == Qt::AlignRight;
    const int flags = Qt::AlignTop | Qt::TextSingleLine | (right ? Qt::AlignRight : Qt::AlignLeft);
    if (isEnabled()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), flags, m_text);
        return;
    }
    // The highlight copy goes first so that the shadow copy lies whole on top of it. Both colours
    // are taken from the Active group by name, since a disabled control would otherwise look them
    // up in the Disabled one.
    painter.setPen(palette().color(QPalette::Active, QPalette::Light));
    painter.drawText(rect().translated(1, 1), flags, m_text);
    painter.setPen(palette().color(QPalette::Active, QPalette::Dark));
    painter.drawText(rect(), flags, m_text);
}

void TextLabel::paintStaticText(QPainter &painter)
{
    // As a plain-text label draws: the frame, then the text inside it in the palette's
    // colours of the current state.
    drawFrame(&painter);
    if (m_text.isEmpty())
        return;
    QStyleOption option;
    option.initFrom(this);
    // Alignment and text direction are both fixed to left-to-right, so the text is not mirrored
    // under a right-to-left language.
    const int flags = static_cast<int>(QStyle::visualAlignment(Qt::LeftToRight, m_alignment)) |
                      Qt::TextForceLeftToRight;
    style()->drawItemText(&painter, contentsRect(), flags, option.palette, isEnabled(), m_text,
                          foregroundRole());
}

// --- Panel ---

Panel::Panel(Bevel::Style style, QWidget *parent) : QLabel(parent), m_style(style)
{
    // Keeps QLabel from detecting rich text: a caption containing tags is shown as typed.
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Panel |
                  (style == Bevel::Style::Lowered ? QFrame::Sunken : QFrame::Raised));
    setLineWidth(1);
    setAlignment(Qt::AlignCenter);
    setIndent(0);
}

// --- Picture ---

Picture::Picture(const QImage &picture, bool stretch, QWidget *parent) : QLabel(parent)
{
    setPixmap(QPixmap::fromImage(picture));
    setScaledContents(stretch);
    // Matters only without stretching, since a scaled picture fills the whole box.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// --- TrackBar ---

TrackBar::TrackBar(QWidget *parent) : QSlider(Qt::Vertical, parent)
{
    setInvertedAppearance(true); // the minimum at the top
    setInvertedControls(true);   // so the arrow keys move the thumb their way
}

void TrackBar::mousePressEvent(QMouseEvent *event)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect thumb =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // The base class has to see a press on the thumb, because that is where it begins the drag.
    if (event->button() != Qt::LeftButton || thumb.contains(event->position().toPoint())) {
        QSlider::mousePressEvent(event);
        return;
    }
    // Above the thumb lies the minimum.
    const bool towardsMinimum = event->position().y() < thumb.center().y();
    // With a page of 10 and the thumb at 50, a press above it gives 40 and one below gives 60.
    // triggerAction keeps the result within the slider's range.
    triggerAction(towardsMinimum ? SliderPageStepSub : SliderPageStepAdd);
    event->accept();
}

// --- SaveDialog ---

SaveDialog::SaveDialog(QWidget *parent) : QFileDialog(parent)
{
    // Qt's own dialog stays open until accept() closes it, which the refusal there relies on.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
}

void SaveDialog::accept()
{
    const QStringList files = selectedFiles();
    if (!files.isEmpty()) {
        const QFileInfo chosen(files.first());
        // A folder is let through, as the base class deals with it. For a file the folder around
        // it is tested: /data/new/run.csv needs /data/new to exist.
        if (!chosen.isDir() && !chosen.absoluteDir().exists()) {
            // Told without waiting: the dialog stays open for another name.
            auto *refusal =
                new QMessageBox(QMessageBox::Warning, windowTitle(),
                                tr("%1\nThe folder does not exist.\nCheck the path and try "
                                   "again.")
                                    .arg(chosen.absoluteFilePath()),
                                QMessageBox::Ok, this);
            refusal->setObjectName(QStringLiteral("FolderMissing"));
            // Each refusal makes a new box; without this they would pile up as children of the
            // dialog.
            refusal->setAttribute(Qt::WA_DeleteOnClose);
            refusal->open();
            // Leaving before the base class's accept() is what keeps the dialog open.
            return;
        }
    }
    QFileDialog::accept();
}
