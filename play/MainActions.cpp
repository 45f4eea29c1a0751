// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands as actions: texts, keys, states, and what each
// one runs.
#include "MainActions.h"

#include "ImageButtons.h"
#include "Main.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QRadioButton>

namespace
{
// Keeps an action's enabled and checked state with its control's.
class TStateFollower : public QObject
{
  public:
    // Parented to the action, so the follower is deleted with it. It listens to the button's
    // toggled signal and its events, and syncs once at once so the action starts out matching the
    // button.
    TStateFollower(QAction *action, QAbstractButton *button)
        : QObject(action), FAction(action), FButton(button)
    {
        // QAbstractButton has no signal for a change of its enabled state; the EnabledChange event
        // seen through this filter is the only way to notice setEnabled on the button.
        button->installEventFilter(this);
        connect(button, &QAbstractButton::toggled, action, [this] { Follow(); });
        Follow();
    }

    // Copies the button's enabled state, and its checked state only where the action is checkable
    // (Bind made it so exactly when the button is).
    void Follow()
    {
        FAction->setEnabled(FButton->isEnabled());
        if (FAction->isCheckable())
            FAction->setChecked(FButton->isChecked());
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the watched button's EnabledChange matters; the base class result is passed on, so
        // the event still reaches the button.
        if (watched == FButton && event->type() == QEvent::EnabledChange)
            Follow();
        return QObject::eventFilter(watched, event);
    }

  private:
    QAction *FAction;
    QAbstractButton *FButton;
};

// Wraps a key combination such as Ctrl+N in a sequence, so the brace lists given to Make read as
// plain key lists.
QKeySequence Keys(QKeyCombination keys)
{
    return QKeySequence(keys);
}
} // namespace

