#pragma once
// Work that would hold up the window (reading a long log, writing a picture) runs on Qt's
// global thread pool; beside the live monitor at a priority below the window's thread, so that
// the sample clock keeps its pace however busy the machine is (a review alone, from the command
// line, has no clock to yield to). Its result comes back on the window's thread, to an object
// that is still there. Nothing waits for it: an object that goes before its work ends never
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

// Lowers the calling pool thread's priority, once for each thread and for good: in a program
// that runs the live monitor, the pool's threads do only such work.
inline void yieldToTheWindow()
{
    thread_local bool lowered = false;
    if (!lowered) {
        uego::platform::lowerThisThreadsPriority();
        lowered = true;
    }
}

// Runs `work()` on the pool (yielding to the window, unless told not to), then `done(result)`
// on the application's thread, where `receiver` lives, unless `receiver` is gone by then.
template <class Work, class Done>
void runInBackground(QObject *receiver, Work work, Done done, bool yields = true)
{
    using Result = std::invoke_result_t<Work &>;
    QPointer<QObject> guard(receiver);
    QThreadPool::globalInstance()->start([guard, work, done, yields]() mutable {
        if (yields)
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
