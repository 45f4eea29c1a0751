// SPDX-License-Identifier: GPL-3.0-or-later
// The game on the board: document, history, clock, peek, keys and the check
// of a full board.
#include "Game.h"

#include "GameRules.h"
#include "Random.h"
#include "Rules.h"

#include <cstring>

TGame::TGame(QObject *parent) : QObject(parent), FUndoList(std::make_unique<TUndoList>())
{
    // A hint is about the board it was found on: any other change of the
    // board (a key, undo, redo, a bookmark) takes it away.
    connect(this, &TGame::Changed, this, [this] {
        if (FHintShown && FSudoku && !SameBoardAsHint())
            FHintShown = false;
    });
}

TGame::~TGame() = default;

void TGame::SetModified(bool modified)
{
    FModified = modified;
    emit Changed();
}

void TGame::SetInputMode(bool inputMode)
{
    FInputMode = inputMode;
    emit Changed();
}

// ---------------------------------------------------------------------------
// Clock

std::int64_t TGame::ElapsedMs() const
{
    if (FPaused)
        return FPauseStart - FStartTime;
    return (FClockRunning ? Now() : FStopTime) - FStartTime;
}

void TGame::StartClock()
{
    EndPause();
    FStartTime = Now();
    FClockRunning = true;
    emit ClockStarted();
}

void TGame::StopClock()
{
    EndPause();
    if (FClockRunning)
        FStopTime = Now();
    FClockRunning = false;
    emit ClockStopped();
}

void TGame::ResetClock()
{
    EndPause();
    FStartTime = Now();
    FStopTime = FStartTime;
}

void TGame::ResumeAfterWrongBoard()
{
    if (!FHeldByWrongBoard)
        return;
    FHeldByWrongBoard = false;
    FClockRunning = true;
    emit ClockStarted();
}

void TGame::ClearFinish()
{
    FFinished = false;
    FHeldByWrongBoard = false;
}

// ---------------------------------------------------------------------------
// Peek

bool TGame::StartPeek()
{
    bool anyEmpty = false;
    for (int x = 0; x < FSudoku->FSize && !anyEmpty; ++x)
        for (int y = 0; y < FSudoku->FSize && !anyEmpty; ++y)
            anyEmpty = FSudoku->GetValue(x, y) == 0;
    // A full board has no cell to peek at.
    if (!anyEmpty)
        return false;
    int col = 0;
    int row = 0;
    do {
        col = Random(FSudoku->FSize);
        row = Random(FSudoku->FSize);
    } while (FSudoku->GetValue(col, row) != 0);
    FPeekCol = col;
    FPeekRow = row;
    FPeekValue = FSudoku->GetSolutionValue(col, row);
    FPeekCountdown = 7;
    if (!FInputMode) {
        Touch();
        FHelped = true;
    }
    return true;
}

bool TGame::PeekStep()
{
    if (FPeekCountdown <= 0)
        return false;
    --FPeekCountdown;
    return FPeekCountdown > 0;
}

// ---------------------------------------------------------------------------
// Puzzles

bool TGame::InProgress() const
{
    return FSudoku && !FInputMode && !FSolutionShown && !IsCorrectlyFilled(*FSudoku);
}

void TGame::NewGame(std::unique_ptr<TSudokuFeld> doc, TSizeIndex size, TPuzzleKind kind)
{
    EndCounting(TGameOutcome::Abandoned);
    ++FGameNumber;
    FKind = kind;
    FInputMode = false;
    FUndoList->Clear();
    FSizeIndex = size;
    FSudoku = std::move(doc);
    FSolutionShown = false;
    ClearFinish();
    FPeekCountdown = 0;
    FCellCount = CellCounts[FSizeIndex];
    ForgetHints();
    BeginCounting(false);
    StartClock();
    emit Changed();
}

