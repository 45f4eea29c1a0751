// SPDX-License-Identifier: GPL-3.0-or-later
// TFrmMain: the main window. The board on the left, the control panel on the
// right, the status bar at the bottom. The game itself (the puzzle on the
// board, its history, input mode, peek and the solving clock) is a TGame
// (Game.h); the window shows it, forwards the player's input to it, asks the
// questions and keeps the display options.
//
// The window can be driven by tests on the offscreen platform: the dialogs
// answer through the message dialog's answer hook, and the file dialogs, the
// clock, the puzzle supply, the sound and the shutdown of the background work
// are std::function members that a test may replace.
#pragma once

#include "Game.h"
#include "PracticeGenerator.h"
#include "Settings.h"
#include "SolutionCounter.h"
#include "SudokuFeld.h"
#include "Undo.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QLabel;
class QMenu;
class QMenuBar;
class QPainter;
struct TCellLayout;
class QRadioButton;
class QCheckBox;
class QScrollArea;
class QShortcut;
class QFrame;
class QTimer;
class QToolButton;
class TCellPopup;
class TDataComboBox;
class TExtDialog;
class THelpWindow;
class TImgButton;
class TImgSpeedBtn;
class TKvlGroupBox;
class TKvlPanel;
class TMainActions;
class TStatusPanels;
class TStatisticsWindow;
class TSolutionPathWindow;
class TPracticeRunner;
class TSudokuGrid;
class TUniquenessCheck;
class TWindowWork;
struct TBoardRating;

// Fonts of the program on this system: "MS Sans Serif" is drawn with the
// Arial metrics of Liberation Sans (the fontconfig default, DejaVu Sans, is
// too wide for the captions).
void InstallProgramFonts();

class TGameAutoSave;
struct TAutoSaveGame;

class TFrmMain : public QWidget
{
    Q_OBJECT
  public:
    // Layout constants of the window (pixels).
    static constexpr int BoardLeft = 4;
    static constexpr int BoardTop = 4;
    static constexpr int PanelWidth = 193;
    static constexpr int StatusBarHeight = 19;
    static constexpr int MinClientHeight = 483;
    static constexpr int HelpContext = 2;
    // Cells are 40 pixels (42 where a box ends) unless the window would not
    // fit the screen; then they shrink, down to this size at most. A window
    // the player makes larger (mouse, maximize, Ctrl++) gives them more.
    static constexpr int CellSize = 40;
    static constexpr int MinCellSize = 20;