// The actions are built menu by menu. Each is either bound to a panel control (Bind), so
// triggering clicks it, or runs a window method through Run (OnTrigger). The controls and
// MnVariante must already exist, since their pointers and the kind actions are read here. Update
// at the end gives the states no control carries.
TMainActions::TMainActions(TFrmMain &form) : QObject(&form), FForm(form)
{
    TFrmMain &f = form;

    // "Spiel".
    Erzeugen = Make(QStringLiteral("&Neues Sudoku erzeugen"), {Keys(Qt::CTRL | Qt::Key_N)});
    Bind(Erzeugen, f.BtnErzeugen);
    Eingabe = Make(QStringLiteral("&Eigenes Sudoku eingeben"));
    Eingabe->setCheckable(true);
    // "Eingabe" is a latching button of its own kind: a press toggles it.
    connect(Eingabe, &QAction::triggered, this, [this] {
        FForm.BtnEingabe->Press();
        Eingabe->setChecked(FForm.BtnEingabe->Down());
    });
    // A mouse press on the button also moves the action, and its enabled state is copied here
    // because no TStateFollower watches this button.
    for (auto signal : {&TImgSpeedBtn::OnBtnDown, &TImgSpeedBtn::OnBtnUp, &TImgSpeedBtn::OnClick})
        connect(f.BtnEingabe, signal, Eingabe, [this] {
            // After the handler: it may have released the button again.
            Eingabe->setChecked(FForm.BtnEingabe->Down());
            Eingabe->setEnabled(FForm.BtnEingabe->isEnabled());
        });
    Neustart = Make(QStringLiteral("Ne&ustart ..."));
    Bind(Neustart, f.BtnRestart);
    Loesen = Make(QStringLiteral("&Lösen"));
    Bind(Loesen, f.BtnLoesen);
    Tipp = Make(QStringLiteral("&Tipp"), {Keys(Qt::Key_F2)});
    OnTrigger(Tipp, &TFrmMain::TippClick);
    NotizenAusfuellen = Make(QStringLiteral("&Notizen ausfüllen"), {Keys(Qt::Key_F3)});
    OnTrigger(NotizenAusfuellen, &TFrmMain::NotizenAusfuellenClick);
    Spingsen = Make(QStringLiteral("S&pingsen"));
    Bind(Spingsen, f.BtnSpingsen);
    Pause = Make(QStringLiteral("P&ause"), {Keys(Qt::Key_F4), Keys(Qt::Key_Pause)});
    OnTrigger(Pause, &TFrmMain::PauseClick);
    Laden = Make(QStringLiteral("&Laden ..."), {Keys(Qt::CTRL | Qt::Key_O)});
    Bind(Laden, f.BtnLaden);
    Speichern = Make(QStringLiteral("&Speichern ..."), {Keys(Qt::CTRL | Qt::Key_S)});
    Bind(Speichern, f.BtnSpeichern);
    Drucken = Make(QStringLiteral("&Drucken ..."), {Keys(Qt::CTRL | Qt::Key_P)});
    Bind(Drucken, f.BtnDrucken);
    Statistik = Make(QStringLiteral("Stat&istik ..."), {Keys(Qt::Key_F6)});
    OnTrigger(Statistik, &TFrmMain::StatistikClick);
    Beenden = Make(QStringLiteral("&Beenden"), {Keys(Qt::CTRL | Qt::Key_Q)});
    // Goes through close(), so closing from the menu meets the same closeEvent as closing the
    // window's frame.
    connect(Beenden, &QAction::triggered, &f, [&f] { f.close(); });

    // "Bearbeiten".
    Rueckgaengig = Make(QStringLiteral("&Rückgängig"), {Keys(Qt::CTRL | Qt::Key_Z)});
    Bind(Rueckgaengig, f.BtnUndo);
    Wiederholen = Make(QStringLiteral("&Wiederholen"),
                       {Keys(Qt::CTRL | Qt::Key_Y), Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    OnTrigger(Wiederholen, &TFrmMain::Redo);
    Kopieren = Make(QStringLiteral("Sudoku &kopieren"),
                    {Keys(Qt::CTRL | Qt::Key_C), Keys(Qt::CTRL | Qt::Key_Insert)});
    Kopieren->setToolTip(QStringLiteral("Kopiert die Vorgaben als eine Zeile."));
    OnTrigger(Kopieren, &TFrmMain::CopyGivensClick);
    SpielstandKopieren =
        Make(QStringLiteral("Spielstand k&opieren"),
             {Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_C), Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert)});
    OnTrigger(SpielstandKopieren, &TFrmMain::CopyBoardClick);
    Einfuegen = Make(QStringLiteral("Sudoku &einfügen"), {Keys(Qt::CTRL | Qt::Key_V)});
    OnTrigger(Einfuegen, &TFrmMain::PasteClick);
    Merken = Make(QStringLiteral("&Merken"));
    Bind(Merken, f.BtnMerken);
    Zurueck = Make(QStringLiteral("&Zurück zum Gemerkten"));
    Bind(Zurueck, f.BtnZurueck);

    // "Ansicht".
    NotizenAnzeigen = Make(QStringLiteral("&Notizen erlauben / anzeigen"));
    Bind(NotizenAnzeigen, f.CBShowRemarks);
    MoeglicheWerte = Make(QStringLiteral("&Mögliche Werte anzeigen"));
    Bind(MoeglicheWerte, f.CBShowHelp);
    FehlerHervorheben = Make(QStringLiteral("&Fehlerhafte Werte hervorheben"));
    Bind(FehlerHervorheben, f.CBShowError);
    Zahlen = Make(QStringLiteral("Werte als &Zahlen"));
    Buchstaben = Make(QStringLiteral("Werte als &Buchstaben"));
    // The group makes the two actions exclusive, like the radio buttons they are bound to; Bind
    // makes both checkable because the radio buttons are.
    auto *values = new QActionGroup(this);
    for (QAction *a : {Zahlen, Buchstaben})
        values->addAction(a);
    Bind(Zahlen, f.RBDigits);
    Bind(Buchstaben, f.RBChars);
    Bereich = Make(QStringLiteral("Zeile, Spalte und Block &hervorheben"));
    Bereich->setCheckable(true);
    // These options have no panel control: the change runs through Run, so an error is shown in a
    // box, and Update sets the check mark back from the window's option.
    connect(Bereich, &QAction::triggered, this,
            [this](bool on) { FForm.Run([this, on] { FForm.SetHighlightUnits(on); }); });
    GleicheWerte = Make(QStringLiteral("&Gleiche Werte markieren"));
    GleicheWerte->setCheckable(true);
    connect(GleicheWerte, &QAction::triggered, this,
            [this](bool on) { FForm.Run([this, on] { FForm.SetMarkSameValue(on); }); });
    Vergroessern = Make(QStringLiteral("&Vergrößern"), {Keys(Qt::CTRL | Qt::Key_Plus)});
    Verkleinern = Make(QStringLiteral("V&erkleinern"), {Keys(Qt::CTRL | Qt::Key_Minus)});
    Originalgroesse = Make(QStringLiteral("&Originalgröße"), {Keys(Qt::CTRL | Qt::Key_0)});
    // Each action passes its direction to Zoom: 1 larger, -1 smaller, 0 the size the board asks
    // for.
    const std::pair<QAction *, int> zoom[] = {
        {Vergroessern, 1}, {Verkleinern, -1}, {Originalgroesse, 0}};
    for (const auto &[action, direction] : zoom) {
        // The window's own key handling takes these keys (not the keypad's);
        // the menu shows them.
        action->setShortcutContext(Qt::WidgetShortcut);
        const int d = direction;
        connect(action, &QAction::triggered, this,
                [this, d] { FForm.Run([this, d] { FForm.Zoom(d); }); });
    }
    Vollbild = Make(QStringLiteral("Vo&llbild"), {Keys(Qt::Key_F11)});
    Vollbild->setCheckable(true);
    OnTrigger(Vollbild, &TFrmMain::ToggleFullScreen);
    Menueleiste = Make(QStringLiteral("Men&üleiste"), {Keys(Qt::CTRL | Qt::Key_M)});
    Menueleiste->setCheckable(true);
    connect(Menueleiste, &QAction::triggered, this,
            [this](bool on) { FForm.Run([this, on] { FForm.ShowMenuBar(on); }); });

    // "Art": the kind menu's actions.
    if (f.MnVariante)
        for (QAction *kind : f.MnVariante->actions()) {
            Arten << kind;
            FAll << kind;
        }
    Eindeutig = Make(QStringLiteral("&Eindeutig lösbar"));
    Bind(Eindeutig, f.CBEindeutig);
    Symmetrisch = Make(QStringLiteral("&Symmetrische Vorgaben"));
    Symmetrisch->setCheckable(true);
    connect(Symmetrisch, &QAction::triggered, this,
            [this](bool on) { FForm.Run([this, on] { FForm.SetSymmetricGivens(on); }); });

    // "Hilfe".
    Hilfe = Make(QStringLiteral("&Hilfe ..."));
    Bind(Hilfe, f.BtnHilfe);
    HilfeSpielfeld = Make(QStringLiteral("Hilfe zum &Spielfeld"), {Keys(Qt::Key_F1)});
    connect(HilfeSpielfeld, &QAction::triggered, this,
            [this] { FForm.ShowHelp(TFrmMain::HelpContext); });
    Loesungsweg = Make(QStringLiteral("&Lösungsweg ..."), {Keys(Qt::Key_F7)});
    OnTrigger(Loesungsweg, &TFrmMain::LoesungswegClick);
    Ueben = Make(QStringLiteral("Üben: &Technik ..."));
    OnTrigger(Ueben, &TFrmMain::UebenClick);
    Ueber = Make(QStringLiteral("Ü&ber Kvell`s Sudoku-Generator ..."));
    OnTrigger(Ueber, &TFrmMain::AboutClick);

    // Every key works also while the menu bar is hidden.
    for (QAction *a : std::as_const(FAll))
        if (!a->shortcuts().isEmpty())
            f.addAction(a);
    Update();
}

