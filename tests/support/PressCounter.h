// SPDX-License-Identifier: GPL-3.0-or-later
// Counts the mouse presses that reach a window through the window system,
// where a modal dialog holds back the presses of the windows it blocks.
// Installed as an event filter on the window's QWindow.
#pragma once

#include <QEvent>
#include <QObject>

struct TPressCounter : QObject {
    int Count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++Count;
        return false;
    }
};