void TGame::ResumeGame(std::unique_ptr<TSudokuFeld> doc, std::int64_t elapsedMs, bool clockRunning,
                       TPuzzleKind kind)
{
    EndCounting(TGameOutcome::Abandoned);
    ++FGameNumber;
    FKind = kind;
    FInputMode = false;
    FUndoList->Clear();
    FSizeIndex = doc->FSizeIndex;
    FSudoku = std::move(doc);
    FSolutionShown = false;
    ClearFinish();
    FPeekCountdown = 0;
    FCellCount = CellCounts[FSizeIndex];
    ForgetHints();
    // The progress is in no file of the player's.
    FModified = true;
    // It was played in the run that left it.
    BeginCounting(true);
    if (clockRunning) {
        StartClock();
        FStartTime -= elapsedMs;
    } else {
        StopClock();
        ResetClock();
        FStartTime -= elapsedMs;
        // A clock that a wrong full board stopped runs again with the next
        // change, as it would have in the run that saved the game.
        FHeldByWrongBoard = FSudoku->FilledCount() == FCellCount;
    }
    emit Changed();
}

void TGame::BeginInput(TSizeIndex size)
{
    BeginInput(TRules(size));
}

void TGame::BeginInput(const TRules &rules)
{
    const TSizeIndex size = rules.SizeIndex();
    EndCounting(TGameOutcome::Abandoned);
    ++FGameNumber;
    FKind = {};
    FInputMode = true;
    FUndoList->Clear();
    FSizeIndex = size;
    FSudoku = std::make_unique<TSudokuFeld>(FSizeIndex);
    FSudoku->SetRules(rules);
    FSudoku->ClearAll();
    FSolutionShown = false;
    ClearFinish();
    FPeekCountdown = 0;
    ForgetHints();
    FCellCount = CellCounts[FSizeIndex];
    emit Changed();
}

TGame::TInputBackup TGame::InputBackup() const
{
    return {FSudoku->Givens(), FSudoku->Solution()};
}

TSearchResult TGame::CheckInput()
{
    return CheckInputOf(*FSudoku);
}

TSearchResult TGame::CheckInputOf(TSudokuFeld &doc)
{
    doc.TakeCurrentAsGivens();
    if (!doc.Givens().IsConsistent())
        return srNoSolution;
    return doc.CountSolutions();
}

void TGame::TakeCheckedInput(const TSudokuFeld &checked)
{
    if (FSudoku && FSudoku.get() != &checked)
        *FSudoku = checked;
}

void TGame::FinishInput(bool accepted, const TInputBackup &before)
{
    FSudoku->FinishInput();
    ForgetHints();
    if (accepted) {
        ++FGameNumber;
        FInputMode = false;
        FUndoList->Clear();
        BeginCounting(false);
        StartClock();
        FModified = true;
    } else {
        FSudoku->Givens() = before.Givens;
        FSudoku->Solution() = before.Solution;
        FInputMode = true;
    }
    emit Changed();
}

void TGame::PasteValues(const std::array<std::uint8_t, MaxSize * MaxSize> &values)
{
    if (!FInputMode || !FSudoku)
        return;
    FUndoList->SaveState(*FSudoku);
    for (int x = 0; x < FSudoku->FSize; ++x)
        for (int y = 0; y < FSudoku->FSize; ++y)
            FSudoku->SetValue(x, y, values[static_cast<std::size_t>(x * MaxSize + y)]);
    emit Changed();
}

bool TGame::LoadFile(const std::string &name)
{
    TPuzzleLoad outcome = TPuzzleLoad::Ok;
    return LoadFile(name, outcome);
}

bool TGame::LoadFile(const std::string &name, TPuzzleLoad &outcome)
{
    // A failed load leaves the document exactly as it was.
    outcome = TPuzzleLoad::Unreadable;
    if (!FSudoku)
        return false;
    TSudokuFeld loaded(*FSudoku);
    if (!loaded.LoadFromFile(name, outcome))
        return false;
    TakeLoaded(loaded);
    return true;
}

void TGame::TakeLoaded(const TSudokuFeld &loaded)
{
    if (!FSudoku)
        return;
    // The game before it ends with the load; its kind is taken while the
    // document is still the old one.
    const TGameEnd before = CurrentEnd(TGameOutcome::Abandoned);
    *FSudoku = loaded;
    if (FCounting && FPlayed)
        emit GameEnded(before);
    FCounting = false;
    ++FGameNumber;
    FKind = {};
    FSizeIndex = FSudoku->FSizeIndex;
    FSolutionShown = false;
    ClearFinish();
    FUndoList->Clear();
    FModified = false;
    FPeekCountdown = 0;
    ForgetHints();
    FCellCount = CellCounts[FSizeIndex];
    ResetClock();
    BeginCounting(false);
    emit Changed();
}

