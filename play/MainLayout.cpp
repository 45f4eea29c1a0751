// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's geometry: the size the board asks for, a window that
// the player resizes, maximizes or zooms with the board growing in it, the
// panel of controls beside the board (scrolling when the window is too low
// for it), the window kept within the free area of its screen, and the
// player's size kept in the settings file.
#include "Main.h"

#include "KvlPanel.h"
#include "Placement.h"
#include "StatusBar.h"
#include "SudokuGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>

namespace
{
// The cell sizes of Ctrl++ and Ctrl+-, about a tenth apart.
constexpr std::array<int, 25> ZoomSteps{20, 24, 28,  32,  36,  40,  44,  48,  54,  60,  66,  72, 80,
                                        88, 96, 106, 116, 128, 140, 154, 170, 186, 204, 224, 246};

// Space right of the panel and below the board.
constexpr int Margin = 4;

int ScrollBarExtent(const QScrollArea &area)
{
    return area.verticalScrollBar()->sizeHint().width();
}

bool Enlarged(Qt::WindowStates state)
{
    return state & (Qt::WindowMaximized | Qt::WindowFullScreen);
}
} // namespace

int TFrmMain::LineExtraFor(int cell)
{
    // Two pixels as described; with larger cells the box lines grow along.
    return cell <= CellSize ? 2 : (2 * cell + CellSize / 2) / CellSize;
}

int TFrmMain::PanelNeed() const
{
    // The described controls end above the lowest client height; the note
    // legend of 12 x 12 and 16 x 16 reaches further down and keeps its room
    // whether it is shown or not.
    int need = MinClientHeight - StatusBarHeight;
    if (FGame && FGame->HasPuzzle() && SizeIndex() > 0) {
        const QLabel *last = SizeIndex() == 2 ? LbNotizen16 : LbNotizen12;
        need = std::max(need, PnNotizen12->y() + last->geometry().bottom() + 1 + 2);
    }
    return need;
}

QSize TFrmMain::BoardSizeFor(int cell) const
{
    const TSudokuFeld &doc = Sudoku();
    const int extra = LineExtraFor(cell);
    const int side = doc.FSize * (cell + TSudokuGrid::GridLineWidth) - TSudokuGrid::GridLineWidth;
    return QSize(side + extra * doc.FBoxesAcross, side + extra * doc.FBoxesDown);
}

QRect TFrmMain::FreeArea() const
{
    return Seams.ScreenArea ? Seams.ScreenArea(*this) : QRect();
}

QSize TFrmMain::FrameExtra() const
{
    return isVisible() ? frameGeometry().size() - size() : QSize(0, 0);
}

QSize TFrmMain::ClientSizeFor(int cell) const
{
    // As described: the board, the panel and the status bar, and at least
    // the height of the panel's controls, unless the screen is lower.
    const QSize board = BoardSizeFor(cell);
    const QRect area = FreeArea();
    int panelHeight = std::max(MinClientHeight, PanelNeed() + StatusBarHeight);
    if (!area.isEmpty())
        panelHeight = std::min(panelHeight, area.height() - Chrome().height());
    const int height = std::max(BoardTop + board.height() + StatusBarHeight + Margin, panelHeight);
    const bool scroll = height - StatusBarHeight < PanelNeed();
    const int panel = PanelWidth + (scroll ? ScrollBarExtent(*FPanelArea) : 0);
    return QSize(BoardLeft + board.width() + panel + Margin, height);
}

QSize TFrmMain::MinimumClientSize() const
{
    return ClientSizeFor(MinCellSize);
}

void TFrmMain::SetCellSize(int cell)
{
    const TSudokuFeld &doc = Sudoku();
    if (cell == FCellSize && SGField->ColCount() == doc.FSize &&
        SGField->size() == BoardSizeFor(cell))
        return;
    FCellSize = cell;
    FLineExtra = LineExtraFor(cell);
    for (int i = 0; i < doc.FSize; ++i) {
        const bool colEnds = (i + 1) % doc.FBoxWidth == 0;
        const bool rowEnds = (i + 1) % doc.FBoxHeight == 0;
        SGField->SetColWidth(i, cell + (colEnds ? FLineExtra : 0));
        SGField->SetRowHeight(i, cell + (rowEnds ? FLineExtra : 0));
    }
    SGField->SetFocusFrameWidth(cell <= CellSize ? TSudokuGrid::FocusFrameWidth
                                                 : 2 * cell / CellSize);
}

