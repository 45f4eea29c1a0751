// SPDX-License-Identifier: GPL-3.0-or-later
// Window placement: CenterMainWindow and PositionDialog.
#include "Placement.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>

namespace
{
// A QPointer turns null when the window is destroyed, so a deleted main window makes
// ApplicationMainWindow search the top-level widgets again.
QPointer<QWidget> MainWindow;
std::optional<QRect> ScreenOverride;
} // namespace

void SetApplicationMainWindow(QWidget *window)
{
    MainWindow = window;
}

QWidget *ApplicationMainWindow()
{
    if (MainWindow)
        return MainWindow;
    // The first visible QMainWindow in topLevelWidgets order counts; hidden ones and plain widgets
    // are skipped.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(w) && w->isVisible())
            return w;
    return nullptr;
}

QRect PlacementScreenRect()
{
    if (ScreenOverride)
        return *ScreenOverride;
    if (QScreen *screen = QGuiApplication::primaryScreen())
        return screen->geometry();
    // Without any screen, a fixed 1024 x 768 area stands in.
    return QRect(0, 0, 1024, 768);
}

void SetPlacementScreenRect(std::optional<QRect> rect)
{
    ScreenOverride = rect;
}

QPoint CenteredIn(const QRect &r, QSize size)
{
    // For r = (0, 0, 1024, 768) and size 400 x 300 the result is (312, 234); a window larger than
    // r gets a left or top before r's own.
    return QPoint(r.left() + (r.width() - size.width()) / 2,
                  r.top() + (r.height() - size.height()) / 2);
}

static bool IsSizeable(const QWidget *form)
{
    // Equal minimum and maximum sizes mean a fixed size, so only such windows keep their size in
    // CenterMainWindow.
    return form->minimumSize() != form->maximumSize();
}

void CenterMainWindow(QWidget *form)
{
    if (!form)
        return;
    // Our own placement wins: the window manager is asked not to move it.
    form->setAttribute(Qt::WA_Moved, true);
    const QRect screen = PlacementScreenRect();
    QWidget *main = ApplicationMainWindow();
    if (screen.width() >= 700 && main) {
        const QRect m = main->frameGeometry();
        form->move(CenteredIn(m, form->frameGeometry().size()));
        return;
    }
    if (IsSizeable(form)) {
        // The frame is part of the window's size on the screen.
        const QSize frame = form->frameGeometry().size() - form->size();
        form->resize(screen.size() - frame);
    }
    form->move(CenteredIn(screen, form->frameGeometry().size()));
}

void PositionDialog(QWidget *form, TDlgPos pos)
{
    if (!form)
        return;
    QWidget *owner = form->parentWidget() ? form->parentWidget()->window() : nullptr;
    QWidget *active = QApplication::activeWindow();
    // The dialog itself being active must not make it centre on itself.
    if (active == form)
        active = nullptr;
    if (pos == poParentCenter && !owner)
        pos = poAppCenter;
    if (pos == poActiveCenter && !active)
        pos = poAppCenter;
    QWidget *main = ApplicationMainWindow();
    // A dialog that is itself the main window cannot centre on itself, so it goes to the screen.
    if (pos == poAppCenter && (!main || main == form))
        pos = poScreenCenter;

    QRect r;
    switch (pos) {
    // The window keeps whatever position it has.
    case poDefault:
        return;
    case poScreenCenter:
        r = PlacementScreenRect();
        break;
    case poAppCenter:
        r = main->frameGeometry();
        break;
    case poParentCenter:
        r = owner->frameGeometry();
        break;
    case poActiveCenter:
        r = active->frameGeometry();
        break;
    }
    form->move(CenteredIn(r, form->frameGeometry().size()));
}
