#pragma once
// What the desktop does to the main window beside its own events: logs dragged from a file
// manager and dropped on it, handed on as files; and, on X11, another client destroying the
// window outright instead of asking it to close, after which the window closes as if the user
// had closed it, so that the program does not live on without a window, holding the port and
// the log.

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QStringList>

class QWidget;

class DesktopEvents : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // Watches `window`, which from now on takes drops, and the application's native events.
    explicit DesktopEvents(QWidget &window);
    ~DesktopEvents() override;
    DesktopEvents(const DesktopEvents &) = delete;
    DesktopEvents &operator=(const DesktopEvents &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    // Local files dropped on the window (none is dropped without one).
    void filesDropped(const QStringList &files);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_window;
};