    // Seams, set before the constructor runs (see TFrmMainSeams) or
    // replaced afterwards.
    struct TSeams {
        // A puzzle of that size and level; the caller owns it.
        std::function<std::unique_ptr<TSudokuFeld>(TSizeIndex, int)> TakePuzzle;
        // Milliseconds of a monotonic clock.
        std::function<std::int64_t()> NowMs;
        // The file chosen in the open / save dialog; nothing when cancelled.
        // The argument is the dialog's initial folder.
        std::function<std::optional<std::string>(const std::string &)> ChooseOpenFile;
        std::function<std::optional<std::string>(const std::string &)> ChooseSaveFile;
        // The information sound of a refused value in input mode.
        std::function<void()> Beep;
        // Stops the background fill and waits for the generator (closing).
        std::function<void()> StopBackground;
        // Shows the status window's message (closing).
        std::function<void(const QString &)> ShowStatus;
        // The standard error box for an error that ends a command.
        std::function<void(const QString &)> ShowError;
        // The print dialog: size index, level, the board's puzzle, letters.
        std::function<void(TSizeIndex, int, const TSudokuFeld &, bool)> Print;
        // A puzzle with exactly one solution ("Eindeutig lösbar" checked).
        std::function<std::unique_ptr<TSudokuFeld>(TSizeIndex, int)> TakeUniquePuzzle;
        // The settings file of the program's choices (Settings.h).
        std::function<TSettings()> LoadSettings;
        std::function<bool(const TSettings &)> SaveSettings;
        // Solver steps after which the rating of the board is "unbekannt";
        // <= 0: the rating's own bound.
        int RatingStepLimit = 0;
        // The free area of the screen the window is on (logical pixels);
        // empty when unknown.
        std::function<QRect(const QWidget &)> ScreenArea;
        // A puzzle of a variant (X-Sudoku, Puzzle-Sudoku, Killer-Sudoku) of that size and
        // level, with exactly one solution; the caller owns it.
        std::function<std::unique_ptr<TSudokuFeld>(TVariant, TSizeIndex, int)> TakeVariantPuzzle;
        // The file whose blocks or cages an own Puzzle-Sudoku or
        // Killer-Sudoku (the variant) is entered with (a puzzle file of
        // that kind, or a text with its layout); nothing when cancelled.
        // The first argument is the initial folder.
        std::function<std::optional<std::string>(const std::string &, TVariant)> ChooseLayoutFile;
        // The clipboard's text, and a new text for it (MainClipStats.cpp).
        std::function<QString()> ReadClipboard;
        std::function<void(const QString &)> WriteClipboard;
        // A game that counts has ended: into the statistics (Statistics.h).
        std::function<TStatUpdate(const TGameEnd &)> RecordGame;
        // A puzzle with one solution and symmetric givens ("Eindeutig
        // lösbar" with "Symmetrische Vorgaben").
        std::function<std::unique_ptr<TSudokuFeld>(TSizeIndex, int)> TakeSymmetricPuzzle;
    };
    // The defaults of the seams of MainClipStats.cpp.
    static TSeams &AddClipStatsSeams(TSeams &seams);
    // The seams every new window starts with.
    static TSeams DefaultSeams();

    explicit TFrmMain(QWidget *parent = nullptr);
    TFrmMain(const TSeams &seams, QWidget *parent = nullptr);
    ~TFrmMain() override;

    TSeams Seams;

    // Controls.
    TSudokuGrid *SGField;
    TKvlPanel *PnSudoku;
    QLabel *Label7;
    TDataComboBox *CBGroesse;
    TImgSpeedBtn *BtnEingabe;
    TImgButton *BtnLoesen;
    TKvlGroupBox *GBLevel;
    QRadioButton *RBVeryEasy, *RBEasy, *RBMiddle, *RBHard, *RBVeryHard;
    TImgButton *BtnErzeugen, *BtnRestart, *BtnUndo, *BtnSpingsen, *BtnMerken, *BtnZurueck;
    TImgButton *BtnLaden, *BtnSpeichern;
    QCheckBox *CBShowRemarks, *CBShowHelp, *CBShowError;
    QLabel *Label2;
    QRadioButton *RBDigits, *RBChars;
    QFrame *Bevel1;
    TImgButton *BtnDrucken, *BtnHilfe;
    TKvlPanel *PnNotizen12;
    QLabel *Label3, *LbNotizen12, *LbNotizen16;
    TStatusPanels *StatusBar1;
    QTimer *Timer1, *Timer2;

    // "Eindeutig lösbar": "Erzeugen" makes puzzles with exactly one solution.
    // At the right end of the caption line of GBLevel.
    QCheckBox *CBEindeutig = nullptr;
    // The kind of puzzle "Erzeugen" and "Eingabe" make: "Klassisch" (first,
    // the default), "X-Sudoku", "Puzzle-Sudoku" (MainVariants.cpp). A menu
    // that opens below the size list (Alt+A, or "Art des Sudoku" in a
    // cell's popup).
    QMenu *MnVariante = nullptr;

