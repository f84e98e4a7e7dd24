#pragma once
// Work that would hold up the window (reading a long log, writing a picture) runs on Qt's
// global thread pool, at a priority below the window's thread, so that the sample clock keeps
// its pace however busy the machine is; its result comes back on the window's thread, to an
// object that is still there. Nothing waits for it: an object that goes before its work ends never
// hears of the result, and the work ends on its own and cleans up after itself. The application
// waits for the pool's work once, as it ends (QCoreApplication's destructor does).

#include "platform/ThreadPriority.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThreadPool>
#include <memory>
#include <type_traits>
#include <utility>

// Lowers the calling pool thread's priority, once for each thread: the pool's threads do only
// such work in this program.
inline void yieldToTheWindow()
{
    thread_local bool lowered = false;
    if (!lowered) {
        uego::platform::lowerThisThreadsPriority();
        lowered = true;
    }
}

// Runs `work()` on the pool, then `done(result)` on the application's thread, where `receiver`
// lives, unless `receiver` is gone by then.
template <class Work, class Done> void runInBackground(QObject *receiver, Work work, Done done)
{
    using Result = std::invoke_result_t<Work &>;
    QPointer<QObject> guard(receiver);
    QThreadPool::globalInstance()->start([guard, work, done]() mutable {
        yieldToTheWindow();
        auto result = std::make_shared<Result>(work());
        // Nobody left to hand it to: it goes here, rather than on the receiver's thread. (The
        // look is only a shortcut; the receiver's thread looks again.)
        if (guard.isNull())
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, done, result]() mutable {
                // Looked at on the application's thread, where the receiver is deleted.
                if (guard)
                    done(std::move(*result));
            },
            Qt::QueuedConnection);
    });
}
