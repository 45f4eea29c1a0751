// SPDX-License-Identifier: GPL-3.0-or-later
#include "OffThread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <exception>
#include <thread>

// Off the application's thread, or with no application, there is no window event loop to keep
// painting, so the work simply runs on the caller's thread.
void RunOffWindowThread(const std::function<void()> &work)
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        work();
        return;
    }
    QEventLoop loop;
    std::exception_ptr error;
    // The lambda captures the loop and the error slot by reference; both outlive the worker
    // because the join below comes before they go out of scope.
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        // Delivered by the loop below, also when the work ends before it
        // runs.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The join must come before the error is read: only then is the worker's write to it finished,
    // and a joinable std::thread would end the program when destroyed.
    worker.join();
    if (error)
        std::rethrow_exception(error);
}
