// SPDX-License-Identifier: GPL-3.0-or-later
// TGame: the game on the board, without any window. It owns the puzzle
// document, its history with the remembered positions, the modified flag,
// input mode, the peek at one solution value and the solving clock, checks a
// full board and knows what a key does to the board. It also keeps the help
// at the board: the hint (Hint.h), "Notizen ausfüllen" and the pause of the
// clock. The main window
// (Main.h) shows it and forwards the player's input; it asks the questions
// and paints.
//
// Every change of the game is reported by Changed(); the clock reports its
// start and stop. The clock reads the milliseconds of NowMs, which a test
// may replace.
#pragma once

#include "Hint.h"
#include "SolutionPath.h"
#include "Statistics.h"
#include "SudokuFeld.h"
#include "Undo.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The kind of a puzzle made by "Erzeugen"; an own or loaded puzzle has no
// level.
struct TPuzzleKind {
    int Level = -1;
    bool Unique = false;
};

class TGame : public QObject
{
    Q_OBJECT
  public:
    // What the check of a board that has just become full found.
    enum TCompletion {
        cpNone,   // not full, or an own puzzle being entered
        cpShown,  // full and right, but "Lösen" has shown the solution
        cpSolved, // full and right: the game is won
        cpWrong,  // full, but it breaks a rule or a given
    };
    // What a value key did.
    struct TKeyResult {
        bool Recorded = false; // the board's state went into the history
        bool Changed = false;  // the cell's value is another one now
    };
    // Givens and solution before the end of input, for taking it back.
    struct TInputBackup {
        TSudokuField Givens;
        TSudokuField Solution;
    };

    explicit TGame(QObject *parent = nullptr);
    ~TGame() override;

    // Milliseconds of a monotonic clock.
    std::function<std::int64_t()> NowMs;

    // State.
    bool HasPuzzle() const { return FSudoku != nullptr; }
    const TSudokuFeld &Sudoku() const { return *FSudoku; }
    TSizeIndex SizeIndex() const { return FSizeIndex; }
    int CellCount() const { return FCellCount; }
    const TUndoList &UndoList() const { return *FUndoList; }
    bool Modified() const { return FModified; }
    void SetModified(bool modified);
    bool InputMode() const { return FInputMode; }
    void SetInputMode(bool inputMode);
    // "Lösen" has shown this puzzle's solution.
    bool SolutionShown() const { return FSolutionShown; }
    // The board was completed correctly: the game is won, and keys leave the
    // board alone until a new game, "Neustart", undo or loading.
    bool Finished() const { return FFinished; }
    // Values shown as letters: two-digit values are typed digit by digit
    // only while they are shown as numbers.
    bool Letters() const { return FLetters; }
    void SetLetters(bool letters) { FLetters = letters; }
    // A game is being played: a puzzle on the board, no input mode, not
    // solved and its solution not shown. Only such a game is autosaved.
    bool InProgress() const;
    // Counts the games: every new puzzle, input, loaded file or resumed game
    // is another one.
    int GameNumber() const { return FGameNumber; }
    const TPuzzleKind &Kind() const { return FKind; }
    // The game ends without being won (the program ends): it counts in the
    // statistics as begun when it was played.
    void Abandon();
    // "Spingsen" or "Tipp" helped in this game.
    bool Helped() const { return FHelped; }

    // Notes may be typed (Ctrl with a value).
    bool NotesAllowed() const { return FNotesAllowed; }
    void SetNotesAllowed(bool allowed) { FNotesAllowed = allowed; }

    // The solving clock.
    std::int64_t StartTimeMs() const { return FStartTime; }
    bool ClockRunning() const { return FClockRunning; }
    // Solving time so far; it stands still while the clock is stopped.
    std::int64_t ElapsedMs() const;
    void StartClock();
    void StopClock();
    // Counts from now on, running or not.
    void ResetClock();
    // The clock was stopped by a full but wrong board; it runs again as soon
    // as the board changes.
    bool ClockHeldByWrongBoard() const { return FHeldByWrongBoard; }

    // The peek: the solution value of an empty cell, shown for a few steps.
    int PeekCountdown() const { return FPeekCountdown; }
    int PeekValue() const { return FPeekValue; }
    int PeekCol() const { return FPeekCol; }
    int PeekRow() const { return FPeekRow; }
    // Chooses a random empty cell; false on a full board.
    bool StartPeek();
    // One step of the peek; false when it has ended.
    bool PeekStep();
    void StopPeek() { FPeekCountdown = 0; }