// Every action is owned by this object and listed in FAll. A key makes it a window-wide shortcut;
// the zoom actions narrow that afterwards.
QAction *TMainActions::Make(const QString &text, const QList<QKeySequence> &keys)
{
    auto *action = new QAction(text, this);
    if (!keys.isEmpty()) {
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    FAll << action;
    return action;
}

// A null button (CBEindeutig may be none) leaves the action unbound. The action toggles itself
// before triggered is sent, so after click() its checked state is read back from the button; a
// handler that refused the change thus corrects the action.
void TMainActions::Bind(QAction *action, QAbstractButton *button)
{
    if (!button)
        return;
    action->setCheckable(button->isCheckable());
    connect(action, &QAction::triggered, button, [action, button] {
        button->click();
        if (action->isCheckable())
            action->setChecked(button->isChecked());
    });
    new TStateFollower(action, button);
}

// The member function pointer is called on the window inside Run, so an error that escapes it is
// shown in the standard error box.
void TMainActions::OnTrigger(QAction *action, void (TFrmMain::*command)())
{
    connect(action, &QAction::triggered, this,
            [this, command] { FForm.Run([this, command] { (FForm.*command)(); }); });
}

// Compares the pressed combination with every key of every action in FAll, the kind actions
// included; e.g. Ctrl+Shift+Z matches Wiederholen's second key. It returns at the first match,
// false when none.
bool TMainActions::IsCommandKey(const QKeyEvent &key) const
{
    const QKeySequence pressed(key.keyCombination());
    for (const QAction *a : FAll)
        for (const QKeySequence &k : a->shortcuts())
            if (k == pressed)
                return true;
    return false;
}

QList<QAction *> TMainActions::All() const
{
    return FAll;
}

// Recomputes what no control carries: Pause only while the clock runs outside input mode,
// Wiederholen while the undo list can redo, the kinds only outside input mode, and the check marks
// from the window's options.
void TMainActions::Update()
{
    const TGame &game = FForm.Game();
    const bool input = game.InputMode();
    Pause->setEnabled(game.ClockRunning() && !input);
    Wiederholen->setEnabled(game.UndoList().CanRedo());
    for (QAction *kind : std::as_const(Arten))
        kind->setEnabled(!input);
    Bereich->setChecked(FForm.HighlightUnits());
    GleicheWerte->setChecked(FForm.MarkSameValue());
    Symmetrisch->setChecked(FForm.SymmetricGivens());
    Menueleiste->setChecked(FForm.MenuBarShown());
    Vollbild->setChecked(FForm.windowState() & Qt::WindowFullScreen);
    Eingabe->setChecked(FForm.BtnEingabe->Down());
    // Where Ctrl+C may be note 3, the menu names Ctrl+Insert for copying;
    // both keys copy whenever the cell takes no note.
    const QKeySequence c(Qt::CTRL | Qt::Key_C), insert(Qt::CTRL | Qt::Key_Insert);
    const QKeySequence shiftC(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
        shiftInsert(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert);
    const bool notes = game.NotesAllowed() && !input;
    // The first key of the list is the one the menu shows. With notes allowed and no input, Ctrl+C
    // may be a note, so the list is {Ctrl+Insert, Ctrl+C}; otherwise {Ctrl+C, Ctrl+Insert}.
    const QList<QKeySequence> copy = notes ? QList{insert, c} : QList{c, insert};
    // Keys are reset only when the order changes; SpielstandKopieren always changes with Kopieren,
    // so one comparison serves both.
    if (Kopieren->shortcuts() != copy) {
        Kopieren->setShortcuts(copy);
        SpielstandKopieren->setShortcuts(notes ? QList{shiftInsert, shiftC}
                                               : QList{shiftC, shiftInsert});
    }
}