void TFrmMain::ArrangeBoard()
{
    PlaceClient();
    if (!FGame || !FGame->HasPuzzle() || SGField->ColCount() == 0)
        return;
    const QSize client = ClientSize();
    const int width = client.width();
    const int height = client.height();
    const int need = PanelNeed();
    const int view = std::max(0, height - StatusBarHeight);
    const bool scroll = view < need;
    const int panel = PanelWidth + (scroll ? ScrollBarExtent(*FPanelArea) : 0);
    // The largest cells whose board fits beside the panel and above the
    // status bar; never below the smallest.
    const int roomW = width - BoardLeft - panel - Margin;
    const int roomH = height - BoardTop - StatusBarHeight - Margin;
    auto fits = [&](int cell) {
        const QSize b = BoardSizeFor(cell);
        return b.width() <= roomW && b.height() <= roomH;
    };
    int cell = MinCellSize;
    while (fits(cell + 1))
        ++cell;
    SetCellSize(cell);
    // Board and panel side by side, in the middle of a window wider than
    // they are.
    const int group = BoardLeft + SGField->width() + Margin + panel;
    const int left = std::max(0, (width - group) / 2);
    SGField->move(left + BoardLeft, BoardTop);
    FPanelArea->setGeometry(left + BoardLeft + SGField->width() + Margin, 0, panel, view);
    PnSudoku->setFixedSize(PanelWidth, std::max(view, need));
    StatusBar1->setGeometry(0, height - StatusBarHeight, width, StatusBarHeight);
    FormResize();
    if (PauseCover && PauseCover->isVisible())
        PauseCover->setGeometry(SGField->rect());
    if (LbTipp && LbTipp->isVisible())
        LbTipp->resize(StatusBar1->width(), LbTipp->height());
}

void TFrmMain::SetClientSize(const QSize &size)
{
    NoteRequestedSize(size);
    FAppliedSize = size;
    ++FApplying;
    resize(size + QSize(0, MenuHeight()));
    --FApplying;
    ArrangeBoard();
}

void TFrmMain::ApplyBoardSize()
{
    // The described cells, unless the window would then not fit the free
    // area of the screen: smaller cells keep every row and the status bar
    // within reach.
    const QRect area = FreeArea();
    const QSize frame = Chrome();
    auto fits = [&](int cell) {
        const QSize s = ClientSizeFor(cell) + frame;
        return area.isEmpty() || (s.width() <= area.width() && s.height() <= area.height());
    };
    int cell = CellSize;
    while (cell > MinCellSize && !fits(cell))
        --cell;
    const QSize client = ClientSizeFor(cell);
    const bool changed = !FLaidOut || ClientSize() != client;
    FLaidOut = true;
    SetClientSize(client);
    if (changed)
        PlaceWindow();
}

void TFrmMain::PlaceWindow()
{
    // As CenterMainWindow places it, without giving a sizeable window the
    // whole screen: centred on the screen at the start and on a narrow
    // screen, else where it is.
    setAttribute(Qt::WA_Moved, true);
    const QRect screen = PlacementScreenRect();
    const QWidget *main = ApplicationMainWindow();
    const QSize outer = size() + FrameExtra();
    if (screen.width() >= 700 && main)
        move(CenteredIn(main->frameGeometry(), outer));
    else
        move(CenteredIn(screen, outer));
}