    // Puzzles.
    // Puts Doc of that size on the board and starts the clock.
    void NewGame(std::unique_ptr<TSudokuFeld> doc, TSizeIndex size, TPuzzleKind kind = {});
    // Puts a game back that an earlier run left: its board and notes, the
    // solving time so far and the clock running or stopped. No history.
    void ResumeGame(std::unique_ptr<TSudokuFeld> doc, std::int64_t elapsedMs, bool clockRunning,
                    TPuzzleKind kind);
    // Input mode with an empty board of that size.
    void BeginInput(TSizeIndex size);
    // Input mode with an empty board played by Rules (its size).
    void BeginInput(const TRules &rules);
    TInputBackup InputBackup() const;
    // The entered values become givens; whether they can be completed.
    // Givens that repeat a value in a row, column or box (or another house
    // of a variant's rules) have no solution.
    TSearchResult CheckInput();
    // The same check on a copy of the board (on a thread of its own), and
    // its outcome put on the board: afterwards the board is as after
    // CheckInput.
    static TSearchResult CheckInputOf(TSudokuFeld &doc);
    void TakeCheckedInput(const TSudokuFeld &checked);
    // Ends the check of CheckInput: accepted starts the game, otherwise the
    // input goes on with the values as they were, not yet givens.
    void FinishInput(bool accepted, const TInputBackup &before);
    // In input mode: Values (by cell, X * MaxSize + Y) become the board's
    // values, as one step of the history.
    void PasteValues(const std::array<std::uint8_t, MaxSize * MaxSize> &values);
    // Reads a puzzle file; a failure leaves everything as it was.
    bool LoadFile(const std::string &name);
    // The same, telling how the load went (why it failed).
    bool LoadFile(const std::string &name, TPuzzleLoad &outcome);
    // The second half of LoadFile: Loaded, a copy of the board into which
    // the file was read (on a thread of its own), becomes the board.
    void TakeLoaded(const TSudokuFeld &loaded);
    // Writes the puzzle; success clears the modified flag.
    bool SaveFile(const std::string &name);

    // Commands.
    void ShowSolution();
    void Restart();
    void Undo();
    bool Redo();
    void AddBookmark();
    void GoToBookmark();

    // Keys. A value key (a character; ' ' clears) at cell (X, Y); a refused
    // value in input mode reports ValueRefused.
    TKeyResult ValueKey(int x, int y, char key);
    // A note key: Code numbered as Windows' virtual keys (Main.cpp), with
    // Control held or not; true when a note was toggled.
    bool NoteKey(int x, int y, int code, bool control);
    // Whether NoteKey would toggle a note (and so the key is the board's).
    bool TakesNoteKey(int x, int y, int code, bool control) const;
    // After a changed value: the check of a full board. A finished game stops
    // the clock; a right board becomes the solution.
    TCompletion CheckCompletion();

    // The board is full, breaks no rule and keeps every given.
    static bool IsCorrectlyFilled(const TSudokuFeld &doc);

    // The hint, in three requests while the board (values and notes) stays
    // as it was. The first finds the next step for the board and names only
    // its technique and house (stage 1, BriefHint); the second shows its
    // cells and sentence (stage 2); the third carries it out: places the
    // value, strikes the candidates from the notes (or, without notes,
    // takes them as known and shows the next step at once). A wrong value,
    // a value of the stored solution and the other answers have no short
    // form: they are shown at once (stage 2), and a wrong value or a
    // solution value is carried out (cleared, entered) by the second
    // request. A change of the board is one history step.
    enum class THintResult { Shown, CarriedOut };
    THintResult RequestHint();
    // Whether the next hint first counts the solutions of the givens (the
    // first hint of a puzzle in play), and that count when the window made
    // it away from its thread (GivensUniqueness of the puzzle).
    bool HintNeedsCount() const { return FSudoku && !FInputMode && !FGivensCounted; }
    void SetGivensCount(TUniqueness givens)
    {
        FGivensUniqueness = givens;
        FGivensCounted = true;
    }
    // The hint on display, if any, as far as its stage shows it.
    const THint *ShownHint() const
    {
        return FHintShown ? (FHintStage == 1 ? &FHintBrief : &FHint) : nullptr;
    }
    // 1 (technique and house) or 2 (cells and sentence); 0 without a hint.
    int HintStage() const { return FHintShown ? FHintStage : 0; }
    void ClearHint();

