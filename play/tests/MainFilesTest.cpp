// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's files and questions: saving from the discard question,
// a failed save, loading (with damaged and missing files), the close
// question with each answer and none after "Lösen".
#include "MainTestSupport.h"

#include <QFile>

namespace
{
// Answers of the discard and close questions.
constexpr int Speichern = 1;
constexpr int Verwerfen = 2;
constexpr int Abbrechen = 3;

QString Board(const TFrmMain &f)
{
    return QString::fromStdString(f.Sudoku().GetAsText());
}
} // namespace

TEST_F(MainWindowFixture, SaveInDiscardQuestion)
{
    auto &f = Make();
    const std::string file = Temp.filePath("a.qrt").toStdString();
    // Cancelled save dialog: refused.
    Answers = {Speichern};
    f.BtnErzeugen->click();
    EXPECT_EQ(Takes, 1);
    EXPECT_EQ(SaveFolders.back(), AppFolders().SudokusFolder);
    // Saved: the new puzzle comes, and no more questions until a value.
    Answers = {Speichern};
    SaveName = file;
    f.BtnErzeugen->click();
    EXPECT_EQ(Takes, 2);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(file)));
    f.BtnSpeichern->click(); // cancelled: nothing
    SaveName = file;
    f.BtnSpeichern->click();
    EXPECT_FALSE(f.Modified());
    const auto asked = Shown.size();
    f.BtnErzeugen->click();
    EXPECT_EQ(Shown.size(), asked);
    EXPECT_EQ(Takes, 3);
}

TEST_F(MainWindowFixture, FailedSaveKeepsAsking)
{
    auto &f = Make();
    SaveName = Temp.filePath("no/such/folder/x.qrt").toStdString();
    f.BtnSpeichern->click();
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Text, "Beim Speichern des Sudoku trat ein Fehler auf!");
    EXPECT_TRUE(f.Modified());
    Answers = {Speichern, 0};
    SaveName = Temp.filePath("no/such/folder/x.qrt").toStdString();
    f.BtnErzeugen->click();
    EXPECT_EQ(Takes, 1);
}

TEST_F(MainWindowFixture, LoadTakesTheFileSizeAndFailuresChangeNothing)
{
    auto &f = Make();
    // A 16 x 16 file with a note.
    TSudokuFeld big(2);
    big.Generate(GivenCounts[2][1]);
    big.ToggleNote(0, 0, 3);
    const std::string bigFile = Temp.filePath("big.qrt").toStdString();
    ASSERT_TRUE(big.SaveToFile(bigFile));

    auto [x, y] = FirstEmpty();
    Select(x, y);
    Type("1");
    f.BtnMerken->click();
    Type("2");
    Now += 5000;
    const QString board = Board(f);
    const auto start = f.StartTimeMs();

    // A damaged file, a missing file, a cancelled dialog: nothing changes.
    const QString damaged = Temp.filePath("damaged.qrt");
    {
        QFile out(damaged);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(1297, '\x07'));
    }
    for (const std::string &name :
         {damaged.toStdString(), Temp.filePath("gone.qrt").toStdString()}) {
        Shown.clear();
        Answers = {Verwerfen};
        OpenName = name;
        f.BtnLaden->click();
        ASSERT_EQ(Shown.size(), 2u) << name;
        // The described message first; the file's name and the reason follow.
        EXPECT_TRUE(Shown[1].Text.startsWith(
            "Das Sudoku konnte nicht geladen werden.\n\n(Eventuell beinhaltet die Datei - "
            "trotz der Endung \".qrt\"\nkein durch diesen Programm gespeichertes Sudoku?)\n\n"));
        EXPECT_EQ(Board(f), board);
        EXPECT_EQ(f.UndoList().SnapshotCount(), 2);
        EXPECT_TRUE(f.UndoList().HasBookmarks());
        EXPECT_EQ(f.StartTimeMs(), start);
        EXPECT_TRUE(f.Modified());
    }
    Answers = {Verwerfen};
    f.BtnLaden->click();
    EXPECT_EQ(Board(f), board);

    Answers = {Verwerfen};
    OpenName = bigFile;
    f.BtnLaden->click();
    EXPECT_EQ(OpenFolders.back(), AppFolders().SudokusFolder);
    EXPECT_EQ(f.SizeIndex(), 2);
    EXPECT_EQ(f.ClientSize(), QSize(864, 690));
    EXPECT_EQ(f.CBGroesse->SelectedData(), 0);
    EXPECT_EQ(f.Sudoku().GetNotes(0, 0), 1u << 3);
    EXPECT_FALSE(f.Modified());
    EXPECT_TRUE(f.UndoList().IsEmpty());
    EXPECT_FALSE(f.BtnZurueck->isEnabled());
    EXPECT_EQ(f.StatusBar1->Text(3), QStringLiteral("%1/256").arg(GivenCounts[2][1]));
    EXPECT_EQ(f.StatusBar1->Text(1), "00:00:00");

    f.BtnErzeugen->click(); // no question: the loaded puzzle is unchanged
    EXPECT_EQ(f.SizeIndex(), 0);
    EXPECT_EQ(f.ClientSize(), QSize(575, 483));
}

TEST_F(MainWindowFixture, CloseQuestionWithEachAnswer)
{
    auto &f = Make();
    Answers = {Abbrechen};
    EXPECT_FALSE(f.close());
    EXPECT_EQ(Shown.back().Title, "Programm beenden?");
    Answers = {Speichern}; // save dialog cancelled
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Stops, 0);

    Answers = {Verwerfen};
    EXPECT_TRUE(f.close());
    EXPECT_EQ(Stops, 1);
    ASSERT_EQ(Statuses.size(), 1u);
    EXPECT_EQ(Statuses[0], "Programm wird beendet ...");
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_FALSE(f.Timer2->isActive());
}

TEST_F(MainWindowFixture, NoQuestionAfterLoesen)
{
    auto &f = Make();
    f.BtnLoesen->click();
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(Shown.empty());
}