    // Messages and questions.
    TExtDialog *DlgKeineLoesung, *DlgRestart, *MsgSudokuOK, *MsgSudokuError;
    // End of input with "Eindeutig lösbar" checked and givens that allow more
    // than one solution: "&Spielen" (1) or "&Weiter eingeben" (2).
    TExtDialog *DlgMehrereLoesungen = nullptr;
    TExtDialog *DlgNeuesSudoku, *DlgSchliessen, *MsgSaveError, *MsgLoadError;
    // At start, a game that the last run left unfinished: "&Fortsetzen" (1)
    // or "&Verwerfen" (2); and the note that its files cannot be read.
    TExtDialog *DlgFortsetzen = nullptr, *MsgSpielstandDefekt = nullptr;
    // Something that is no game lies under a slot's names; the game is kept
    // elsewhere or not at all. A save failed (a full disk).
    TExtDialog *MsgSpielstandBlockiert = nullptr, *MsgNichtGesichert = nullptr;

    // State (read by tests; changed only by the commands).
    TSizeIndex SizeIndex() const { return FGame->SizeIndex(); }
    bool Letters() const { return FGame->Letters(); }
    const TSudokuFeld &Sudoku() const { return FGame->Sudoku(); }
    int CellCount() const { return FGame->CellCount(); }
    bool ShowPossible() const { return FShowPossible; }
    bool ShowErrors() const { return FShowErrors; }
    bool NotesAllowed() const { return FGame->NotesAllowed(); }
    const TUndoList &UndoList() const { return FGame->UndoList(); }
    bool Modified() const { return FGame->Modified(); }
    bool InputMode() const { return FGame->InputMode(); }
    int PeekCountdown() const { return FGame->PeekCountdown(); }
    int PeekValue() const { return FGame->PeekValue(); }
    int PeekCol() const { return FGame->PeekCol(); }
    int PeekRow() const { return FGame->PeekRow(); }
    std::int64_t StartTimeMs() const { return FGame->StartTimeMs(); }
    // The cell size of the board now (CellSize when the window fits).
    int BoardCellSize() const { return FCellSize; }
    // Pixels that a box's last column and row have more than the others
    // (2 up to the described cell size, more with larger cells).
    int BoxLineExtra() const { return FLineExtra; }
    // The panel of controls scrolls when the window is too low for it.
    QScrollArea *PanelArea() const { return FPanelArea; }
    // The client size the player chose (mouse, Ctrl++ / Ctrl+-, or the
    // settings file); invalid while the window has the size the board asks
    // for.
    QSize PlayerSize() const { return FPlayerSize; }
    // The game on the board.
    TGame &Game() { return *FGame; }
    const TGame &Game() const { return *FGame; }
    // Long work (a take, a check, a count, a load) runs for the window on a
    // thread of its own; commands, keys and clicks are refused until it ends.
    bool Busy() const { return FBusy > 0; }
    THelpWindow *HelpWindow() const { return FHelp.get(); }
    // "Eindeutig lösbar" is checked.
    bool UniquePuzzles() const;
    // The kind chosen in MnVariante.
    TVariant ChosenVariant() const { return FVariant; }
    // Chooses the kind of the next puzzle and keeps the choice.
    void ChooseVariant(TVariant variant);
    // Opens the kind menu below the size list.
    void ShowVariantMenu();
    // Puzzles of the unique levels are made: "Eindeutig lösbar" is checked
    // or a variant is chosen (variants always have one solution).
    bool UniqueLevels() const { return UniquePuzzles() || ChosenVariant() != TVariant::Classic; }
    // The last uniqueness result shown for the board (unUnknown while none).
    TUniqueness Uniqueness() const { return FUniqueness; }
    // The count for the board's grid has been reported.
    bool UniquenessKnown() const { return FUniquenessPending == 0; }
    // The rating of a board with one solution has been reported (or there
    // is none to wait for).
    bool RatingKnown() const { return FRatingPending == 0; }
    // Status bar panel that shows whether the board has one solution; its
    // detail shows the rating of a board with one solution.
    static constexpr int UniquenessPanel = 4;
    // Its text when the check at the end of input stopped at its bound.
    static QString CheckBoundText() { return QStringLiteral("Prüfung abgebrochen: zu aufwendig"); }
    // The open popup of a cell, if any.
    TCellPopup *CellPopup() const;

