#include "StatusLine.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>

namespace {

// QStatusBar draws its message 6 pixels in from the left and leaves 12 at the right.
constexpr int kMessageMargins = 18;

} // namespace

StatusLine::StatusLine(QWidget *parent) : QStatusBar(parent)
{
    m_side = new QLabel(this);
    m_side->setObjectName(QStringLiteral("LogStatus"));
    m_side->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_side->setTextFormat(Qt::PlainText);
    addPermanentWidget(m_side);
    m_side->hide();
}

void StatusLine::showSideText(const QString &text)
{
    if (text == m_side->text())
        return;
    m_side->setText(text);
    m_side->setVisible(!text.isEmpty());
    fitFont();
}

QString StatusLine::sideText() const
{
    return m_side->text();
}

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
    int room = width() - kMessageMargins;
    if (m_side != nullptr && !m_side->isHidden())
        room -= m_side->sizeHint().width() + kMessageMargins;
    while (pixelSize > kMinPixelSize && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPixelSize(--pixelSize);
    if (font != QStatusBar::font())
        setFont(font);
}