bool TGame::SaveFile(const std::string &name)
{
    if (!FSudoku->SaveToFile(name))
        return false;
    FModified = false;
    emit Changed();
    return true;
}

// ---------------------------------------------------------------------------
// Commands

void TGame::ShowSolution()
{
    if (!FInputMode)
        EndCounting(TGameOutcome::Shown);
    FSolutionShown = true;
    ClearHint();
    ClearFinish();
    StopClock();
    FUndoList->ClearRedo(); // the board changed: nothing to bring back
    FSudoku->ShowSolution();
    FModified = false;
    emit Changed();
}

void TGame::Restart()
{
    FSudoku->Restart();
    FUndoList->Clear();
    ClearHint();
    FStruck = {};
    FFinished = false;
    ResetClock();
    // After a wrong full board the game goes on from the new start.
    ResumeAfterWrongBoard();
    emit Changed();
}

// The candidates struck by hints belong to the board they were found on:
// the history keeps them with every snapshot, and undo, redo and bookmarks
// take them back and bring them again with the values and notes.
std::string TGame::StruckState() const
{
    for (const std::uint32_t mask : FStruck)
        if (mask != 0)
            return std::string(reinterpret_cast<const char *>(FStruck.data()), sizeof FStruck);
    return std::string();
}

void TGame::SetStruckState(const std::string &state)
{
    FStruck = {};
    if (state.size() == sizeof FStruck)
        std::memcpy(FStruck.data(), state.data(), sizeof FStruck);
}

void TGame::Undo()
{
    std::string side = StruckState();
    FUndoList->Undo(*FSudoku, &side);
    SetStruckState(side);
    FFinished = false;
    ResumeAfterWrongBoard();
    emit Changed();
}

bool TGame::Redo()
{
    std::string side = StruckState();
    if (!FUndoList->Redo(*FSudoku, &side))
        return false;
    SetStruckState(side);
    ResumeAfterWrongBoard();
    // Brought back to the board that was won: it is finished again.
    FFinished = !FInputMode && !FSolutionShown && FSudoku->FilledCount() == FCellCount &&
                IsCorrectlyFilled(*FSudoku);
    emit Changed();
    return true;
}

void TGame::AddBookmark()
{
    FUndoList->AddBookmark();
    emit Changed();
}

void TGame::GoToBookmark()
{
    std::string side = StruckState();
    FUndoList->GoToBookmark(*FSudoku, &side);
    SetStruckState(side);
    FFinished = false;
    ResumeAfterWrongBoard();
    emit Changed();
}

// ---------------------------------------------------------------------------
// Keys

TGame::TKeyResult TGame::ValueKey(int x, int y, char key)
{
    TKeyResult result;
    // A won game keeps its board.
    if (FFinished || FSudoku->IsGiven(x, y))
        return result;
    // Every character is recorded, also in input mode, where "Rückgänig"
    // then takes back the last entered given.
    FUndoList->SaveState(*FSudoku, StruckState());
    result.Recorded = true;
    const int before = FSudoku->GetValue(x, y);
    if (key == ' ') {
        FSudoku->SetValue(x, y, 0);
    } else {
        auto c = static_cast<unsigned char>(key);
        if (c >= 'a' && c <= 'z')
            c = static_cast<unsigned char>(c - 32);
        const std::string text(1, static_cast<char>(c));
        int v = 0;
        // A second digit after a 1 makes a two-digit value (10 to 12, or 16).
        const bool secondDigit = !FLetters && FSizeIndex > 0 && FSudoku->GetValue(x, y) == 1 &&
                                 c >= '0' && c <= (FSizeIndex == 1 ? '2' : '6');
        if (secondDigit)
            v = FSudoku->TextToValue("1" + text);
        else
            v = FSudoku->TextToValue(text);
        if (v > 0 && FInputMode) {
            if ((FSizeIndex > 0 && !FLetters && v == 1) ||
                ((AllowedValues(*FSudoku, x, y) >> v) & 1u))
                FSudoku->SetValue(x, y, v);
            else
                emit ValueRefused();
        } else if (v > 0) {
            FSudoku->SetValue(x, y, v);
            FSudoku->RemoveNoteFromPeers(x, y, v);
            FModified = true;
        }
        if (!FInputMode && v > 0)
            Touch();
    }
    result.Changed = FSudoku->GetValue(x, y) != before;
    if (result.Changed)
        ResumeAfterWrongBoard();
    emit Changed();
    return result;
}