    // The window's commands (MainActions.h), shown in the menu bar above the
    // board and the panel (MainMenu.cpp).
    TMainActions *Actions() const { return FActions; }
    QMenuBar *MenuBar() const { return FMenuBar; }
    // The area below the menu bar: the board, the panel and the status bar,
    // laid out as the window was without a menu bar. Its size is the client
    // size of LayoutBoard and of the settings file.
    QWidget *Client() const { return FClient; }
    QSize ClientSize() const;
    // "Ansicht → Menüleiste": hides or shows the menu bar; the client area
    // keeps its size and the choice is kept in the settings file.
    bool MenuBarShown() const;
    void ShowMenuBar(bool shown);
    // "Vollbild" (F11).
    void ToggleFullScreen();
    // "Über Kvell`s Sudoku-Generator ...".
    void AboutClick();
    // The kind of the puzzle on the board as the title and the status bar
    // name it.
    QString BoardKindName() const;
    // The status bar panel that names the kind of the puzzle on the board.
    static constexpr int KindPanel = 5;

    // Operations.
    void NewPuzzle();
    void RefreshCells();
    int GetLevel() const;
    void UpdateLevelCaptions();
    // The caption of a level button with "Eindeutig lösbar" checked: the
    // level and the techniques its puzzles need.
    static QString UniqueLevelCaption(int level);
    void UpdateNotesLegend();
    void LayoutBoard();
    // Window size and zoom (MainLayout.cpp). Ctrl++ (+1) and Ctrl+- (-1)
    // make the cells a step larger or smaller, Ctrl+0 (0) returns to the
    // size the board asks for; the window follows within the screen.
    void Zoom(int direction);
    // The board, the panel and the status bar placed in the client area as
    // it is now; the cells take the room they get.
    void ArrangeBoard();
    // Moves the window (and shrinks it, where it must) into the free area of
    // its screen.
    void KeepOnScreen();
    void UpdateFilledPanel();
    void UpdateTimePanel();
    // A board that came from a file: buttons, layout, cells and panels
    // shown anew, the selection at the top left, the uniqueness counted.
    void ShowLoadedBoard();
    bool ConfirmUnsaved(TExtDialog &question);
    bool ConfirmDiscard();
    bool ConfirmClose();
    bool SavePuzzleAs();
    // The second half of "Laden ...": reads the file into the board's
    // puzzle and starts it afresh; on failure shows MsgLoadError and changes
    // nothing. Also used for a file named on the command line.
    bool LoadPuzzleFile(const std::string &name);
    void ShowHelp(int topic);

    // Autosave (MainAutoSave.cpp). Takes a slot in the data folder and saves
    // the game in progress there from now on. With OfferLeftGame, a game
    // that a run which did not end normally left behind is offered first;
    // without (a start with a file), such a game stays for a later start.
    void StartAutoSave(bool offerLeftGame);
    // The orderly end: the autosave is removed and its slot released.
    void EndAutoSave();
    // The autosave of this window; none before StartAutoSave.
    TGameAutoSave *AutoSave() const { return FAutoSave; }

    // The time text of the completion message for D milliseconds.
    static QString SolvedTimeText(std::int64_t elapsedMs);
    // D milliseconds as hours, minutes and seconds of a time of day.
    static QString LongTimeText(std::int64_t elapsedMs);
    // The board is full, breaks no rule and keeps every given.
    static bool IsCorrectlyFilled(const TSudokuFeld &doc) { return TGame::IsCorrectlyFilled(doc); }

    // Handlers.
    void BtnErzeugenClick();
    void BtnEingabeClick();
    void BtnLoesenClick();
    void BtnRestartClick();
    void BtnUndoClick();
    void BtnMerkenClick();
    void BtnZurueckClick();
    void BtnSpingsenClick();
    void BtnLadenClick();
    void BtnSpeichernClick();
    void BtnDruckenClick();
    void BtnHilfeClick();
    void CBShowErrorClick();
    void CBShowHelpClick();
    void CBShowRemarksClick();
    void RBDigitsClick();
    void RBCharsClick();
    void CBGroesseChange();
    void CBEindeutigClick();
    void PnSudokuChange();
    void Timer1Timer();
    void Timer2Timer();
    void FormResize();
    bool SGFieldKeyDown(QKeyEvent &event);
    void SGFieldKeyPress(char key);
    void SGFieldDrawCell(QPainter &painter, int x, int y, const QRect &rect);

