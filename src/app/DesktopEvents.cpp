/*
 * Watches one window through two filters: an ordinary event filter on the window sees its drags
 * and drops, and a native filter on the application sees raw xcb events. A drag or drop is reduced
 * to its local file paths, and those of a drop leave through filesDropped. A DestroyNotify for the
 * window's own id queues a close instead.
 */
#include "DesktopEvents.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <cstdint>

namespace {

// The local files of a drag, if it carries any.
QStringList localFilesOf(const QMimeData *mime)
{
    QStringList files;
    if (mime == nullptr || !mime->hasUrls())
        return files;
    const QList<QUrl> urls = mime->urls();
    for (const QUrl &url : urls) {
        // A web link is skipped, so a mixed drag yields just its local files and a drag of links
        // alone an empty list.
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    return files;
}

// An X11 DestroyNotify event (as xcb delivers it) for the window `window`.
bool isDestroyNotifyOf(const void *message, WId window)
{
    struct DestroyNotify
    {
        std::uint8_t responseType;
        std::uint8_t pad;
        std::uint16_t sequence;
        std::uint32_t event;
        std::uint32_t window;
    };
    constexpr std::uint8_t kDestroyNotify = 17;
    const auto *event = static_cast<const DestroyNotify *>(message);
    // The top bit marks an event sent by a client with SendEvent; with it masked off, 0x91 counts
    // as 17 too.
    return (event->responseType & 0x7f) == kDestroyNotify && event->window == window;
}

} // namespace

DesktopEvents::DesktopEvents(QWidget &window) : QObject(&window), m_window(window)
{
    m_window.setAcceptDrops(true);
    m_window.installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

DesktopEvents::~DesktopEvents()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool DesktopEvents::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    // The window's id as it is, without making one for a window not yet shown.
    const WId window = m_window.internalWinId();
    // The type is tested first, as it tells what `message` points to. The close is queued so that
    // it runs from the event loop, not inside this filter.
    if (eventType == "xcb_generic_event_t" && window != 0 && isDestroyNotifyOf(message, window))
        QMetaObject::invokeMethod(&m_window, &QWidget::close, Qt::QueuedConnection);
    return false; // Qt goes on with the event
}

bool DesktopEvents::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_window)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto *enter = static_cast<QDragEnterEvent *>(event);
        if (!localFilesOf(enter->mimeData()).isEmpty())
            enter->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QStringList files = localFilesOf(drop->mimeData());
        if (!files.isEmpty()) {
            drop->acceptProposedAction();
            emit filesDropped(files);
        }
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
