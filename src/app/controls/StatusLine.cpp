/*
 * Shows one simple message in a status bar, with up to three labels at its right, and shrinks the
 * message's font until it fits the room they leave. The room depends on the bar's width, the
 * message and the labels on show, so a change to any of them ends in fitFont(). The setters and
 * resizeEvent() therefore share that one step, which works the size out afresh each time.
 */
#include "StatusLine.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>

namespace {

// QStatusBar draws its message 6 pixels in from the left and leaves 12 at the right.
constexpr int kMessageMargins = 18;

} // namespace

// The labels stand from left to right in the order they are added here.
StatusLine::StatusLine(QWidget *parent) : QStatusBar(parent)
{
    m_alarmNote = new QLabel(this);
    m_alarmNote->setObjectName(QStringLiteral("AlarmNote"));
    m_alarmNote->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_alarmNote->setTextFormat(Qt::PlainText);
    QFont bold = m_alarmNote->font();
    bold.setBold(true);
    m_alarmNote->setFont(bold);
    addPermanentWidget(m_alarmNote);
    m_alarmNote->hide();
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("MarkNotice"));
    m_notice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_notice->setTextFormat(Qt::PlainText);
    addPermanentWidget(m_notice);
    m_notice->hide();
    m_side = new QLabel(this);
    m_side->setObjectName(QStringLiteral("LogStatus"));
    m_side->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_side->setTextFormat(Qt::PlainText);
    addPermanentWidget(m_side);
    m_side->hide();
}

void StatusLine::showSideText(const QString &text)
{
    // An unchanged text returns early and costs no new measuring.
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

void StatusLine::showNotice(const QString &text)
{
    if (text == m_notice->text())
        return;
    m_notice->setText(text);
    m_notice->setVisible(!text.isEmpty());
    fitFont();
}

QString StatusLine::notice() const
{
    return m_notice->text();
}

void StatusLine::showAlarmNote(const QString &text)
{
    if (text == m_alarmNote->text())
        return;
    m_alarmNote->setText(text);
    m_alarmNote->setVisible(!text.isEmpty());
    fitFont();
}

QString StatusLine::alarmNote() const
{
    return m_alarmNote->text();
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
    // Starting from the parent's font rather than the bar's own lets a text shrunk earlier grow
    // back when there is room again.
    QFont font = parentWidget() ? parentWidget()->font() : QStatusBar::font();
    // QFontInfo gives a pixel size even for a font set in points, where QFont::pixelSize() would
    // return -1.
    int pixelSize = QFontInfo(font).pixelSize();
    font.setPixelSize(pixelSize);
    const QString text = currentMessage();
    int room = width() - kMessageMargins;
    for (const QLabel *label : {m_alarmNote, m_notice, m_side}) {
        // isHidden() tells only whether the label itself was hidden; isVisible() would also be
        // false while the window is not yet shown. A bar 600 wide with one label of 80 leaves 600
        // - 18 - (80 + 18) = 484.
        if (label != nullptr && !label->isHidden())
            room -= label->sizeHint().width() + kMessageMargins;
    }
    // At the floor the loop ends even if the text is still too wide.
    while (pixelSize > kMinPixelSize && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPixelSize(--pixelSize);
    if (font != QStatusBar::font())
        setFont(font);
}