    // Mouse play, redo and screen readers.
    // Opens the popup of cell (X, Y) unless it is a given.
    void SGFieldCellPopup(int x, int y);
    // Ctrl+Y and Ctrl+Shift+Z: brings back what "Rückgänig" took back.
    void Redo();
    // The spoken text of cell (X, Y).
    QString CellSpeech(int x, int y) const;

    // Help at the board (MainHelp.cpp), from the cell's popup and the keys
    // F2 ("Tipp"), F3 ("Notizen ausfüllen") and F4 or Pause ("Pause").
    void TippClick();
    void NotizenAusfuellenClick();
    void PauseClick();
    // The two highlighting options, kept in the settings file.
    bool HighlightUnits() const { return FSettings.HighlightUnits; }
    bool MarkSameValue() const { return FSettings.MarkSameValue; }
    void SetHighlightUnits(bool on);
    void SetMarkSameValue(bool on);
    // Repaints the cells whose highlighting changed since the last call:
    // the selection moved, a value or note changed, an option was switched.
    void FollowHighlight();
    // What a shown hint says of cell (X, Y), for screen readers.
    QString CellDescription(int x, int y) const;
    // Copy and paste, statistics and symmetric givens (MainClipStats.cpp):
    // Ctrl+C, Ctrl+Shift+C, Ctrl+V and F6, also from the cell's popup.
    // Ctrl+C and Ctrl+Shift+C copy unless the board claims the key as a note.
    void CopyGivensClick();
    void CopyBoardClick();
    void PasteClick();
    void StatistikClick();
    TStatisticsWindow *StatisticsWindow() const;
    // Learning at the board (MainLearn.cpp): "Lösungsweg" (F7), the
    // solver's whole path from the board's state in a window of its own,
    // and "Üben: Technik ...", a puzzle to practise one technique.
    void LoesungswegClick();
    TSolutionPathWindow *SolutionPathWindow() const;
    void UebenClick();
    // A practice puzzle for T of the chosen size and kind, made off the
    // window's thread; it replaces the board when it is there (and the
    // player agrees to leave a changed game).
    void PractiseTechnique(TTechnique t);
    bool PracticeBusy() const;
    // "Übung: X-Wing" while a practice puzzle is played.
    QLabel *LbUebung = nullptr;
    // "Symmetrische Vorgaben", kept in the settings file.
    bool SymmetricGivens() const { return FSettings.SymmetricGivens; }
    void SetSymmetricGivens(bool on);
    // "Einfügen": the clipboard holds no puzzle of the board's size.
    TExtDialog *MsgEinfuegen = nullptr;
    // What the statistics made of the last game that ended.
    const TStatUpdate &LastStatUpdate() const { return FLastStat; }

    // The hint's sentence over the status bar (hidden without a hint), and
    // the cover that hides the board during a pause.
    QLabel *LbTipp = nullptr;
    QWidget *PauseCover = nullptr;
    // Shows Text as the hint's sentence, wrapped, where it hides nothing.
    void ShowHintSentence(const QString &text);

  signals:
    // The window has agreed to close; the program ends.
    void Closed();

  protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Ends a pause at any key or click, and takes the hint off the board at
    // the next key or click on it.
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    friend class TMainActions;
    void Init();
    void CreateControls();
    void CreateDialogs();
    void InitMouseRedoAndAccess();
    void SetClientSize(int width, int height);
    // Captions that need more room than their controls have in the style in
    // use get it: a control widens up to the next control or the panel's
    // edge, and where that is not enough its font shrinks. In the styles
    // whose captions fit, everything keeps its described place.
    void FitCaptions();
    // Layout (MainLayout.cpp): the height the panel's controls need, the
    // board and client size for cells of Cell pixels, the size the board
    // asks for, and the window's size set by the program.
    int PanelNeed() const;
    static int LineExtraFor(int cell);
    QSize BoardSizeFor(int cell) const;
    QSize ClientSizeFor(int cell) const;
    QSize MinimumClientSize() const;
    void UpdateMinimumSize();
    void NoteRequestedSize(const QSize &size);
    bool RequestedLately(const QSize &size) const;
    QRect FreeArea() const;
    QSize FrameExtra() const;
    void ApplyBoardSize();
    void SetCellSize(int cell);
    void SetClientSize(const QSize &size);
    void PlaceWindow();
    // The player's size and maximized state into the settings file, soon.
    void RememberWindow();
    void SaveWindowSettings();
    // Ctrl++, Ctrl+- and Ctrl+0 from any control of the window (not the
    // keypad's, which enter notes).
    bool ZoomKey(const QKeyEvent &event);
    void SetUndoButtons();
    void FocusBoard();
    void CompletionCheck();
    std::unique_ptr<TSudokuFeld> TakeWithHourglass(TSizeIndex size, int level);
    void PaintPeekText(QPainter &painter, const QRect &rect);
    // The eliminations of a shown hint in empty cell (X, Y), struck in red,
    // in the note places of Layout.
    void PaintHintEliminations(QPainter &painter, int x, int y, const TCellLayout &layout);
    // A Killer-Sudoku's cage outline in cell (X, Y) and, in its label cell,
    // the sum on Back (MainPaint.cpp).
    void PaintCage(QPainter &painter, int x, int y, const QRect &rect, const QColor &back,
                   bool selected, const TCellLayout &layout);
    // Where the value, the notes, possible values and struck candidates of
    // cell (X, Y) with area Rect go (BoardCellLayout.h).
    TCellLayout LayoutOfCell(int x, int y, const QRect &rect) const;
    // Help at the board: the hint's line, the pause cover.
    void CreateBoardHelp();
    // The menu bar from the actions (MainMenu.cpp), placed above the client
    // area; the title, the status bar and the check box "Eindeutig lösbar"
    // following the kind.
    void CreateMenus();
    int MenuHeight() const;
    QSize Chrome() const;
    void PlaceClient();
    void ShowKind();
    void FollowKindChoice();
    // The board takes Key itself (a note): no shortcut may have it.
    bool BoardTakesKey(const QKeyEvent &key) const;
    void ShowHint();
    void HideHint();
    void PlaceHint();
    void ShowPause(bool paused);
    void CreateClipboardAndStatistics();
    void CopyPuzzle(bool board);
    // A pasted puzzle of another kind or size than the input on the board:
    // the input starts anew with its rules.
    void RestartInputWith(const TRules &rules);
    // The congratulation, naming a new best time.
    void ShowSolvedMessage();
    // Tells screen readers (through the board) what was said.
    void Announce(const QString &text);
    // Puzzles with exactly one solution: the check box, the saved choice,
    // and the uniqueness display of the board.
    void CreateUniqueChoice();
    // The kind menu beside the size (MainVariants.cpp).
    void CreateVariantChoice();
    // The rules an own puzzle of the chosen kind and size is entered with:
    // the blocks of a Puzzle-Sudoku come from the board's puzzle when it is
    // one of that size, else from a file the player chooses, else at random.
    TRules InputRules(TSizeIndex size);
    void CreateAutoSaveDialogs();
    // Puts a game read from an autosave on the board; false when its board
    // cannot be read.
    bool ResumeLeftGame(const TAutoSaveGame &game);
    // Tells the player that saving stopped working or works again.
    void AutoSaveStateChanged(bool working);
    void CheckUniqueness(bool newPuzzle = true);
    void ShowUniqueness(int ticket, TUniqueness result);
    void ShowRating(int ticket, const TBoardRating &rating);
    // End of input: whether the givens, which have a solution, may be played
    // although they have more than one (asked with "Eindeutig lösbar"
    // checked).
    bool AcceptSeveralSolutions();
    // The count of the givens' solutions the first hint needs, on the
    // work's thread.
    void CountGivensForHint();
    // The board, the panels and the undo buttons after steps of the hint
    // or the path were carried out, and the check for a solved puzzle.
    void ShowCarriedOutSteps();
    // Runs a command; an error that escapes it is shown in an error box.
    void Run(const std::function<void()> &command);
    // Runs Work as a solution search on a thread of its own (WindowWork.h)
    // and returns its result; the window thread goes on meanwhile. Cancel
    // stops it early (closing); Status is shown when it takes a while. While
    // the window is being made, Work runs here.
    template <typename F>
    auto Search(F &&work, const std::function<void()> &cancel = {},
                const QString &status = QString());

