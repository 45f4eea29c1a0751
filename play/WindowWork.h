// SPDX-License-Identifier: GPL-3.0-or-later
// Long work of the main window (taking a puzzle, the check of an own puzzle,
// a count, loading a file) on a thread of its own, so that the window thread
// never stalls: it goes on painting, its timers run, and the window can be
// closed. Meanwhile the window waits for the end in an event loop of its own
// and refuses the player's keys and clicks (they would change the board the
// work started from); closing cancels the work.
//
// The thread that does the work continues the random sequence of the window
// thread and hands it back at the end (Random.h), so that a run with a fixed
// seed deals the same puzzles as when the work ran on the window thread.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

class QEventLoop;
class QTimer;

// The work was cancelled (the window closed meanwhile, or went): its result
// is not to be used. Not an error: the command that waited simply ends.
struct TWorkCancelled {
};

class TWindowWork : public QObject
{
    Q_OBJECT
  public:
    // Input to Window and the widgets and objects below it is refused while
    // work runs.
    explicit TWindowWork(QObject *window);
    // Cancels work that still runs and waits for its end.
    ~TWindowWork() override;

    // Runs Work on a thread of its own and returns when it has ended; raises
    // what Work raised, and TWorkCancelled when Cancel came first. Cancel is
    // called on this thread when the work is to stop early (it may set a
    // document's or counter's cancel flag; work that cannot stop early is
    // waited for). After DelayMs a status message (Status, unless empty)
    // is shown until the end, when no other status message is shown.
    void Run(const std::function<void()> &work, const std::function<void()> &cancel = {},
             const QString &status = QString());
    bool Running() const { return FJob != nullptr; }
    // Stops the running work early (closing): Run then raises TWorkCancelled.
    void Cancel();
    bool Cancelled() const;

    // Milliseconds after which the status message appears.
    static constexpr int DelayMs = 300;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    struct TJob;
    bool Below(QObject *object) const;
    void WaitForEnd(TJob &job);

    QObject *FWindow;
    std::shared_ptr<TJob> FJob;
};