bool TGame::TakesNoteKey(int x, int y, int code, bool control) const
{
    if (FFinished || FInputMode || code < 32 || !FNotesAllowed || !FSudoku)
        return false;
    if (FSudoku->IsGiven(x, y))
        return false;
    if (!control)
        return false;
    int c = code & 0xFF;
    if (c >= 97 && c <= 122)
        c -= 32;
    const std::string text(1, static_cast<char>(c));
    if (c != ' ' && FSudoku->TextToValue(text) <= 0)
        return false;
    const int v = c == ' ' ? 0 : FSudoku->TextToValue(text);
    return v == 0 || ((AllowedValues(*FSudoku, x, y) >> v) & 1u);
}

bool TGame::NoteKey(int x, int y, int code, bool control)
{
    if (!TakesNoteKey(x, y, code, control))
        return false;
    int c = code & 0xFF;
    if (c >= 97 && c <= 122)
        c -= 32;
    const int v = c == ' ' ? 0 : FSudoku->TextToValue(std::string(1, static_cast<char>(c)));
    FUndoList->SaveState(*FSudoku, StruckState());
    FSudoku->ToggleNote(x, y, v);
    Touch();
    emit Changed();
    return true;
}

TGame::TCompletion TGame::CheckCompletion()
{
    // Filling every cell while entering an own puzzle is no finished game.
    if (FInputMode || FSudoku->FilledCount() != FCellCount)
        return cpNone;
    StopClock();
    FModified = false;
    // The generated puzzles may have more than one solution: any full board
    // that breaks no rule and keeps the givens is solved, and becomes the
    // solution that error highlighting compares with. A puzzle whose
    // solution "Lösen" has shown is not congratulated.
    TCompletion result = cpWrong;
    if (IsCorrectlyFilled(*FSudoku)) {
        result = cpShown;
        if (!FSolutionShown) {
            FSudoku->TakeCurrentAsSolution();
            FFinished = true;
            result = cpSolved;
            EndCounting(TGameOutcome::Solved);
        }
    } else {
        // The clock stands still while the player looks at the wrong board,
        // and runs again with the next change.
        FHeldByWrongBoard = true;
    }
    emit Changed();
    return result;
}

bool TGame::IsCorrectlyFilled(const TSudokuFeld &doc)
{
    const auto &cur = doc.Current();
    if (!cur.IsFull() || !cur.IsConsistent())
        return false;
    for (int x = 0; x < doc.FSize; ++x)
        for (int y = 0; y < doc.FSize; ++y)
            if (doc.IsGiven(x, y) && doc.Givens().GetValue(x, y) != cur.GetValue(x, y))
                return false;
    return true;
}

// ---------------------------------------------------------------------------
// Hint, notes and pause

void TGame::ForgetHints()
{
    FPractising = false;
    FHintShown = false;
    FStruck = {};
    FGivensCounted = false;
}

void TGame::ClearHint()
{
    FHintShown = false;
}

void TGame::KeepBoardForHint()
{
    for (int x = 0; x < FSudoku->FSize; ++x)
        for (int y = 0; y < FSudoku->FSize; ++y) {
            FHintValues[static_cast<std::size_t>(CellIndex(x, y))] =
                static_cast<std::uint8_t>(FSudoku->GetValue(x, y));
            FHintNotes[static_cast<std::size_t>(CellIndex(x, y))] = FSudoku->GetNotes(x, y);
        }
}

bool TGame::SameBoardAsHint() const
{
    for (int x = 0; x < FSudoku->FSize; ++x)
        for (int y = 0; y < FSudoku->FSize; ++y)
            if (FHintValues[static_cast<std::size_t>(CellIndex(x, y))] != FSudoku->GetValue(x, y) ||
                FHintNotes[static_cast<std::size_t>(CellIndex(x, y))] != FSudoku->GetNotes(x, y))
                return false;
    return true;
}

