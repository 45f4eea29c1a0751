// SPDX-License-Identifier: GPL-3.0-or-later
// Help at the board in the main window: the hint with its line over the
// status bar, "Notizen ausfüllen", the pause with its cover, the two
// highlighting options and what screen readers hear of them. Their keys and
// menu entries are actions (MainActions.cpp).
#include "Main.h"

#include "BoardAccessible.h"
#include "BoardColours.h"
#include "CellPopup.h"
#include "KvlPanel.h"
#include "StatusBar.h"
#include "SudokuGrid.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace
{
const QString PauseText = QStringLiteral("Pause");
const QString PauseHint =
    QStringLiteral("Eine beliebige Taste oder ein Klick setzt das Spiel fort.");
const QString ResumedText = QStringLiteral("Das Spiel geht weiter.");

// Hides the board while the game is paused.
class TPauseCover : public QWidget
{
  public:
    explicit TPauseCover(QWidget *parent) : QWidget(parent)
    {
        setAccessibleName(PauseText);
        setAccessibleDescription(PauseHint);
    }

  protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
        p.setPen(QColor(255, 165, 0));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::WindowText));
        QFont big(QStringLiteral("Verdana"));
        big.setPointSize(28);
        big.setBold(true);
        p.setFont(big);
        const QRect upper(0, 0, width(), height() / 2);
        p.drawText(upper, Qt::AlignHCenter | Qt::AlignBottom, PauseText);
        QFont small = font();
        small.setPixelSize(12);
        p.setFont(small);
        p.drawText(QRect(8, height() / 2 + 12, width() - 16, height() / 2 - 12),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, PauseHint);
    }
};

bool IsModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

// The modifier that a modifier key holds down; none for another key.
Qt::KeyboardModifiers ModifierOfKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Alt:
        return Qt::AltModifier;
    case Qt::Key_Meta:
        return Qt::MetaModifier;
    case Qt::Key_AltGr:
        return Qt::GroupSwitchModifier;
    default:
        return Qt::NoModifier;
    }
}
} // namespace

void TFrmMain::CreateBoardHelp()
{
    // The hint's sentence, wrapped, where it hides nothing (PlaceHint).
    LbTipp = new QLabel(this);
    LbTipp->setTextFormat(Qt::PlainText);
    LbTipp->setWordWrap(true);
    LbTipp->setAutoFillBackground(true);
    LbTipp->setFrameStyle(QFrame::Box | QFrame::Plain);
    LbTipp->setContentsMargins(4, 2, 4, 2);
    LbTipp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    {
        QPalette pal = LbTipp->palette();
        pal.setColor(QPalette::Window, BoardColours::HintBack);
        pal.setColor(QPalette::WindowText, BoardColours::Value);
        LbTipp->setPalette(pal);
    }
    LbTipp->hide();

    PauseCover = new TPauseCover(SGField);
    PauseCover->hide();
    connect(FGame, &TGame::PauseChanged, this, [this](bool paused) { ShowPause(paused); });
    connect(FGame, &TGame::Changed, this, [this] {
        if (!FGame->ShownHint() && LbTipp->isVisible())
            HideHint();
    });

    SGField->OnCellDescription = [this](int x, int y) { return CellDescription(x, y); };
    // Keys and clicks anywhere in the window end a pause or take the hint
    // off the board.
    qApp->installEventFilter(this);
}

void TFrmMain::TippClick()
{
    // The first hint of a puzzle counts its solutions, away from the window
    // thread; later ones take about a millisecond.
    CountGivensForHint();
    TGame::THintResult r;
    {
        struct TCursor {
            TCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
            ~TCursor() { QApplication::restoreOverrideCursor(); }
        } hourglass;
        r = FGame->RequestHint();
    }
    if (r == TGame::THintResult::CarriedOut) {
        // In practice, the steps before the practised one were carried out
        // and its hint is shown.
        const bool next = FGame->ShownHint() != nullptr;
        if (!next)
            HideHint();
        ShowCarriedOutSteps();
        if (next)
            ShowHint();
    } else {
        ShowHint();
    }
    FocusBoard();
}

