#pragma once
// The status bar with its one simple text. A text too long for the bar in the window's font
// (the reason a port would not open, say, or any text in a window made narrower) is drawn a
// pixel size or a few smaller, down to a floor, so that it is read whole rather than cut off.

#include <QStatusBar>

class QLabel;

class StatusLine : public QStatusBar
{
    Q_OBJECT

public:
    static constexpr int kMinPixelSize = 10;

    explicit StatusLine(QWidget *parent = nullptr);

    // Shows `text` as the bar's simple text, in the largest size up to the window's that fits.
    void showText(const QString &text);
    // A second text of its own at the right of the bar (objectName "LogStatus"), beside the
    // simple text; hidden while empty, so the simple text then has the whole bar.
    void showSideText(const QString &text);
    QString sideText() const;
    // A notice of its own (objectName "MarkNotice") left of the side text, such as the
    // confirmation of a mark; hidden while empty.
    void showNotice(const QString &text);
    QString notice() const;
    // A word of the alarm's (objectName "AlarmNote"), in bold left of the notice, such as that
    // its bell is muted; hidden while empty.
    void showAlarmNote(const QString &text);
    QString alarmNote() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitFont();

    QLabel *m_alarmNote = nullptr;
    QLabel *m_notice = nullptr;
    QLabel *m_side = nullptr;
};
