// SPDX-License-Identifier: GPL-3.0-or-later
// Window placement shared by the windows: centring the main window and
// placing dialogs on the screen, the main window, the owner or the active
// window. Coordinates are the outer frame of the window.
#pragma once

#include <QRect>
#include <QWidget>

#include <optional>

enum TDlgPos { poDefault, poScreenCenter, poAppCenter, poParentCenter, poActiveCenter };

// The program's main window, for poAppCenter and CenterMainWindow. When none
// has been set, the first visible top-level QMainWindow counts.
void SetApplicationMainWindow(QWidget *window);
QWidget *ApplicationMainWindow();

// Places the window: over the main window when the screen is at least 700
// pixels wide and a main window exists, else centred on the screen (a
// resizable window first takes the screen's size).
void CenterMainWindow(QWidget *form);
// Places the window as Pos says, with the fallbacks poParentCenter ->
// poAppCenter (no owner), poActiveCenter -> poAppCenter (no active window),
// poAppCenter -> poScreenCenter (no main window).
void PositionDialog(QWidget *form, TDlgPos pos);

// Left/top that centre Size over R (integer division toward zero).
QPoint CenteredIn(const QRect &r, QSize size);

// The screen the placement uses; a test may replace it.
QRect PlacementScreenRect();
void SetPlacementScreenRect(std::optional<QRect> rect);
