// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu bar above the client area ("Spiel", "Bearbeiten",
// "Ansicht", "Art", "Hilfe"), made from the window's actions, its place and
// its choice in the settings file, full screen, "Über ...", and the kind of
// the puzzle on the board in the title, the status bar and "Eindeutig
// lösbar".
#include "Main.h"

#include "AppInfo.h"
#include "ExtDlg.h"
#include "MainActions.h"
#include "StatusBar.h"

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QShortcutEvent>
#include <QToolButton>

namespace
{
// Alt+A opens the kind menu below the size list, with the menu bar shown
// or not: the menu bar's "Art" gives its key to it.
class TKindKey : public QObject
{
  public:
    TKindKey(QMenuBar *bar, TFrmMain &form) : QObject(bar), FForm(form)
    {
        bar->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Shortcut &&
            static_cast<QShortcutEvent *>(event)->key() == QKeySequence(Qt::ALT | Qt::Key_A)) {
            FForm.ShowVariantMenu();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    TFrmMain &FForm;
};
} // namespace

void TFrmMain::CreateMenus()
{
    FActions = new TMainActions(*this);
    TMainActions &a = *FActions;
    FMenuBar = new QMenuBar(this);
    FMenuBar->setNativeMenuBar(false);
    auto menu = [this](const QString &title, const QList<QAction *> &entries) {
        QMenu *m = FMenuBar->addMenu(title);
        m->setToolTipsVisible(true);
        for (QAction *e : entries) {
            if (e)
                m->addAction(e);
            else
                m->addSeparator();
        }
        connect(m, &QMenu::aboutToShow, this, [this] { FActions->Update(); });
        return m;
    };
    menu(QStringLiteral("&Spiel"),
         {a.Erzeugen, a.Eingabe, a.Neustart, nullptr, a.Laden, a.Speichern, a.Drucken, nullptr,
          a.Statistik, nullptr, a.Beenden});
    menu(QStringLiteral("&Bearbeiten"),
         {a.Rueckgaengig, a.Wiederholen, nullptr, a.Kopieren, a.SpielstandKopieren, a.Einfuegen,
          nullptr, a.Merken, a.Zurueck, nullptr, a.Tipp, a.NotizenAusfuellen, a.Spingsen, a.Pause,
          a.Loesen});
    menu(QStringLiteral("A&nsicht"),
         {a.NotizenAnzeigen, a.MoeglicheWerte, a.FehlerHervorheben, nullptr, a.Zahlen, a.Buchstaben,
          nullptr, a.Bereich, a.GleicheWerte, nullptr, a.Vergroessern, a.Verkleinern,
          a.Originalgroesse, nullptr, a.Vollbild, a.Menueleiste});
    QList<QAction *> kinds = a.Arten;
    kinds << nullptr << a.Eindeutig << a.Symmetrisch;
    menu(QStringLiteral("&Art"), kinds);
    menu(QStringLiteral("&Hilfe"),
         {a.Hilfe, a.HilfeSpielfeld, nullptr, a.Loesungsweg, a.Ueben, nullptr, a.Ueber});
    new TKindKey(FMenuBar, *this);
    // The button of menus that find no room (a narrow window).
    for (QToolButton *more : FMenuBar->findChildren<QToolButton *>())
        more->setAccessibleName(QStringLiteral("Weitere Menüs"));

    // The states that follow the game.
    for (auto signal : {&TGame::Changed, &TGame::ClockStarted, &TGame::ClockStopped})
        connect(FGame, signal, FActions, [this] { FActions->Update(); });
    connect(FGame, &TGame::PauseChanged, FActions, [this] { FActions->Update(); });

    FMenuBar->setVisible(FSettings.MenuBar);
    if (FVariantKey)
        FVariantKey->setEnabled(!FSettings.MenuBar);
    FollowKindChoice();
    FActions->Update();
}

int TFrmMain::MenuHeight() const
{
    return FMenuBar && !FMenuBar->isHidden() ? FMenuBar->sizeHint().height() : 0;
}

QSize TFrmMain::Chrome() const
{
    return FrameExtra() + QSize(0, MenuHeight());
}

QSize TFrmMain::ClientSize() const
{
    return QSize(width(), std::max(0, height() - MenuHeight()));
}

void TFrmMain::PlaceClient()
{
    const int top = MenuHeight();
    if (FMenuBar && top > 0)
        FMenuBar->setGeometry(0, 0, width(), top);
    if (FClient)
        FClient->setGeometry(0, top, width(), std::max(0, height() - top));
}

bool TFrmMain::MenuBarShown() const
{
    return FMenuBar && !FMenuBar->isHidden();
}

void TFrmMain::ShowMenuBar(bool shown)
{
    if (!FMenuBar)
        return;
    if (shown != MenuBarShown()) {
        // The client area keeps its size: the window grows or shrinks by the
        // menu bar, unless it fills the screen.
        const QSize client = ClientSize();
        FMenuBar->setVisible(shown);
        if (FVariantKey)
            FVariantKey->setEnabled(!shown);
        UpdateMinimumSize();
        if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
            ArrangeBoard();
        else {
            SetClientSize(client);
            KeepOnScreen();
        }
    }
    if (FSettings.MenuBar != shown) {
        FSettings.MenuBar = shown;
        // Written only when it changed; a choice that cannot be written is
        // still used until the program ends.
        if (Seams.SaveSettings)
            Seams.SaveSettings(FSettings);
    }
    if (FActions)
        FActions->Update();
    FocusBoard();
}

void TFrmMain::ToggleFullScreen()
{
    setWindowState(windowState() ^ Qt::WindowFullScreen);
    if (FActions)
        FActions->Update();
}

void TFrmMain::AboutClick()
{
    TExtDialog about(this);
    about.SetDialogType(mtInformation);
    about.SetTitle(QStringLiteral("Über Kvell`s Sudoku-Generator"));
    about.SetInfo({QString::fromStdString(AppTitle), QString(),
                   QStringLiteral("Sudokus in drei Größen und vier Arten:"),
                   QStringLiteral("Klassisch, X-Sudoku, Puzzle-Sudoku und Killer-Sudoku."),
                   QString(),
                   QStringLiteral("Freie Software unter der GNU General Public License,"),
                   QStringLiteral("Version 3 oder später.")});
    about.Execute();
    FocusBoard();
}

QString TFrmMain::BoardKindName() const
{
    if (!FGame || !FGame->HasPuzzle())
        return QString();
    const auto v = static_cast<std::size_t>(Sudoku().Rules().Variant());
    return v < VariantNames.size() ? QString::fromStdString(VariantNames[v]) : QString();
}

void TFrmMain::ShowKind()
{
    if (!FGame || !FGame->HasPuzzle())
        return;
    const int kind = static_cast<int>(Sudoku().Rules().Variant());
    if (kind == FShownKind)
        return;
    FShownKind = kind;
    const QString name = BoardKindName();
    // A classic puzzle keeps the program's own title.
    const QString title = QString::fromStdString(AppTitle);
    setWindowTitle(kind == 0 ? title : title + QStringLiteral(" – ") + name);
    StatusBar1->SetText(KindPanel, name);
}

void TFrmMain::FollowKindChoice()
{
    if (!CBEindeutig)
        return;
    // Variants always have exactly one solution: the box says so and cannot
    // be changed; the player's own choice returns with "Klassisch".
    const bool variant = ChosenVariant() != TVariant::Classic;
    CBEindeutig->setChecked(variant || FSettings.UniquePuzzles);
    // In input mode the whole level group is disabled.
    CBEindeutig->setEnabled(!variant && GBLevel->isEnabled());
}