TGame::THintResult TGame::RequestHint()
{
    if (FHintShown && FHintStage == 1 && SameBoardAsHint()) {
        // The cells and the whole sentence.
        FHintStage = 2;
        emit Changed();
        return THintResult::Shown;
    }
    if (FHintShown && FHint.CanCarryOut() && SameBoardAsHint()) {
        FHintShown = false;
        if (FHint.Kind == THint::TKind::WrongValue) {
            FUndoList->SaveState(*FSudoku, StruckState());
            FSudoku->SetValue(FHint.WrongX, FHint.WrongY, 0);
            emit Changed();
            return THintResult::CarriedOut;
        }
        const TLogicStep &step = FHint.Step;
        if (step.PlacementCount > 0) {
            const TCandidateRef &p = step.Placements[0];
            FUndoList->SaveState(*FSudoku, StruckState());
            FSudoku->SetValue(p.X, p.Y, p.Value);
            FSudoku->RemoveNoteFromPeers(p.X, p.Y, p.Value);
            FModified = true;
            emit Changed();
            return THintResult::CarriedOut;
        }
        // Eliminations: struck from the notes where they stand there, and
        // known from now on in any case, so that the next hint goes on.
        bool recorded = false;
        const std::string struckBefore = StruckState();
        for (int i = 0; i < step.EliminationCount; ++i) {
            const TCandidateRef &e = step.Eliminations[static_cast<std::size_t>(i)];
            FStruck[static_cast<std::size_t>(CellIndex(e.X, e.Y))] |= 1u << e.Value;
            if (!FNotesAllowed || !((FSudoku->GetNotes(e.X, e.Y) >> e.Value) & 1u))
                continue;
            if (!recorded)
                FUndoList->SaveState(*FSudoku, struckBefore);
            recorded = true;
            FSudoku->ToggleNote(e.X, e.Y, e.Value);
        }
        if (recorded) {
            emit Changed();
            return THintResult::CarriedOut;
        }
        // Nothing to see on the board: the next step at once.
    }
    // In practice, the steps before the practised one are carried out
    // first.
    bool led = false;
    if (FInputMode) {
        FHint = NotPlayingHint();
    } else {
        Touch();
        FHelped = true;
        if (!FGivensCounted) {
            FGivensUniqueness = GivensUniqueness(*FSudoku);
            FGivensCounted = true;
        }
        led = FPractising && LeadToPractice();
        FHint = FindHint(*FSudoku, FGivensUniqueness, FNotesAllowed, FStruck, FLetters);
    }
    FHintStage = FHint.Kind == THint::TKind::Step ? 1 : 2;
    if (FHintStage == 1)
        FHintBrief = BriefHint(*FSudoku, FHint);
    FHintShown = true;
    KeepBoardForHint();
    emit Changed();
    return led ? THintResult::CarriedOut : THintResult::Shown;
}

void TGame::SetPractice(TTechnique technique)
{
    FPractising = FSudoku != nullptr;
    FPractice = technique;
}

bool TGame::LeadToPractice()
{
    const int n = FSudoku->FSize;
    if (FGivensUniqueness != unOne || !FSudoku->Solution().IsFull())
        return false;
    // The wrong values come first, as the hint has them.
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (FSudoku->GetValue(x, y) != 0 && !FSudoku->IsGiven(x, y) &&
                FSudoku->GetValue(x, y) != FSudoku->GetSolutionValue(x, y))
                return false;
    std::vector<std::uint8_t> values(static_cast<std::size_t>(n * n));
    std::array<std::uint8_t, MaxSize * MaxSize> from{};
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            values[static_cast<std::size_t>(x * n + y)] =
                static_cast<std::uint8_t>(FSudoku->GetValue(x, y));
            from[static_cast<std::size_t>(CellIndex(x, y))] =
                values[static_cast<std::size_t>(x * n + y)];
        }
    const TSolutionPath path = FindSolutionPath(FSudoku->Rules(), values.data(), true, nullptr);
    std::size_t ahead = 0;
    while (ahead < path.Entries.size() && path.Entries[ahead].Step.Technique != FPractice)
        ++ahead;
    if (ahead == path.Entries.size()) {
        // Done or passed: the hint is the ordinary one from now on.
        FPractising = false;
        return false;
    }
    if (ahead == 0)
        return false;
    return CarryOutPath(path.Entries, static_cast<int>(ahead), from);
}

