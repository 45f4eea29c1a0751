// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's choice of the kind of puzzle ("Klassisch", "X-Sudoku",
// "Puzzle-Sudoku", "Killer-Sudoku") and the blocks or cages an own
// Puzzle-Sudoku or Killer-Sudoku is entered with.
#include "Main.h"

#include "AppInfo.h"
#include "DataComboBox.h"
#include "ExtDlg.h"

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QMenu>
#include <QShortcut>

#include <fstream>
#include <iterator>
#include <random>

void TFrmMain::CreateVariantChoice()
{
    // A menu below the size list: the panel has no free place beside it,
    // and its controls stay where they are.
    MnVariante = new QMenu(QStringLiteral("Art des Sudoku"), this);
    MnVariante->setAccessibleName(QStringLiteral("Art des Sudoku"));
    MnVariante->setToolTipsVisible(true);
    auto *group = new QActionGroup(MnVariante);
    group->setExclusive(true);
    const QString tips[VariantCount] = {
        QStringLiteral("Zeilen, Spalten und Blöcke"),
        QStringLiteral("Auch die beiden Hauptdiagonalen enthalten jeden Wert einmal"),
        QStringLiteral("Unregelmäßige Blöcke statt der rechteckigen"),
        QStringLiteral("Käfige mit Summen: Ihre Werte sind verschieden und ergeben die Summe")};
    for (int v = 0; v < VariantCount; ++v) {
        QAction *action = MnVariante->addAction(
            QString::fromStdString(VariantNames[static_cast<std::size_t>(v)]));
        action->setCheckable(true);
        action->setToolTip(tips[v]);
        action->setData(v);
        group->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, v] { Run([this, v] { ChooseVariant(static_cast<TVariant>(v)); }); });
    }
    FVariantKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_A), this);
    FVariantKey->setContext(Qt::WindowShortcut);
    connect(FVariantKey, &QShortcut::activated, this, [this] { ShowVariantMenu(); });
    const int chosen =
        FSettings.Variant > 0 && FSettings.Variant < VariantCount ? FSettings.Variant : 0;
    FVariant = static_cast<TVariant>(chosen);
    MnVariante->actions().at(chosen)->setChecked(true);
}

void TFrmMain::ShowVariantMenu()
{
    if (!MnVariante || InputMode())
        return;
    const QList<QAction *> actions = MnVariante->actions();
    const auto index = static_cast<qsizetype>(FVariant);
    MnVariante->setActiveAction(index < actions.size() ? actions.at(index) : nullptr);
    MnVariante->popup(CBGroesse->mapToGlobal(QPoint(0, CBGroesse->height())));
}

void TFrmMain::ChooseVariant(TVariant variant)
{
    const int v = static_cast<int>(variant);
    if (v < 0 || v >= VariantCount)
        return;
    FVariant = variant;
    if (MnVariante)
        MnVariante->actions().at(v)->setChecked(true);
    if (FSettings.Variant != v) {
        FSettings.Variant = v;
        // Written only when it changed; classic is not written at all.
        if (Seams.SaveSettings)
            Seams.SaveSettings(FSettings);
    }
    FollowKindChoice();
    UpdateLevelCaptions();
    FocusBoard();
}

namespace
{

// The layout of a Puzzle-Sudoku or Killer-Sudoku (Variant) of that size from
// a file: a puzzle file of one, or a text holding its layout ("j:" and a
// letter per cell, "k:" with the cages and their sums). False with a German
// reason.
bool LayoutFromFile(const std::string &name, TSizeIndex size, TVariant variant, TRules &rules,
                    std::string &reason)
{
    const bool killer = variant == TVariant::Killer;
    TSudokuFeld doc(size);
    TPuzzleLoad outcome = TPuzzleLoad::Ok;
    if (doc.LoadFromFile(name, outcome)) {
        if (doc.FSizeIndex == size && doc.Rules().Variant() == variant) {
            rules = doc.Rules();
            return true;
        }
        reason = killer ? "Die Datei enthält kein Killer-Sudoku dieser Größe."
                        : "Die Datei enthält kein Puzzle-Sudoku dieser Größe.";
        return false;
    }
    // A damaged puzzle file of the kind says why; other files may hold a
    // layout as text.
    if (outcome == TPuzzleLoad::BadRules || outcome == TPuzzleLoad::BadCages) {
        reason = PuzzleLoadProblem(outcome);
        return false;
    }
    std::ifstream in(name, std::ios::binary);
    std::string text;
    if (in)
        text.assign(std::istreambuf_iterator<char>(in), {});
    if (!in && text.empty()) {
        reason = PuzzleLoadProblem(outcome);
        return false;
    }
    // A 16 x 16 killer of single cells is some 1,600 characters long.
    if (text.size() > 16384) {
        reason = killer ? "Die Datei ist zu groß für eine Käfigaufteilung."
                        : "Die Datei ist zu groß für eine Blockaufteilung.";
        return false;
    }
    // The first word that starts with "j:" or "k:".
    const auto start = text.find(killer ? "k:" : "j:");
    if (start == std::string::npos) {
        reason = killer ? "Die Datei enthält keine Käfigaufteilung (\"k:\", der Käfig jedes "
                          "Feldes, \"/\" und die Summen)."
                        : "Die Datei enthält keine Blockaufteilung (\"j:\" und ein Buchstabe je "
                          "Feld).";
        return false;
    }
    auto end = text.find_first_of(" \t\r\n", start);
    const std::string layout = text.substr(start, end == std::string::npos ? end : end - start);
    return TRules::FromLayoutText(size, layout, rules, reason);
}

} // namespace

TRules TFrmMain::InputRules(TSizeIndex size)
{
    // A pasted puzzle brings its own kind.
    if (FPasteRules && FPasteRules->SizeIndex() == size)
        return *FPasteRules;
    const TVariant variant = ChosenVariant();
    switch (variant) {
    case TVariant::Classic:
        return TRules(size);
    case TVariant::X:
        return TRules::XSudoku(size);
    case TVariant::Jigsaw:
    case TVariant::Killer:
        break;
    }
    const bool killer = variant == TVariant::Killer;
    // The blocks or cages of the puzzle on the board, when it has that size.
    if (FGame && FGame->HasPuzzle() && Sudoku().FSizeIndex == size &&
        Sudoku().Rules().Variant() == variant)
        return Sudoku().Rules();
    if (FOpenFolder.empty())
        FOpenFolder = AppFolders().SudokusFolder;
    if (Seams.ChooseLayoutFile) {
        if (const auto name = Seams.ChooseLayoutFile(FOpenFolder, variant)) {
            TRules rules(size);
            std::string reason;
            if (LayoutFromFile(*name, size, variant, rules, reason))
                return rules;
            TExtDialog message(this);
            message.SetDialogType(mtError);
            message.SetTitle(QStringLiteral("Fehler!"));
            message.SetInfo({killer ? QStringLiteral("Die Käfige konnten nicht geladen werden.")
                                    : QStringLiteral("Die Blöcke konnten nicht geladen werden."),
                             QString::fromStdString(reason), QString(),
                             killer
                                 ? QStringLiteral("Das Killer-Sudoku wird ohne Käfige "
                                                  "eingegeben, also als klassisches Sudoku.")
                                 : QStringLiteral("Das Puzzle-Sudoku bekommt zufällige Blöcke.")});
            message.Execute();
        }
    }
    // Without a file: blocks at random. Cages need their sums, which only a
    // file can give; without one the input is a classic puzzle.
    if (killer)
        return TRules(size);
    return RandomJigsaw(size, std::random_device{}());
}
