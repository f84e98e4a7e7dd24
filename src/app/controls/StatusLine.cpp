#include "StatusLine.h"

#include <QFontInfo>
#include <QFontMetrics>

namespace {

// QStatusBar draws its message 6 pixels in from the left and leaves 12 at the right.
constexpr int kMessageMargins = 18;

} // namespace

StatusLine::StatusLine(QWidget *parent) : QStatusBar(parent) {}

void StatusLine::showText(const QString &text)
{
    showMessage(text);
    fitFont();
}

void StatusLine::resizeEvent(QResizeEvent *event)
{
    QStatusBar::resizeEvent(event);
    fitFont();
}

void StatusLine::fitFont()
{
    QFont font = parentWidget() ? parentWidget()->font() : QStatusBar::font();
    int pixelSize = QFontInfo(font).pixelSize();
    font.setPixelSize(pixelSize);
    const QString text = currentMessage();
    const int room = width() - kMessageMargins;
    while (pixelSize > kMinPixelSize && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPixelSize(--pixelSize);
    if (font != QStatusBar::font())
        setFont(font);
}