void TFrmMain::LayoutBoard()
{
    const auto &doc = Sudoku();
    SGField->SetDimensions(doc.FSize, doc.FSize, CellSize);
    FCellSize = 0;
    UpdateMinimumSize();
    const QSize minimum = MinimumClientSize();
    if (Enlarged(windowState()) && isVisible()) {
        ArrangeBoard();
        return;
    }
    if (FPlayerSize.isValid()) {
        // The player's size stays; the board takes the room it gets.
        FLaidOut = true;
        SetClientSize(FPlayerSize.expandedTo(minimum));
    } else {
        ApplyBoardSize();
    }
    KeepOnScreen();
}

void TFrmMain::NoteRequestedSize(const QSize &size)
{
    // A window manager answers a request later, and may first report an
    // earlier one: sizes the program asked for in the last seconds are none
    // of the player's.
    if (!FRequestClock.isValid())
        FRequestClock.start();
    const qint64 now = FRequestClock.elapsed();
    std::erase_if(FRequested, [now](const auto &r) { return now - r.second > 2000; });
    FRequested.emplace_back(size, now);
}

bool TFrmMain::RequestedLately(const QSize &size) const
{
    if (!FRequestClock.isValid())
        return false;
    const qint64 now = FRequestClock.elapsed();
    return std::any_of(FRequested.begin(), FRequested.end(),
                       [&](const auto &r) { return r.first == size && now - r.second <= 2000; });
}

void TFrmMain::UpdateMinimumSize()
{
    const QSize minimum = MinimumClientSize();
    const QSize client = ClientSize();
    if (client.width() < minimum.width() || client.height() < minimum.height())
        NoteRequestedSize(client.expandedTo(minimum));
    // The smallest cells; the height of the panel's controls where the
    // screen has it (the window manager's frame counts once it is known).
    ++FApplying;
    setMinimumSize(minimum + QSize(0, MenuHeight()));
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    --FApplying;
}

void TFrmMain::KeepOnScreen()
{
    if (Enlarged(windowState()))
        return;
    const QRect area = FreeArea();
    if (area.isEmpty())
        return;
    UpdateMinimumSize();
    const QSize frame = FrameExtra();
    const QSize room = area.size() - Chrome();
    const QSize client = ClientSize();
    if (client.width() > room.width() || client.height() > room.height()) {
        if (FPlayerSize.isValid()) {
            FPlayerSize = client.boundedTo(room).expandedTo(MinimumClientSize());
            SetClientSize(FPlayerSize);
            RememberWindow();
        } else {
            ApplyBoardSize();
        }
    }
    // Into the free area, its top left corner first where the window is
    // larger than the area.
    const QSize outer = size() + frame;
    const QPoint at = isVisible() ? frameGeometry().topLeft() : pos();
    const int x = std::max(area.left(), std::min(at.x(), area.right() + 1 - outer.width()));
    const int y = std::max(area.top(), std::min(at.y(), area.bottom() + 1 - outer.height()));
    if (QPoint(x, y) != at) {
        setAttribute(Qt::WA_Moved, true);
        move(x, y);
    }
}

void TFrmMain::Zoom(int direction)
{
    if (!FGame || !FGame->HasPuzzle())
        return;
    if (Enlarged(windowState())) {
        FRestoring = true;
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    }
    if (direction == 0) {
        FPlayerSize = QSize();
        ApplyBoardSize();
    } else {
        int cell = FCellSize;
        if (direction > 0) {
            const auto next = std::upper_bound(ZoomSteps.begin(), ZoomSteps.end(), cell);
            cell = next == ZoomSteps.end() ? cell : *next;
        } else {
            auto next = std::lower_bound(ZoomSteps.begin(), ZoomSteps.end(), cell);
            cell = next == ZoomSteps.begin() ? MinCellSize : *(next - 1);
        }
        // Only as large as the free area of the screen allows.
        const QRect area = FreeArea();
        const QSize frame = Chrome();
        auto fits = [&](int c) {
            const QSize s = ClientSizeFor(c) + frame;
            return area.isEmpty() || (s.width() <= area.width() && s.height() <= area.height());
        };
        while (cell > MinCellSize && !fits(cell))
            --cell;
        if (direction > 0 && cell <= FCellSize && !FRestoring)
            return;
        const QSize client = ClientSizeFor(cell);
        // Back at the size the board asks for, the window is no longer the
        // player's.
        FPlayerSize = cell == CellSize ? QSize() : client;
        SetClientSize(client);
    }
    FRestoring = false;
    KeepOnScreen();
    RememberWindow();
}