    // Practice of one technique ("Üben: Technik ..."): set after NewGame
    // for the practice puzzle, gone with the next board. While it is set
    // and the practised step still lies ahead, the first request of a hint
    // leads there: the easier steps before it are carried out as one
    // history step, and the hint names the practised step.
    void SetPractice(TTechnique technique);
    bool Practising() const { return FPractising; }
    TTechnique Practice() const { return FPractice; }

    // "Schritt ausführen" of the solution path: the first Count entries of
    // Path carried out on the board as one history step: their values
    // entered (the notes of their peers cleared of them), their struck
    // candidates taken from the notes and known from then on, as the hint
    // does. False (nothing changed) when the board's values are no longer
    // From (values by cell, X * MaxSize + Y), in input mode or when Count
    // is outside the path.
    bool CarryOutPath(const std::vector<TPathEntry> &path, int count,
                      const std::array<std::uint8_t, MaxSize * MaxSize> &from);

    // "Notizen ausfüllen": the candidates of every empty cell become its
    // notes, as one history step, and notes are allowed from then on. False
    // (and nothing recorded) in input mode or on a full board.
    bool FillNotes();

    // The pause: the clock stands still and the board is hidden; the time
    // of the pause does not count. Only while the clock runs.
    bool Paused() const { return FPaused; }
    bool Pause();
    void Resume();

  signals:
    // The document or the state of the game changed.
    void Changed();
    void ClockStarted();
    void ClockStopped();
    // A value that input mode does not allow in that cell.
    void ValueRefused();
    // The pause began or ended.
    void PauseChanged(bool paused);
    // A game that counts in the statistics ended: one that was played (a
    // value or note typed, "Spingsen", "Tipp" or "Notizen ausfüllen"),
    // won, or ended by "Lösen". Input mode is no game; an own, loaded or
    // resumed puzzle is one from its start.
    void GameEnded(const TGameEnd &end);

  private:
    std::int64_t Now() const { return NowMs ? NowMs() : 0; }
    // A new board: the hint, what hints have struck and the counted
    // uniqueness of the givens are gone.
    void ForgetHints();
    // Ends a pause: the clock's start moves on by its length.
    void EndPause();
    // The board changed after a wrong full board: the clock goes on, counting
    // from the same start.
    void ResumeAfterWrongBoard();
    // A new game, a loaded one, input or "Lösen": nothing is finished or held.
    void ClearFinish();

    // The statistics: a game begins counting; its end is reported once.
    void BeginCounting(bool played);
    TGameEnd CurrentEnd(TGameOutcome outcome) const;
    void EndCounting(TGameOutcome outcome);
    void Touch() { FPlayed = true; }
    bool FCounting = false;
    bool FPlayed = false;
    bool FHelped = false;

    std::unique_ptr<TSudokuFeld> FSudoku;
    std::unique_ptr<TUndoList> FUndoList;
    TSizeIndex FSizeIndex = 0;
    int FCellCount = 0;
    bool FModified = false;
    bool FInputMode = false;
    bool FSolutionShown = false;
    bool FLetters = false;
    bool FNotesAllowed = false;
    std::int64_t FStartTime = 0;
    std::int64_t FStopTime = 0;
    bool FClockRunning = false;
    bool FFinished = false;
    bool FHeldByWrongBoard = false;
    int FPeekCountdown = 0;
    int FPeekValue = 0;
    int FPeekCol = 0;
    int FPeekRow = 0;
    int FGameNumber = 0;
    TPuzzleKind FKind;
    bool FPaused = false;
    std::int64_t FPauseStart = 0;
    bool FPractising = false;
    TTechnique FPractice = TTechnique::FullHouse;
    // Carries out the steps before the practised one; false when it is not
    // ahead on the solver's path.
    bool LeadToPractice();
    THint FHint;
    THint FHintBrief;
    int FHintStage = 2;
    bool FHintShown = false;
    // The board when the hint was found: values and notes by cell.
    std::array<std::uint8_t, MaxSize * MaxSize> FHintValues{};
    std::array<std::uint32_t, MaxSize * MaxSize> FHintNotes{};
    bool SameBoardAsHint() const;
    void KeepBoardForHint();
    TStruckMasks FStruck{};
    // FStruck as the history keeps it beside a snapshot (empty: none).
    std::string StruckState() const;
    void SetStruckState(const std::string &state);
    TUniqueness FGivensUniqueness = unUnknown;
    bool FGivensCounted = false;
};
