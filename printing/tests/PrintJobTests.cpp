// SPDX-License-Identifier: GPL-3.0-or-later
// The print job on the PDF printer: which puzzles it takes, the two documents
// with solutions, and its guarantees when something fails.
#include "PrintJob.h"
#include "PrintTestSupport.h"

#include "AppInfo.h"
#include "FileAccess.h"
#include "SmallDisk.h"
#include "SudokuPool.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace
{

QByteArray ReadAll(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct TTakeLog {
    std::vector<std::pair<int, int>> Calls; // size, level
    int FailAt = -1;                        // call number that raises
};

TTakeForPrint LoggingTake(TTakeLog &log)
{
    return [&log](TSizeIndex size, int level) {
        if (static_cast<int>(log.Calls.size()) == log.FailAt)
            throw std::runtime_error("Pool kaputt");
        log.Calls.emplace_back(size, level);
        return MakeTestFeld(size, "POOL" + std::to_string(log.Calls.size()));
    };
}

class PrintJobTest : public ::testing::Test
{
  protected:
    TTempFolders Folders;
    TPrinter Printer{NoSystemPrinters()};
    TTakeLog Log;

    TPdfFiles Files()
    {
        const QString puzzles = Folders.Path("Blatt.pdf");
        return {puzzles, SolutionsFileName(puzzles)};
    }

    int PrintedFiles() const
    {
        return static_cast<int>(
            QDir(Folders.PrintedFolder()).entryList({"*.qrt"}, QDir::Files).size());
    }
};

} // namespace

TEST(PrintJobNames, PdfFileNames)
{
    EXPECT_EQ(SolutionsFileName("/a/Blatt.pdf"), QString("/a/Blatt (Lösungen).pdf"));
    EXPECT_EQ(SolutionsFileName("/a/Blatt.PDF"), QString("/a/Blatt (Lösungen).PDF"));
    EXPECT_EQ(SolutionsFileName("/a/Blatt"), QString("/a/Blatt (Lösungen)"));
    const QDateTime when(QDate(2007, 3, 15), QTime(14, 30, 5));
    EXPECT_EQ(DefaultPdfFileName("/d/Sudokus/", when),
              QString("/d/Sudokus/Sudokus 2007-03-15 14-30-05.pdf"));
    EXPECT_EQ(DefaultPdfFileName("/d", when), QString("/d/Sudokus 2007-03-15 14-30-05.pdf"));
}

TEST_F(PrintJobTest, FourPerPageWithTheBoardPuzzleFirst)
{
    auto board = MakeTestFeld(1, "");
    TPrintOptions options;
    options.PerPage = 4;
    options.Current = board.get();
    options.SizeIndex = 0; // the board's size wins
    options.Level = 3;
    const TPdfFiles files = Files();
    RunPrintJob(Printer, options, LoggingTake(Log), &files);

    const std::vector<std::pair<int, int>> expected{{1, 3}, {1, 3}, {1, 3}};
    EXPECT_EQ(Log.Calls, expected);
    // The board's copy got an ID and a stored file; the board itself is untouched.
    EXPECT_EQ(PrintedFiles(), 1);
    EXPECT_TRUE(board->FID.empty());
    EXPECT_EQ(Printer.DocumentCount(), 1);
    EXPECT_FALSE(Printer.Printing());
    EXPECT_TRUE(QFile::exists(files.Puzzles));
    EXPECT_FALSE(QFile::exists(files.Solutions));
    EXPECT_EQ(Printer.DocTitle(), "Kvell`s Sudoku-Generator");
}

TEST_F(PrintJobTest, SolutionsMakeASecondDocument)
{
    TPrintOptions options;
    options.PerPage = 2;
    options.Solutions = true;
    options.SizeIndex = 2;
    options.Level = 1;
    const TPdfFiles files = Files();
    RunPrintJob(Printer, options, LoggingTake(Log), &files);
    EXPECT_EQ(Log.Calls.size(), 2u);
    EXPECT_EQ(Printer.DocumentCount(), 2);
    EXPECT_TRUE(QFile::exists(files.Puzzles));
    EXPECT_TRUE(QFile::exists(files.Solutions));
    EXPECT_EQ(PrintedFiles(), 0); // the fake pool stores nothing
}

TEST_F(PrintJobTest, AnErrorInTheMiddleEndsTheDocument)
{
    for (bool solutions : {false, true}) {
        TTakeLog log;
        log.FailAt = 2;
        TPrintOptions options;
        options.PerPage = 4;
        options.Solutions = solutions;
        const TPdfFiles files = Files();
        EXPECT_THROW(RunPrintJob(Printer, options, LoggingTake(log), &files), std::runtime_error);
        EXPECT_EQ(log.Calls.size(), 2u);
        EXPECT_FALSE(Printer.Printing());
        EXPECT_EQ(Printer.State(), dsNone);
    }
    // The printer is ready for the next job.
    TPrintOptions options;
    const TPdfFiles files = Files();
    RunPrintJob(Printer, options, LoggingTake(Log), &files);
    EXPECT_FALSE(Printer.Printing());
}

TEST_F(PrintJobTest, NoDocumentNoPuzzle)
{
    auto board = MakeTestFeld(0, "");
    TPrintOptions options;
    options.PerPage = 2;
    options.Current = board.get();
    options.Solutions = true;
    // No file names for the PDF printer.
    EXPECT_THROW(RunPrintJob(Printer, options, LoggingTake(Log), nullptr), EPrinter);
    TPdfFiles onlyPuzzles{Folders.Path("x.pdf"), {}};
    EXPECT_THROW(RunPrintJob(Printer, options, LoggingTake(Log), &onlyPuzzles), EPrinter);
    // The document cannot be begun.
    TPdfFiles unwritable{Folders.Path("fehlt/x.pdf"), Folders.Path("fehlt/y.pdf")};
    EXPECT_THROW(RunPrintJob(Printer, options, LoggingTake(Log), &unwritable), EPrinter);
    EXPECT_TRUE(Log.Calls.empty());
    EXPECT_EQ(PrintedFiles(), 0);
    EXPECT_FALSE(Printer.Printing());
}

TEST_F(PrintJobTest, AnUnwritableSolutionFileStillEndsCleanly)
{
    TPrintOptions options;
    options.Solutions = true;
    TPdfFiles files{Folders.Path("gut.pdf"), Folders.Path("fehlt/loesung.pdf")};
    EXPECT_THROW(RunPrintJob(Printer, options, LoggingTake(Log), &files), EPrinter);
    EXPECT_EQ(Log.Calls.size(), 1u);
    EXPECT_TRUE(QFile::exists(files.Puzzles));
    EXPECT_FALSE(Printer.Printing());
}

// A printed-puzzles folder that cannot take files stops the job before the
// document begins: nothing is taken, no sheet is made, no ID drawn.
TEST_F(PrintJobTest, AnUnwritablePrintedFolderPrintsNothing)
{
    const QString printed = Folders.PrintedFolder();
    ASSERT_TRUE(QDir(printed).removeRecursively());
    QFile blocker(QDir::cleanPath(printed));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder was
    blocker.close();
    auto board = MakeTestFeld(0, "");
    TPrintOptions options;
    options.PerPage = 2;
    options.Current = board.get();
    const TPdfFiles files = Files();
    try {
        RunPrintJob(Printer, options, LoggingTake(Log), &files);
        ADD_FAILURE() << "printed";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(std::string(e.what()),
                  "Im Ordner \"" + AppFolders().PrintedFolder +
                      "\" können keine Sudokus gespeichert werden. Es wurde nichts gedruckt.");
    }
    EXPECT_TRUE(Log.Calls.empty());
    EXPECT_EQ(Printer.DocumentCount(), 0);
    EXPECT_FALSE(QFile::exists(files.Puzzles));
    EXPECT_FALSE(Printer.Printing());
}

// A copy that cannot be stored in the middle of the job does not spoil the
// sheets: every puzzle is printed, and when the sheets are finished one
// error names the IDs not stored.
TEST_F(PrintJobTest, AStoreFailingMidJobFinishesTheSheetsThenNamesTheIds)
{
    int calls = 0;
    const TTakeForPrint take = [&](TSizeIndex size, int) -> std::unique_ptr<TSudokuFeld> {
        ++calls;
        auto feld = MakeTestFeld(size, "ID" + std::to_string(calls));
        if (calls == 2 || calls == 4)
            throw EPrintedNotStored("nicht gespeichert",
                                    std::shared_ptr<TSudokuFeld>(std::move(feld)));
        return feld;
    };
    TPrintOptions options;
    options.PerPage = 4;
    options.Solutions = true;
    const TPdfFiles files = Files();
    try {
        RunPrintJob(Printer, options, take, &files);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(std::string(e.what()),
                  "Die Sudokus mit den IDs ID2, ID4 wurden gedruckt, konnten aber nicht unter \"" +
                      AppFolders().PrintedFolder + "\" gespeichert werden.");
    }
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(Printer.DocumentCount(), 2);
    EXPECT_FALSE(Printer.Printing());
    for (const QString &pdf : {files.Puzzles, files.Solutions}) {
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << pdf.toStdString();
        EXPECT_GT(file.size(), 5000) << pdf.toStdString(); // four grids, not a blank page
    }
    EXPECT_EQ(NotStoredMessage({"36CCBED0"}, "/d/"),
              "Das Sudoku mit der ID 36CCBED0 wurde gedruckt, konnte aber nicht unter \"/d/\" "
              "gespeichert werden.");
}

// A PDF that cannot be written completely (a full disk) is not left behind:
// no file of that name (an older one stays as it was), no temporary file,
// and the error says so.
TEST_F(PrintJobTest, APdfCutShortIsRemovedAndReported)
{
    const QString pdf = Folders.Path("Voll.pdf");
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older);
        if (older) {
            ASSERT_TRUE(QFile::copy(Folders.Path("Gut.pdf"), pdf));
        }
        const QByteArray before = older ? ReadAll(pdf) : QByteArray();
        Printer.SetPdfOutputFile(pdf);
        StartPrintJob(Printer);
        Printer.DrawCanvas().drawLine(0, 0, 1000, 1000);
        SetWriteBudgetForTests(older ? 700 : 0);
        try {
            EndPrintJob(Printer);
            ADD_FAILURE() << "no error";
        } catch (const EPrinter &e) {
            EXPECT_EQ(std::string(e.what()), PrinterMessages::PdfIncomplete(pdf));
            EXPECT_NE(std::string(e.what()).find("nicht vollst\u00e4ndig"), std::string::npos);
        }
        SetWriteBudgetForTests(-1);
        EXPECT_FALSE(Printer.Printing());
        EXPECT_EQ(QFile::exists(pdf), older);
        if (older) {
            EXPECT_EQ(ReadAll(pdf), before);
        }
        EXPECT_EQ(QDir(Folders.Path(".")).entryList({"*.tmp"}, QDir::Files | QDir::Hidden),
                  QStringList());
        // With room again the same printer writes the file.
        Printer.SetPdfOutputFile(Folders.Path("Gut.pdf"));
        StartPrintJob(Printer);
        EndPrintJob(Printer);
        EXPECT_TRUE(ReadAll(Folders.Path("Gut.pdf")).startsWith("%PDF-"));
    }
}

// The whole job on a real full file system: the sheet is not called printed,
// its PDF is gone, and the puzzles stored for it are removed again.
TEST_F(PrintJobTest, AJobOnAFullFileSystemPrintsAndStoresNothing)
{
    const QString folder = Folders.Path("voll");
    TSmallDisk disk(folder.toStdString(), 64);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs (needs root and mount)";
    ASSERT_TRUE(disk.Fill());
    auto board = MakeTestFeld(0, "");
    TPrintOptions options;
    options.PerPage = 4;
    options.Current = board.get();
    options.Solutions = true;
    const TPdfFiles files{folder + "/Blatt.pdf", folder + "/Blatt (L\u00f6sungen).pdf"};
    try {
        RunPrintJob(Printer, options, LoggingTake(Log), &files);
        ADD_FAILURE() << "no error";
    } catch (const EPrinter &e) {
        EXPECT_EQ(std::string(e.what()), PrinterMessages::PdfIncomplete(files.Puzzles));
    }
    EXPECT_FALSE(Printer.Printing());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Fueller"});
    EXPECT_EQ(PrintedFiles(), 0);
}