    // A child of the window; gone while the window's children are deleted.
    QPointer<TGame> FGame;
    bool FShowPossible = false;
    bool FShowErrors = false;
    bool FPeekDirect = false; // the peek step paints its cell white
    int FCellSize = CellSize;
    int FLineExtra = 2;
    QScrollArea *FPanelArea = nullptr;
    QSize FPlayerSize;  // the player's client size; invalid: the board's
    QSize FAppliedSize; // the client size the program last gave the window
    bool FLaidOut = false;
    int FApplying = 0;       // the program is resizing the window
    bool FRestoring = false; // leaving the maximized state
    bool FStarting = true;   // the window is being made
    QTimer *FWindowSave = nullptr;
    TSettings FStoredWindow; // the window's part of the settings file
    // Client sizes the program asked for, with the time of asking.
    std::vector<std::pair<QSize, qint64>> FRequested;
    QElapsedTimer FRequestClock;
    int FBusy = 0;
    TWindowWork *FWork = nullptr;
    bool FClosing = false;
    std::string FOpenFolder;
    std::string FSaveFolder;
    std::string FHelpFile;
    // A window of its own, not a child of this one: a dialog that is modal
    // to this window does not block it.
    std::unique_ptr<THelpWindow> FHelp;
    TVariant FVariant = TVariant::Classic;
    // The rules of a puzzle being pasted: InputRules gives them while set.
    std::optional<TRules> FPasteRules;
    TSettings FSettings;
    TUniquenessCheck *FUniquenessCheck = nullptr;
    TUniqueness FUniqueness = unUnknown;
    int FUniquenessPending = 0; // ticket of the count not yet reported, or 0
    int FRatingPending = 0;     // ticket of the rating not yet reported, or 0
    QTimer *FUniquenessWait = nullptr;
    QPointer<TCellPopup> FCellPopup;
    // What the highlighting options showed at the last FollowHighlight, and
    // the value of the selected cell then.
    THighlight FShownMark;
    int FShownMarkValue = 0;
    // The cage of the selected cell whose outline is drawn stronger.
    int FShownCage = -1;
    // The key that ended the pause, until it is let go (0: none).
    int FPauseEndKey = 0;
    TGameAutoSave *FAutoSave = nullptr;
    std::unique_ptr<TStatisticsWindow> FStatistics;
    std::unique_ptr<TSolutionPathWindow> FPathWindow;
    std::unique_ptr<TPracticeRunner> FPracticeRunner;
    int FPracticeGame = -1; // the game number of the practice puzzle
    void StartPractice(const TPracticePuzzle &puzzle, TTechnique t);
    void PlacePracticeLine();
    // The path's steps carried out on the board; false when it changed.
    bool CarryOutPathSteps(const std::vector<TPathEntry> &path, int count,
                           const std::array<std::uint8_t, MaxSize * MaxSize> &from);
    TStatUpdate FLastStat;
    QWidget *FClient = nullptr;
    // Alt+A while the menu bar is hidden (with it, the menu bar's "Art").
    QShortcut *FVariantKey = nullptr;
    QMenuBar *FMenuBar = nullptr;
    TMainActions *FActions = nullptr;
    // The kind named in the title and the status bar (-1: none yet).
    int FShownKind = -1;
};
