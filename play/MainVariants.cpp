// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's choice of the kind of puzzle ("Klassisch", "X-Sudoku",
// "Puzzle-Sudoku") and the blocks an own Puzzle-Sudoku is entered with.
#include "Main.h"

#include "AppInfo.h"
#include "DataComboBox.h"
#include "ExtDlg.h"
#include "StatusBar.h"

#include <QFile>
#include <QLabel>
#include <QShortcut>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

void TFrmMain::CreateVariantChoice()
{
    // At the right end of the status bar's notice panel, beside the small
    // buttons: the right panel has no free place beside the size list, and
    // its controls stay where they are. The notice text keeps the rest.
    CBVariante = new TDataComboBox(StatusBar1);
    for (int v = 0; v < VariantCount; ++v)
        CBVariante->Items().Add(QString::fromStdString(VariantNames[static_cast<std::size_t>(v)]),
                                v);
    CBVariante->setAccessibleName(QStringLiteral("Art des Sudoku"));
    CBVariante->setToolTip(
        QStringLiteral("Art des Sudoku: Klassisch, X-Sudoku (auch die Diagonalen)\n"
                       "oder Puzzle-Sudoku (unregelmäßige Blöcke).\nEine Änderung "
                       "wirkt sich erst nach Klick auf\n\"Eingabe\" oder \"Erzeugen\" "
                       "aus ... (Alt+A)"));
    // Outside the panel's order of Tab, which stays as described: Alt+A
    // opens it from the keyboard.
    CBVariante->setFocusPolicy(Qt::ClickFocus);
    auto *open = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_A), this);
    open->setContext(Qt::WindowShortcut);
    connect(open, &QShortcut::activated, this, [this] {
        if (CBVariante->isEnabled()) {
            CBVariante->setFocus(Qt::ShortcutFocusReason);
            CBVariante->showPopup();
        }
    });
    QFont small = CBVariante->font();
    small.setPixelSize(10);
    CBVariante->setFont(small);
    const int chosen =
        FSettings.Variant > 0 && FSettings.Variant < VariantCount ? FSettings.Variant : 0;
    CBVariante->SetItemIndex(chosen);
    connect(CBVariante, &TMyComboBox::OnChange, this,
            [this] { Run([this] { CBVarianteChange(); }); });
    PlaceVariantChoice();
}

void TFrmMain::PlaceVariantChoice()
{
    if (!CBVariante)
        return;
    const int panel = 4;
    // As wide as its longest kind needs, but never more than half the panel.
    const int width = std::min(CBVariante->sizeHint().width(), StatusBar1->Panel(panel).Width / 2);
    const int right = StatusBar1->PanelLeft(panel) + StatusBar1->Panel(panel).Width - 2;
    CBVariante->setGeometry(right - width, 2, width, StatusBarHeight - 2);
    StatusBar1->SetReserved(panel, width + 2);
}

TVariant TFrmMain::ChosenVariant() const
{
    if (!CBVariante)
        return TVariant::Classic;
    const int v = CBVariante->SelectedData();
    return v > 0 && v < VariantCount ? static_cast<TVariant>(v) : TVariant::Classic;
}

void TFrmMain::CBVarianteChange()
{
    FSettings.Variant = static_cast<int>(ChosenVariant());
    // Written only when it changed; classic is not written at all.
    if (Seams.SaveSettings)
        Seams.SaveSettings(FSettings);
    UpdateLevelCaptions();
    FocusBoard();
}

namespace
{

// The layout of a Puzzle-Sudoku of that size from a file: a puzzle file of
// one, or a text holding its layout ("j:" and a letter per cell). False with
// a German reason.
bool LayoutFromFile(const std::string &name, TSizeIndex size, TRules &rules, std::string &reason)
{
    TSudokuFeld doc(size);
    TPuzzleLoad outcome = TPuzzleLoad::Ok;
    if (doc.LoadFromFile(name, outcome)) {
        if (doc.FSizeIndex == size && doc.Rules().HasIrregularBlocks()) {
            rules = doc.Rules();
            return true;
        }
        reason = "Die Datei enthält kein Puzzle-Sudoku dieser Größe.";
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
    if (text.size() > 4096) {
        reason = "Die Datei ist zu groß für eine Blockaufteilung.";
        return false;
    }
    // The first word that starts with "j:".
    const auto start = text.find("j:");
    if (start == std::string::npos) {
        reason = "Die Datei enthält keine Blockaufteilung (\"j:\" und ein Buchstabe je Feld).";
        return false;
    }
    auto end = text.find_first_of(" \t\r\n", start);
    const std::string layout = text.substr(start, end == std::string::npos ? end : end - start);
    return TRules::FromLayoutText(size, layout, rules, reason);
}

} // namespace

TRules TFrmMain::InputRules(TSizeIndex size)
{
    switch (ChosenVariant()) {
    case TVariant::Classic:
        return TRules(size);
    case TVariant::X:
        return TRules::XSudoku(size);
    case TVariant::Jigsaw:
        break;
    }
    // The blocks of the Puzzle-Sudoku on the board, when it has that size.
    if (FGame && FGame->HasPuzzle() && Sudoku().FSizeIndex == size &&
        Sudoku().Rules().HasIrregularBlocks())
        return Sudoku().Rules();
    if (FOpenFolder.empty())
        FOpenFolder = AppFolders().SudokusFolder;
    if (Seams.ChooseLayoutFile) {
        if (const auto name = Seams.ChooseLayoutFile(FOpenFolder)) {
            TRules rules(size);
            std::string reason;
            if (LayoutFromFile(*name, size, rules, reason))
                return rules;
            TExtDialog message(this);
            message.SetDialogType(mtError);
            message.SetTitle(QStringLiteral("Fehler!"));
            message.SetInfo({QStringLiteral("Die Blöcke konnten nicht geladen werden."),
                             QString::fromStdString(reason), QString(),
                             QStringLiteral("Das Puzzle-Sudoku bekommt zufällige Blöcke.")});
            message.Execute();
        }
    }
    // Without a file: blocks at random.
    return RandomJigsaw(size, std::random_device{}());
}
