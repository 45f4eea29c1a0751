// SPDX-License-Identifier: GPL-3.0-or-later
// Long work of the main window on a thread of its own (see WindowWork.h).
#include "WindowWork.h"

#include "ProcessHook.h"
#include "Random.h"
#include "SudokuPool.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <stdexcept>

namespace
{
// The work's thread owns no windows: nothing to process at a search node.
void NoProcessing() {}

bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}
} // namespace

struct TWindowWork::TJob {
    std::thread Thread;
    std::atomic<bool> Done{false};
    std::atomic<bool> Cancelled{false};
    std::exception_ptr Error;
    std::function<void()> CancelWork;
    QPointer<QEventLoop> Loop; // window thread only
    TRandomCarry Random;       // handed over at the start and back at the end
};

TWindowWork::TWindowWork(QObject *window) : QObject(window), FWindow(window) {}

TWindowWork::~TWindowWork()
{
    if (FJob) {
        Cancel();
        if (FJob->Thread.joinable())
            FJob->Thread.join();
    }
}

bool TWindowWork::Cancelled() const
{
    return FJob && FJob->Cancelled.load();
}

void TWindowWork::Cancel()
{
    if (!FJob || FJob->Cancelled.exchange(true))
        return;
    if (FJob->CancelWork)
        FJob->CancelWork();
}

bool TWindowWork::Below(QObject *object) const
{
    for (; object; object = object->parent()) {
        if (object == FWindow)
            return true;
        // A question of the window's own (closing asks whether to save)
        // takes its answer also while the work runs.
        if (const auto *widget = qobject_cast<const QWidget *>(object);
            widget && widget->isWindow() &&
            (qobject_cast<const QDialog *>(widget) || widget->windowModality() != Qt::NonModal))
            return false;
    }
    return false;
}

bool TWindowWork::eventFilter(QObject *watched, QEvent *event)
{
    // The player's keys and clicks would change the board the work started
    // from: refused while it runs. Painting, timers and closing go on.
    if (FJob && IsInput(event->type()) && Below(watched)) {
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TWindowWork::Run(const std::function<void()> &work, const std::function<void()> &cancel,
                      const QString &status)
{
    if (FJob)
        throw std::logic_error("Das Fenster arbeitet schon.");
    auto job = std::make_shared<TJob>();
    job->CancelWork = cancel;
    job->Random = SaveRandomState();
    FJob = job;
    QCoreApplication::instance()->installEventFilter(this);

    // A status message once the work takes a while (unless the take shows
    // its own, "Gewünschtes Sudoku wird erzeugt ...").
    bool statusShown = false;
    QTimer statusDelay;
    statusDelay.setSingleShot(true);
    connect(&statusDelay, &QTimer::timeout, &statusDelay, [&statusShown, &status] {
        if (status.isEmpty() || ForegroundGenerationRunning())
            return;
        if (IStatusSink *sink = StatusSink()) {
            sink->ShowStatus(status);
            statusShown = true;
        }
    });
    statusDelay.start(DelayMs);

    QEventLoop loop;
    job->Loop = &loop;
    job->Thread = std::thread([job, work] {
        RestoreRandomState(job->Random);
        SetProcessHook(&NoProcessing);
        try {
            work();
        } catch (...) {
            job->Error = std::current_exception();
        }
        job->Random = SaveRandomState();
        job->Done.store(true);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [job] {
                if (job->Loop)
                    job->Loop->quit();
            },
            Qt::QueuedConnection);
    });

    QPointer<TWindowWork> self(this);
    if (!job->Done.load())
        loop.exec();
    job->Loop = nullptr;
    statusDelay.stop();
    if (statusShown)
        if (IStatusSink *sink = StatusSink())
            sink->HideStatus();
    // The loop also ends when the program is told to end: the work has been
    // cancelled then, and its end is waited for here.
    if (job->Thread.joinable())
        job->Thread.join();
    // The window went while the work ran: nothing of it may be touched.
    if (!self)
        throw TWorkCancelled();
    WaitForEnd(*job);
}

void TWindowWork::WaitForEnd(TJob &job)
{
    QCoreApplication::instance()->removeEventFilter(this);
    FJob.reset();
    RestoreRandomState(job.Random);
    // Input held back by the window system meanwhile is delivered at once.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
    if (job.Cancelled.load())
        throw TWorkCancelled();
    if (job.Error)
        std::rethrow_exception(job.Error);
}