bool TFrmMain::ZoomKey(const QKeyEvent &event)
{
    // Ctrl with "+" (also "=", the plus key's own place on many keyboards),
    // "-" and "0" of the main keys; the keypad's Ctrl combinations enter
    // notes.
    const auto mods = event.modifiers();
    if (!(mods & Qt::ControlModifier) || (mods & (Qt::AltModifier | Qt::MetaModifier)) ||
        (mods & Qt::KeypadModifier))
        return false;
    const bool shift = mods & Qt::ShiftModifier;
    int direction = 0;
    switch (event.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        direction = 1;
        break;
    case Qt::Key_Minus:
        if (shift)
            return false;
        direction = -1;
        break;
    case Qt::Key_0:
        if (shift)
            return false;
        direction = 0;
        break;
    default:
        return false;
    }
    Run([this, direction] { Zoom(direction); });
    return true;
}

void TFrmMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!FLaidOut)
        return;
    if (!FApplying && !FRestoring && isVisible() && !Enlarged(windowState()) &&
        !(windowState() & Qt::WindowMinimized) && ClientSize() != FAppliedSize &&
        !RequestedLately(ClientSize())) {
        // The player gave the window another size.
        FPlayerSize = ClientSize();
        FAppliedSize = ClientSize();
        RememberWindow();
    }
    ArrangeBoard();
}

void TFrmMain::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !FLaidOut)
        return;
    const auto old = static_cast<QWindowStateChangeEvent *>(event)->oldState();
    if (FStarting)
        return;
    if (Enlarged(old) && !Enlarged(windowState()) && !FRestoring) {
        // Back from maximized: the window comes back at its earlier size
        // (resizes meanwhile are none of the player's); then it takes the
        // player's size or the board's.
        FRestoring = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!FRestoring || Enlarged(windowState()))
                    return;
                FRestoring = false;
                if (FPlayerSize.isValid())
                    SetClientSize(FPlayerSize.expandedTo(MinimumClientSize()));
                else
                    ApplyBoardSize();
                KeepOnScreen();
            },
            Qt::QueuedConnection);
    }
    if ((old ^ windowState()) & Qt::WindowMaximized)
        RememberWindow();
}

void TFrmMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window manager's frame is known only once the window is on the
    // screen.
    QTimer::singleShot(0, this, [this] { KeepOnScreen(); });
    QTimer::singleShot(250, this, [this] { KeepOnScreen(); });
}

void TFrmMain::RememberWindow()
{
    const bool maximized = windowState() & Qt::WindowMaximized;
    const QSize size = FPlayerSize.isValid() ? FPlayerSize : QSize(0, 0);
    FSettings.WindowWidth = size.width();
    FSettings.WindowHeight = size.height();
    FSettings.Maximized = maximized;
    if (!FWindowSave) {
        FWindowSave = new QTimer(this);
        FWindowSave->setSingleShot(true);
        FWindowSave->setInterval(500);
        connect(FWindowSave, &QTimer::timeout, this, [this] { SaveWindowSettings(); });
    }
    // Written a moment later, once the mouse has let go of the frame.
    FWindowSave->start();
}

void TFrmMain::SaveWindowSettings()
{
    if (FWindowSave)
        FWindowSave->stop();
    // Only what differs from the file: a size the player chose and gave up
    // again leaves the file as it was.
    const TSettings &s = FSettings;
    if (s.WindowWidth == FStoredWindow.WindowWidth &&
        s.WindowHeight == FStoredWindow.WindowHeight && s.Maximized == FStoredWindow.Maximized)
        return;
    if (Seams.SaveSettings && Seams.SaveSettings(FSettings))
        FStoredWindow = FSettings;
}