void TFrmMain::ShowHint()
{
    const THint *hint = FGame->ShownHint();
    if (!hint) {
        HideHint();
        return;
    }
    const QString text = QString::fromStdString(hint->Text);
    ShowHintSentence(text);
    SGField->update();
    Announce(text);
    // The cells the hint names now describe their part in it.
    for (int x = 0; x < Sudoku().FSize; ++x)
        for (int y = 0; y < Sudoku().FSize; ++y)
            if (hint->Names(x, y)) {
                QAccessibleEvent changed(SGField, QAccessible::DescriptionChanged);
                changed.setChild(y * Sudoku().FSize + x);
                SendBoardAccessibleEvent(changed);
            }
}

void TFrmMain::ShowHintSentence(const QString &text)
{
    LbTipp->setText(text);
    LbTipp->setToolTip(text);
    LbTipp->setAccessibleName(text);
    PlaceHint();
}

// The free room of the window: below the board, or in the panel below its
// last control, whichever holds the wrapped sentence whole. Where neither
// does, the sentence goes beside the window: below it, above it, or at the
// bottom of the screen.
void TFrmMain::PlaceHint()
{
    if (!LbTipp || LbTipp->text().isEmpty())
        return;
    // In the window's coordinates: the board and the panel may lie inside
    // other widgets (the panel scrolls on a low screen).
    const int statusTop = StatusBar1->mapTo(this, QPoint(0, 0)).y();
    const QRect board(SGField->mapTo(this, QPoint(0, 0)), SGField->size());
    const QPoint panelAt = PnSudoku->mapTo(this, QPoint(0, 0));
    int panelBottom = panelAt.y();
    for (QWidget *w : PnSudoku->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(PnSudoku))
            panelBottom = std::max(panelBottom, panelAt.y() + w->geometry().bottom() + 1);
    const QRect rooms[] = {
        QRect(board.left(), board.bottom() + 5, board.width(), statusTop - board.bottom() - 7),
        QRect(panelAt.x() + 8, panelBottom + 6, PnSudoku->width() - 16,
              statusTop - panelBottom - 8),
    };
    for (const QRect &room : rooms) {
        if (room.width() < 40 || LbTipp->heightForWidth(room.width()) > room.height())
            continue;
        if (LbTipp->isWindow()) {
            LbTipp->hide();
            LbTipp->setParent(this, Qt::Widget);
        }
        LbTipp->setGeometry(room.x(), room.y(), room.width(), LbTipp->heightForWidth(room.width()));
        LbTipp->show();
        LbTipp->raise();
        return;
    }
    if (!LbTipp->isWindow()) {
        LbTipp->hide();
        LbTipp->setParent(this, Qt::ToolTip | Qt::FramelessWindowHint);
        LbTipp->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    const QRect frame = frameGeometry();
    const QRect area = Seams.ScreenArea ? Seams.ScreenArea(*this) : QRect();
    const int width = frame.width();
    const int height = LbTipp->heightForWidth(width);
    QPoint at(frame.left(), frame.bottom() + 1);
    if (!area.isEmpty() && at.y() + height > area.bottom() + 1) {
        if (frame.top() - height >= area.top())
            at.setY(frame.top() - height);
        else
            at.setY(area.bottom() + 1 - height);
    }
    LbTipp->setGeometry(QRect(at, QSize(width, height)));
    LbTipp->show();
    LbTipp->raise();
}

void TFrmMain::HideHint()
{
    const bool shown = FGame && FGame->ShownHint();
    if (FGame)
        FGame->ClearHint();
    if (LbTipp)
        LbTipp->hide();
    if (shown) {
        SGField->setAccessibleDescription(QString());
        SGField->update();
    }
}

void TFrmMain::NotizenAusfuellenClick()
{
    HideHint();
    if (!FGame->FillNotes())
        return;
    if (!CBShowRemarks->isChecked()) {
        CBShowRemarks->setChecked(true);
        CBShowRemarksClick();
    }
    SetUndoButtons();
    SGField->update();
    SGField->NotifyCellChanged(SGField->Col(), SGField->Row());
    FocusBoard();
}

void TFrmMain::PauseClick()
{
    if (FGame->Paused())
        FGame->Resume();
    else
        FGame->Pause();
}

void TFrmMain::ShowPause(bool paused)
{
    if (paused) {
        Timer1->stop();
        Timer2->stop();
        HideHint();
        if (FCellPopup)
            FCellPopup->close();
        PauseCover->setGeometry(SGField->rect());
        PauseCover->show();
        PauseCover->raise();
        UpdateTimePanel();
        Announce(PauseText + QStringLiteral(". ") + PauseHint);
        return;
    }
    PauseCover->hide();
    if (FGame->ClockRunning())
        Timer1->start();
    UpdateTimePanel();
    Announce(ResumedText);
}

void TFrmMain::SetHighlightUnits(bool on)
{
    FSettings.HighlightUnits = on;
    if (Seams.SaveSettings)
        Seams.SaveSettings(FSettings);
    SGField->update();
    FollowHighlight();
}

void TFrmMain::SetMarkSameValue(bool on)
{
    FSettings.MarkSameValue = on;
    if (Seams.SaveSettings)
        Seams.SaveSettings(FSettings);
    SGField->update();
    FollowHighlight();
}

void TFrmMain::FollowHighlight()
{
    // A Killer-Sudoku's cage of the selection has the stronger outline.
    if (FGame && FGame->HasPuzzle() && Sudoku().Rules().HasCages()) {
        const TRules &rules = Sudoku().Rules();
        const int cage = rules.CageOf(SGField->Col(), SGField->Row());
        if (cage != FShownCage) {
            for (int x = 0; x < SGField->ColCount(); ++x)
                for (int y = 0; y < SGField->RowCount(); ++y)
                    if (const int k = rules.CageOf(x, y); k == cage || k == FShownCage)
                        SGField->InvalidateCell(x, y);
            FShownCage = cage;
        }
    }
    THighlight now;
    int value = 0;
    if (FGame && FGame->HasPuzzle() && !InputMode() && (HighlightUnits() || MarkSameValue())) {
        now = HighlightFor(Sudoku(), SGField->Col(), SGField->Row());
        value = Sudoku().GetValue(SGField->Col(), SGField->Row());
        if (!HighlightUnits())
            now.Area.reset();
        if (!MarkSameValue()) {
            now.SameValue.reset();
            now.SameNote.reset();
        }
    }
    TCellSet changed = now.Area ^ FShownMark.Area;
    // Another value marks other notes in the same cells.
    if (value == FShownMarkValue)
        changed |= (now.SameValue ^ FShownMark.SameValue) | (now.SameNote ^ FShownMark.SameNote);
    else
        changed |= now.SameValue | FShownMark.SameValue | now.SameNote | FShownMark.SameNote;
    FShownMark = now;
    FShownMarkValue = value;
    if (changed.none())
        return;
    for (int x = 0; x < SGField->ColCount(); ++x)
        for (int y = 0; y < SGField->RowCount(); ++y)
            if (changed[CellIndex(x, y)])
                SGField->InvalidateCell(x, y);
}

// The part cell (X, Y) plays in the shown hint; empty when none.
static QString HintPart(const THint &hint, int x, int y)
{
    if (!hint.Names(x, y))
        return QString();
    const int i = CellIndex(x, y);
    if (hint.Kind == THint::TKind::WrongValue)
        return QStringLiteral("Tipp: Dieser Wert passt nicht zur Lösung.");
    if (hint.Targets[i]) {
        const TLogicStep &step = hint.Step;
        for (int k = 0; k < step.PlacementCount; ++k)
            if (step.Placements[k].X == x && step.Placements[k].Y == y)
                return QStringLiteral("Tipp: Hier gehört die %1 hin.")
                    .arg(step.Placements[k].Value);
        QStringList struck;
        for (int k = 0; k < step.EliminationCount; ++k)
            if (step.Eliminations[k].X == x && step.Eliminations[k].Y == y)
                struck << QString::number(step.Eliminations[k].Value);
        return QStringLiteral("Tipp: Hier entfällt %1.").arg(struck.join(QStringLiteral(", ")));
    }
    if (hint.Pattern[i])
        return QStringLiteral("Tipp: Dieses Feld gehört zum Muster des Schritts.");
    return QStringLiteral("Tipp: Dieses Feld liegt in einer genannten Einheit.");
}

QString TFrmMain::CellDescription(int x, int y) const
{
    if (!FGame)
        return QString();
    // The selected cell has the focus: it also carries what was announced,
    // so that a screen reader that reads the focused cell hears it.
    const bool focused = x == SGField->Col() && y == SGField->Row();
    if (FGame->Paused())
        return focused ? PauseText + QStringLiteral(". ") + PauseHint : QString();
    const THint *hint = FGame->ShownHint();
    if (!hint)
        return QString();
    const QString part = HintPart(*hint, x, y);
    if (!focused)
        return part;
    const QString sentence = QString::fromStdString(hint->Text);
    return part.isEmpty() ? sentence : sentence + QLatin1Char(' ') + part;
}

void TFrmMain::Announce(const QString &text)
{
    // The board has the keyboard focus: screen readers read its description
    // and hear the alert. (Qt 6.4 has no announcement event of its own; its
    // alert on the focused board is what screen readers speak at once.)
    SGField->setAccessibleDescription(text);
    QAccessibleEvent description(SGField, QAccessible::DescriptionChanged);
    SendBoardAccessibleEvent(description);
    QAccessibleEvent alert(SGField, QAccessible::Alert);
    SendBoardAccessibleEvent(alert);
    if (SGField->ColCount() > 0) {
        QAccessibleEvent focused(SGField, QAccessible::DescriptionChanged);
        focused.setChild(SGField->Row() * SGField->ColCount() + SGField->Col());
        SendBoardAccessibleEvent(focused);
    }
}

bool TFrmMain::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == this && LbTipp && LbTipp->isWindow() && LbTipp->isVisible()) {
        // The sentence beside the window goes with it.
        if (type == QEvent::Move || type == QEvent::Resize)
            PlaceHint();
        else if (type == QEvent::Hide)
            LbTipp->hide();
    }
    if (type == QEvent::KeyRelease && FPauseEndKey != 0) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == FPauseEndKey && !key->isAutoRepeat()) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && widget->window() == this) {
                FPauseEndKey = 0;
                return true;
            }
        }
    }
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress &&
        type != QEvent::MouseButtonDblClick && type != QEvent::ShortcutOverride &&
        type != QEvent::ContextMenu)
        return QWidget::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this || !FGame)
        return QWidget::eventFilter(watched, event);
    if (FGame->Paused()) {
        if (type == QEvent::ShortcutOverride) {
            // No shortcut fires: the key arrives as a key press and ends the
            // pause.
            event->accept();
            return true;
        }
        if (type == QEvent::KeyPress) {
            // The key that ends the pause enters nothing, and neither does
            // the combination it begins: a held Ctrl with Z, Y or a digit,
            // or the key's own repeats, until it is let go.
            const auto *key = static_cast<QKeyEvent *>(event);
            FPauseEndKey = key->key() != 0 ? key->key() : -1;
        }
        if (type != QEvent::ContextMenu)
            FGame->Resume();
        return true;
    }
    if (FPauseEndKey != 0 && (type == QEvent::KeyPress || type == QEvent::ShortcutOverride)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers held = ModifierOfKey(FPauseEndKey);
        const bool swallowed =
            held != Qt::NoModifier ? bool(key->modifiers() & held) : key->key() == FPauseEndKey;
        if (swallowed) {
            event->accept();
            return true;
        }
        // The key was let go unseen (the release went elsewhere).
        FPauseEndKey = 0;
    }
    // Ctrl++, Ctrl+- and Ctrl+0 zoom wherever the keyboard is in the window.
    if (type == QEvent::KeyPress && ZoomKey(*static_cast<QKeyEvent *>(event)))
        return true;
    if (!FGame->ShownHint())
        return QWidget::eventFilter(watched, event);
    if (type == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keys that open the cell's popup keep the hint: its "Tipp" carries
        // it out.
        const bool opensPopup =
            key->key() == Qt::Key_Menu ||
            (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
        if (!IsModifierKey(key->key()) && !opensPopup)
            HideHint();
    } else if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        // "Tipp" in the menu carries the hint out: the menu bar keeps it.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
            !qobject_cast<QMenuBar *>(watched))
            HideHint();
    }
    return QWidget::eventFilter(watched, event);
}
