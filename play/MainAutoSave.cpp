// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's part of the autosave: the slot taken at start, the
// offer of a game that a run which did not end normally left behind, and
// the removal at the orderly end.
#include "Main.h"
#include "OffThread.h"

#include "AppInfo.h"
#include "DataComboBox.h"
#include "ExtDlg.h"
#include "GameAutoSave.h"
#include "StatusBar.h"
#include "SudokuGrid.h"

#include <QCheckBox>
#include <QDir>
#include <QRadioButton>
#include <QTimer>

namespace
{
// Answers of DlgFortsetzen.
constexpr int Fortsetzen = 1;
constexpr int Verwerfen = 2;

int Picture(TImgButtonKind kind)
{
    return static_cast<int>(kind) - 1;
}

bool HasNotes(const TSudokuFeld &doc)
{
    for (int x = 0; x < doc.FSize; ++x)
        for (int y = 0; y < doc.FSize; ++y)
            if (doc.GetNotes(x, y) != 0)
                return true;
    return false;
}
} // namespace

void TFrmMain::CreateAutoSaveDialogs()
{
    DlgFortsetzen = new TExtDialog(this);
    DlgFortsetzen->SetDialogType(mtConfirmation);
    DlgFortsetzen->SetTitle(QStringLiteral("Spiel fortsetzen?"));
    DlgFortsetzen->SetInfo({QStringLiteral("Das letzte Spiel wurde nicht beendet. Fortsetzen?")});
    DlgFortsetzen->AddDlgButton(QStringLiteral("&Fortsetzen")).EnabledIndex =
        Picture(bkChkMarkGreen);
    DlgFortsetzen->AddDlgButton(QStringLiteral("&Verwerfen")).EnabledIndex = Picture(bkErase);
    DlgFortsetzen->SetBtnSystem({});
    // Escape decides nothing: the game stays for the next start.
    DlgFortsetzen->SetEscapeCloses(true);

    MsgSpielstandDefekt = new TExtDialog(this);
    MsgSpielstandDefekt->SetDialogType(mtWarning);
    MsgSpielstandDefekt->SetTitle(QStringLiteral("Spielstand beschädigt"));
    MsgSpielstandDefekt->SetInfo(
        {QStringLiteral("Der gespeicherte Stand des letzten Spiels ist beschädigt"),
         QStringLiteral("und wird nicht fortgesetzt.")});

    MsgSpielstandBlockiert = new TExtDialog(this);
    MsgSpielstandBlockiert->SetDialogType(mtWarning);
    MsgSpielstandBlockiert->SetTitle(QStringLiteral("Spielstand"));
    MsgSpielstandBlockiert->SetInfo(
        {QStringLiteral("Unter %s liegt kein Spielstand, sondern etwas anderes (etwa ein"),
         QStringLiteral("Ordner), das nicht entfernt werden kann. %s")});

    MsgNichtGesichert = new TExtDialog(this);
    MsgNichtGesichert->SetDialogType(mtWarning);
    MsgNichtGesichert->SetTitle(QStringLiteral("Spiel nicht gesichert"));
    MsgNichtGesichert->SetInfo(
        {QStringLiteral("Das Spiel kann zurzeit nicht gesichert werden (ist der Datenträger"),
         QStringLiteral("voll?). Der zuletzt gesicherte Stand bleibt erhalten, und das"),
         QStringLiteral("Sichern wird weiter versucht.")});
}

void TFrmMain::AutoSaveStateChanged(bool working)
{
    const QString text = working ? QStringLiteral("Spiel wird wieder gesichert.")
                                 : QStringLiteral("Spiel nicht gesichert!");
    StatusBar1->SetText(4, text);
    if (working)
        Announce(QStringLiteral("Das Spiel wird wieder gesichert."));
    else
        MsgNichtGesichert->Execute();
}

void TFrmMain::StartAutoSave(bool offerLeftGame)
{
    if (FAutoSave)
        return;
    const QString folder = QString::fromStdString(AppFolders().DataFolder);
    QStringList blocked;
    std::unique_ptr<TAutoSaveSlot> slot = TAutoSaveSlot::Take(folder, offerLeftGame, &blocked);
    if (!blocked.isEmpty()) {
        QStringList names;
        for (const QString &path : blocked)
            names << QStringLiteral("„%1“").arg(QDir::toNativeSeparators(path));
        const QString where =
            slot ? QStringLiteral("Das Spiel wird deshalb unter „%1“ gesichert.")
                       .arg(QDir::toNativeSeparators(slot->InfoPath()))
                 : QStringLiteral("Das Spiel kann deshalb nicht gesichert werden.");
        MsgSpielstandBlockiert->ExecuteFmt({names.join(QStringLiteral(", ")), where});
    }
    if (!slot)
        return; // every slot is held: this run goes without autosave
    QByteArray previousHash;
    if (slot->HasGame()) {
        TAutoSaveGame left;
        const TAutoSaveRead read = slot->Read(left);
        int answer = Verwerfen;
        if (read == TAutoSaveRead::Damaged) {
            MsgSpielstandDefekt->Execute();
        } else if (read == TAutoSaveRead::Ok && !left.PlayerMarks) {
            // Nothing of the player's on the board: nothing worth offering.
        } else if (read == TAutoSaveRead::Ok) {
            answer = DlgFortsetzen->Execute();
            if (answer == Fortsetzen && !ResumeLeftGame(left)) {
                MsgSpielstandDefekt->Execute();
                answer = Verwerfen;
            }
        }
        if (answer == Fortsetzen) {
            previousHash = left.PuzzleHash;
        } else if (answer == Verwerfen) {
            slot->Remove();
        } else {
            // Neither answer (the dialog closed): the game stays for the
            // next start, this run takes another slot.
            std::unique_ptr<TAutoSaveSlot> other = TAutoSaveSlot::Take(folder, false);
            slot = std::move(other);
            if (!slot)
                return;
        }
    }
    FAutoSave = new TGameAutoSave(*FGame, std::move(slot), previousHash, this);
    connect(FAutoSave, &TGameAutoSave::SavingChanged, this,
            [this](bool working) { AutoSaveStateChanged(working); });
}

void TFrmMain::EndAutoSave()
{
    if (!FAutoSave)
        return;
    FAutoSave->Discard();
    delete FAutoSave;
    FAutoSave = nullptr;
}

bool TFrmMain::ResumeLeftGame(const TAutoSaveGame &game)
{
    auto doc = std::make_unique<TSudokuFeld>(game.Info.SizeIndex);
    // A stored solution that does not fit is searched again: away from the
    // window thread.
    bool loaded = false;
    RunOffWindowThread([&] { loaded = doc->LoadFromFileImage(game.PuzzleFile); });
    if (!loaded)
        return false;
    const bool notes = HasNotes(*doc);
    FGame->ResumeGame(std::move(doc), game.Info.ElapsedMs, game.Info.ClockRunning,
                      {game.Info.Level, game.Info.Unique});
    // The size list and the level show the kind of the game, so that the
    // next "Erzeugen" makes one of the same kind.
    CBGroesse->SelectByData(SizeIndex());
    UpdateLevelCaptions();
    QRadioButton *levels[] = {RBVeryEasy, RBEasy, RBMiddle, RBHard, RBVeryHard};
    if (game.Info.Level >= 0 && game.Info.Level < LevelCount)
        levels[game.Info.Level]->setChecked(true);
    // Notes that were typed are shown again.
    if (notes && !CBShowRemarks->isChecked()) {
        CBShowRemarks->setChecked(true);
        FGame->SetNotesAllowed(true);
    }
    ShowLoadedBoard();
    FocusBoard();
    return true;
}
