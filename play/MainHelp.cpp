// SPDX-License-Identifier: GPL-3.0-or-later
// Help at the board in the main window: the hint with its line over the
// status bar, "Notizen ausfüllen", the pause with its cover, the two
// highlighting options, their keys and what screen readers hear of them.
#include "Main.h"

#include "BoardAccessible.h"
#include "CellPopup.h"
#include "StatusBar.h"
#include "SudokuGrid.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QShortcut>
#include <QTimer>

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
} // namespace

void TFrmMain::CreateBoardHelp()
{
    const struct {
        QKeySequence Keys;
        void (TFrmMain::*Handler)();
    } keys[] = {
        {QKeySequence(Qt::Key_F2), &TFrmMain::TippClick},
        {QKeySequence(Qt::Key_F3), &TFrmMain::NotizenAusfuellenClick},
        {QKeySequence(Qt::Key_F4), &TFrmMain::PauseClick},
        {QKeySequence(Qt::Key_Pause), &TFrmMain::PauseClick},
    };
    for (const auto &k : keys) {
        auto *shortcut = new QShortcut(k.Keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        const auto handler = k.Handler;
        connect(shortcut, &QShortcut::activated, this,
                [this, handler] { Run([this, handler] { (this->*handler)(); }); });
    }

    LbTipp = new QLabel(StatusBar1);
    LbTipp->setTextFormat(Qt::PlainText);
    LbTipp->setAutoFillBackground(true);
    LbTipp->setContentsMargins(4, 0, 4, 0);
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
    // The first hint of a puzzle counts its solutions (bounded, a fraction
    // of a second at most); later ones take about a millisecond.
    TGame::THintResult r;
    {
        struct TCursor {
            TCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
            ~TCursor() { QApplication::restoreOverrideCursor(); }
        } hourglass;
        r = FGame->RequestHint();
    }
    if (r == TGame::THintResult::CarriedOut) {
        HideHint();
        SetUndoButtons();
        RefreshCells();
        UpdateFilledPanel();
        SGField->update();
        SGField->NotifyCellChanged(SGField->Col(), SGField->Row());
        CompletionCheck();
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
    LbTipp->setGeometry(0, 1, StatusBar1->width(), StatusBar1->height() - 1);
    LbTipp->setFont(StatusBar1->font());
    const int room = LbTipp->width() - 8;
    LbTipp->setText(LbTipp->fontMetrics().elidedText(text, Qt::ElideRight, room));
    LbTipp->setToolTip(text);
    LbTipp->setAccessibleName(text);
    LbTipp->show();
    LbTipp->raise();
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
}

void TFrmMain::SetMarkSameValue(bool on)
{
    FSettings.MarkSameValue = on;
    if (Seams.SaveSettings)
        Seams.SaveSettings(FSettings);
    SGField->update();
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
    // and hear the alert.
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
        if (type != QEvent::ContextMenu)
            FGame->Resume();
        return true;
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
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            HideHint();
    }
    return QWidget::eventFilter(watched, event);
}