bool TGame::CarryOutPath(const std::vector<TPathEntry> &path, int count,
                         const std::array<std::uint8_t, MaxSize * MaxSize> &from)
{
    if (!FSudoku || FInputMode || FFinished || count <= 0 || count > static_cast<int>(path.size()))
        return false;
    const int n = FSudoku->FSize;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (from[static_cast<std::size_t>(CellIndex(x, y))] != FSudoku->GetValue(x, y))
                return false;
    FUndoList->SaveState(*FSudoku, StruckState());
    for (int i = 0; i < count; ++i) {
        const TLogicStep &step = path[static_cast<std::size_t>(i)].Step;
        for (int k = 0; k < step.PlacementCount; ++k) {
            const TCandidateRef &p = step.Placements[static_cast<std::size_t>(k)];
            FSudoku->SetValue(p.X, p.Y, p.Value);
            FSudoku->RemoveNoteFromPeers(p.X, p.Y, p.Value);
        }
        for (int k = 0; k < step.EliminationCount; ++k) {
            const TCandidateRef &e = step.Eliminations[static_cast<std::size_t>(k)];
            FStruck[static_cast<std::size_t>(CellIndex(e.X, e.Y))] |= 1u << e.Value;
            if (FNotesAllowed && FSudoku->GetValue(e.X, e.Y) == 0 &&
                ((FSudoku->GetNotes(e.X, e.Y) >> e.Value) & 1u))
                FSudoku->ToggleNote(e.X, e.Y, e.Value);
        }
    }
    FHintShown = false;
    FModified = true;
    FHelped = true;
    Touch();
    emit Changed();
    return true;
}

bool TGame::FillNotes()
{
    if (!FSudoku || FInputMode || FSudoku->Current().IsFull())
        return false;
    FUndoList->SaveState(*FSudoku, StruckState());
    for (int x = 0; x < FSudoku->FSize; ++x)
        for (int y = 0; y < FSudoku->FSize; ++y) {
            if (FSudoku->GetValue(x, y) != 0)
                continue;
            // Under the rules of the board, a Killer-Sudoku's cages too.
            const std::uint32_t want = AllowedValues(*FSudoku, x, y);
            FSudoku->ToggleNote(x, y, 0);
            for (int v = 1; v <= FSudoku->FSize; ++v)
                if ((want >> v) & 1u)
                    FSudoku->ToggleNote(x, y, v);
        }
    FNotesAllowed = true;
    Touch();
    emit Changed();
    return true;
}

bool TGame::Pause()
{
    if (FPaused || !FClockRunning || FInputMode || !FSudoku)
        return false;
    FPaused = true;
    FPauseStart = Now();
    FPeekCountdown = 0;
    FHintShown = false;
    emit PauseChanged(true);
    return true;
}

void TGame::Resume()
{
    if (!FPaused)
        return;
    EndPause();
}

void TGame::EndPause()
{
    if (!FPaused)
        return;
    FPaused = false;
    FStartTime += Now() - FPauseStart;
    emit PauseChanged(false);
}

// ---------------------------------------------------------------------------
// Statistics

TGameEnd TGame::CurrentEnd(TGameOutcome outcome) const
{
    TGameEnd end;
    if (!FSudoku)
        return end;
    end.Kind.SizeIndex = FSizeIndex;
    end.Kind.Level = FKind.Level;
    end.Kind.Unique = FKind.Unique;
    end.Kind.Variant = VariantNames[static_cast<std::size_t>(FSudoku->Rules().Variant())];
    end.Outcome = outcome;
    end.Helped = FHelped;
    end.ElapsedMs = ElapsedMs();
    return end;
}

void TGame::BeginCounting(bool played)
{
    FCounting = true;
    FPlayed = played;
    FHelped = false;
}

void TGame::EndCounting(TGameOutcome outcome)
{
    if (!FCounting || !FSudoku)
        return;
    FCounting = false;
    // A puzzle only looked at is no game; one won or shown always is.
    if (outcome == TGameOutcome::Abandoned && !FPlayed)
        return;
    emit GameEnded(CurrentEnd(outcome));
}

void TGame::Abandon()
{
    if (!FInputMode)
        EndCounting(TGameOutcome::Abandoned);
}
