// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the main window for looking at: each size, with notes,
// possible values, error highlighting, a peek and input mode. The PNGs go to
// $QRT_SHOT_DIR (default: "shots" in the working directory); the test also
// checks the board and client sizes.
#include "MainTestSupport.h"

#include "CellPopup.h"
#include "HelpWindow.h"
#include "StatisticsWindow.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTableWidget>
#include <QTextBrowser>

class MainScreenshots : public MainWindowFixture
{
  protected:
    void Shot(const QString &name)
    {
        QCoreApplication::processEvents();
        EXPECT_TRUE(Form->grab().save(ShotDir() + "/" + name + ".png"));
    }
};

TEST_F(MainScreenshots, EverySizeWithItsOptions)
{
    struct TCase {
        TSizeIndex Size;
        QSize Board, Client;
    };
    const TCase cases[] = {
        {0, {374, 374}, {575, 483}}, {1, {497, 499}, {698, 526}}, {2, {663, 663}, {864, 690}}};
    Make();
    for (const auto &c : cases) {
        const QString base = QStringLiteral("main-%1").arg(int(c.Size));
        Form->CBGroesse->SelectByData(c.Size);
        Form->UpdateLevelCaptions();
        Answers = {2}; // "&Verwerfen"
        Form->BtnErzeugen->click();
        EXPECT_EQ(Grid().size(), c.Board);
        EXPECT_EQ(Form->ClientSize(), c.Client);
        Now += 65000;
        Form->Timer1Timer();
        Shot(base + "-plain");

        // Notes in the first empty cells, a few values of the player, one wrong.
        Form->CBShowRemarks->click();
        for (int k = 0, done = 0; done < 3 && k < Form->Sudoku().FSize; ++k) {
            Select(k, k);
            if (Form->Sudoku().GetValue(k, k) != 0)
                continue;
            for (int v = 1; v <= Form->Sudoku().FSize; ++v)
                if (Form->Sudoku().IsAllowed(k, k, v))
                    Key(v <= 9 ? Qt::Key(Qt::Key_0 + v) : Qt::Key(Qt::Key_A + v - 1),
                        Qt::ControlModifier);
            ++done;
        }
        auto [ex, ey] = FirstEmpty();
        Select(ex, ey);
        const int solution = Form->Sudoku().GetSolutionValue(ex, ey);
        const int wrong = solution == 1 ? 2 : 1;
        Type(QString::fromStdString(ValueToText(c.Size, true, wrong)));
        Select(0, 1);
        Shot(base + "-notes");
        Form->CBShowError->click();
        Shot(base + "-errors");
        Form->CBShowHelp->click();
        Shot(base + "-possible");
        Form->RBChars->click();
        Shot(base + "-letters");
        Form->RBDigits->click();
        EXPECT_TRUE(Form->RBDigits->isChecked());
        EXPECT_FALSE(Form->RBChars->isChecked());
        EXPECT_TRUE(Form->RBEasy->isChecked());
        Form->BtnSpingsen->click();
        Shot(base + "-peek");
        Form->Timer2Timer();
        Shot(base + "-peek-step");
        for (int i = 0; i < 6; ++i)
            Form->Timer2Timer();
        Form->CBShowHelp->click();
        Form->CBShowError->click();
        Form->CBShowRemarks->click();
    }
    Answers = {2};
    ClickEingabe();
    EXPECT_TRUE(Form->InputMode());
    Type("1234");
    Form->CBShowError->setChecked(true);
    Form->CBShowErrorClick();
    Shot("main-input");
    Answers = {mrYes};
    ClickEingabe();
}

// "Eindeutig lösbar" checked: the level captions by technique and the
// rating after the uniqueness text, on the narrowest and the widest window.
TEST_F(MainScreenshots, UniqueLevelsAndRating)
{
    Make();
    Form->CBEindeutig->click();
    Form->RBHard->setChecked(true);
    for (const TSizeIndex size : {TSizeIndex(0), TSizeIndex(2)}) {
        Form->CBGroesse->SelectByData(size);
        Form->UpdateLevelCaptions();
        Answers = {2}; // "&Verwerfen"
        Form->BtnErzeugen->click();
        EXPECT_TRUE(QTest::qWaitFor(
            [this] { return Form->UniquenessKnown() && Form->RatingKnown(); }, 20000));
        EXPECT_FALSE(Form->StatusBar1->Detail(TFrmMain::UniquenessPanel).isEmpty());
        Shot(QStringLiteral("main-%1-unique").arg(int(size)));
    }
    // A loaded 9 x 9 puzzle that needs an X-Wing: the level with its
    // hardest technique.
    const std::string file = (Temp.path() + "/xwing.qrt").toStdString();
    ASSERT_TRUE(TSudokuFeld::CreateFromText(0, "_F_I__H__D____AB_CC_______D____FBE__H_______I__"
                                               "ADH____B_______GE_IG____A__D__C_E_")
                    .SaveToFile(file));
    Answers = {2};
    OpenName = file;
    Form->BtnLaden->click();
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return Form->UniquenessKnown() && Form->RatingKnown(); }, 20000));
    EXPECT_TRUE(Form->StatusBar1->Detail(TFrmMain::UniquenessPanel).contains('('));
    Shot(QStringLiteral("main-0-rated"));
}

TEST_F(MainScreenshots, HelpWindowAtItsTopics)
{
    // The help file shipped with the program, next to it.
    QDir().mkpath(QString::fromStdString(AppFolders().ExeFolder));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QRT_HELP_FILE),
                            QString::fromStdString(AppFolders().ExeFolder + "QRT1_Main.hlp")));
    Make();
    Form->BtnHilfe->click();
    auto *help = Form->HelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->FileLoaded());
    const QString html = help->Browser()->toHtml();
    for (const char *topic : {"topic0", "topic2", "topic20"})
        EXPECT_TRUE(html.contains(QLatin1String(topic))) << topic;
    for (const char *word : {"Strg", "Leertaste", "Spingsen", "Merken", "Drucken", "zweistellige"})
        EXPECT_TRUE(html.contains(QLatin1String(word), Qt::CaseInsensitive)) << word;
    QCoreApplication::processEvents();
    EXPECT_TRUE(help->grab().save(ShotDir() + "/help-0.png"));
    Form->ShowHelp(20);
    QCoreApplication::processEvents();
    EXPECT_TRUE(help->grab().save(ShotDir() + "/help-20.png"));
}

// The popup of a cell on 9 x 9 (digits) and 16 x 16 (letters), with notes
// allowed: the window and the popup put together as on the screen.
TEST_F(MainScreenshots, CellPopupBesideItsCell)
{
    Make();
    struct TCase {
        TSizeIndex Size;
        bool Letters;
        int Col, Row;
    };
    const TCase cases[] = {{0, false, 4, 3}, {2, true, 9, 6}};
    for (const auto &c : cases) {
        Form->CBGroesse->SelectByData(c.Size);
        Answers = {2};
        Form->BtnErzeugen->click();
        (c.Letters ? Form->RBChars : Form->RBDigits)->click();
        if (!Form->CBShowRemarks->isChecked())
            Form->CBShowRemarks->click();
        int x = c.Col, y = c.Row;
        while (Form->Sudoku().IsGiven(x, y))
            x = (x + 1) % Form->Sudoku().FSize;
        Select(x, y);
        // Two notes, one of them shown as set in the popup.
        int noted = 0;
        for (int v = 1; v <= Form->Sudoku().FSize && noted < 2; ++v)
            if (Form->Sudoku().IsAllowed(x, y, v)) {
                Key(v <= 9 ? Qt::Key(Qt::Key_0 + v) : Qt::Key(Qt::Key_A + v - 1),
                    Qt::ControlModifier);
                ++noted;
            }
        const QPoint at = Grid().mapTo(Form.get(), Grid().CellRect(x, y).center());
        QTest::mouseClick(Form->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        TCellPopup *popup = Form->CellPopup();
        ASSERT_NE(popup, nullptr);
        const QRect cell(Grid().mapToGlobal(Grid().CellRect(x, y).topLeft()),
                         Grid().CellRect(x, y).size());
        EXPECT_FALSE(popup->geometry().intersects(cell));

        const QPoint origin = Form->mapToGlobal(QPoint(0, 0));
        const QRect all = QRect(origin, Form->size()).united(popup->geometry());
        QImage image(all.size(), QImage::Format_RGB32);
        image.fill(Qt::darkGray);
        {
            QPainter p(&image);
            p.drawPixmap(origin - all.topLeft(), Form->grab());
            p.drawPixmap(popup->pos() - all.topLeft(), popup->grab());
        }
        EXPECT_TRUE(image.save(ShotDir() + QStringLiteral("/popup-%1.png").arg(int(c.Size))));
        popup->close();
        QCoreApplication::processEvents();
    }
}

// Help at the board: a hint with its tinted cells at 9 x 9 (an elimination
// among filled-in notes) and 16 x 16 (the first step), the highlighting
// options, and the pause.
TEST_F(MainScreenshots, HintHighlightingAndPause)
{
    auto firstLine = [](const char *name) {
        QFile file(QStringLiteral(QRT_TEST_PUZZLE_DATA "/") + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readLine().trimmed().toStdString();
    };
    Make();
    const QSize plain = Form->size();
    NextPuzzle =
        std::make_unique<TSudokuFeld>(TSudokuFeld::CreateFromText(0, firstLine("9x9-top95.txt")));
    Answers = {2};
    Form->BtnErzeugen->click();
    Key(Qt::Key_F3);
    // Steps that place a value are carried out until one strikes notes.
    for (int i = 0; i < 200; ++i) {
        Key(Qt::Key_F2);
        Key(Qt::Key_F2);
        const THint *hint = Form->Game().ShownHint();
        ASSERT_NE(hint, nullptr);
        if (hint->Kind != THint::TKind::Step || hint->Step.PlacementCount == 0)
            break;
        Key(Qt::Key_F2);
    }
    ASSERT_NE(Form->Game().ShownHint(), nullptr);
    EXPECT_EQ(Form->size(), plain);
    Shot("hint-0");

    Key(Qt::Key_Escape);
    Form->SetHighlightUnits(true);
    Form->SetMarkSameValue(true);
    auto [gx, gy] = FirstGiven();
    Select(gx, gy);
    Shot("highlight-0");
    Form->CBShowError->click();
    auto [ex, ey] = FirstEmpty();
    Select(ex, ey);
    const int solution = Form->Sudoku().GetSolutionValue(ex, ey);
    Type(QString::number(solution == 1 ? 2 : 1));
    Shot("highlight-errors-0");
    Key(Qt::Key_F2); // the wrong value first
    Shot("hint-wrong-0");
    Form->SetHighlightUnits(false);
    Form->SetMarkSameValue(false);

    Form->CBGroesse->SelectByData(2);
    NextPuzzle = std::make_unique<TSudokuFeld>(
        TSudokuFeld::CreateFromText(2, firstLine("16x16-solo-extreme.txt")));
    Answers = {2};
    Form->BtnErzeugen->click();
    Form->RBChars->click();
    Key(Qt::Key_F2);
    Key(Qt::Key_F2);
    ASSERT_NE(Form->Game().ShownHint(), nullptr);
    Shot("hint-2");
    Key(Qt::Key_Escape);
    Key(Qt::Key_F3);
    Form->SetHighlightUnits(true);
    Form->SetMarkSameValue(true);
    std::tie(gx, gy) = FirstGiven();
    Select(gx, gy);
    Shot("highlight-2");
    Form->SetHighlightUnits(false);
    Form->SetMarkSameValue(false);
    Key(Qt::Key_F4);
    EXPECT_TRUE(Form->Game().Paused());
    Shot("pause-2");
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Form->Game().Paused());
}

// The menu bar with "Bearbeiten" open, and the statistics with a date shown,
// in the light style and in every Adwaita style installed (adwaita-qt6);
// run the binary with QT_SCALE_FACTOR=1.5 for the scaled pictures. Every
// entry of the menu shows its text and key whole, and the statistics need
// no horizontal scroll bar.
TEST_F(MainScreenshots, MenuOpenAndStatisticsInEveryStyle)
{
    const QString before = QApplication::style()->name();
    const QPalette palette = QApplication::palette();
    const QString scale = qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")
                              ? QString()
                              : QStringLiteral("-x") + qEnvironmentVariable("QT_SCALE_FACTOR");
    for (const QString &style : QStyleFactory::keys()) {
        if (style != QStringLiteral("Fusion") && !style.startsWith(QStringLiteral("Adwaita")))
            continue;
        SCOPED_TRACE(style.toStdString());
        QStyle *s = QStyleFactory::create(style);
        QApplication::setStyle(s);
        QApplication::setPalette(s->standardPalette());
        Make();
        QMenu *menu = Form->MenuBar()->actions().at(1)->menu();
        Form->MenuBar()->setActiveAction(Form->MenuBar()->actions().at(1));
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
        EXPECT_GE(menu->width(), menu->sizeHint().width());
        QPixmap window = Form->grab();
        const QPoint at = menu->mapToGlobal(QPoint(0, 0)) - Form->mapToGlobal(QPoint(0, 0));
        QPixmap both(std::max(window.width(), at.x() + menu->width()),
                     std::max(window.height(), at.y() + menu->height()));
        both.fill(Qt::darkGray);
        {
            QPainter p(&both);
            p.drawPixmap(0, 0, window);
            p.drawPixmap(at, menu->grab());
        }
        EXPECT_TRUE(both.save(ShotDir() + QStringLiteral("/menu-%1%2.png").arg(style, scale)));
        menu->hide();

        // Statistics with dates and every column.
        Form->StatistikClick();
        TStatisticsWindow *stats = Form->StatisticsWindow();
        ASSERT_NE(stats, nullptr);
        stats->Load = [] {
            TStatistics st;
            for (int size = 0; size < 3; ++size)
                st[TStatKind{size, 4, true, "Killer-Sudoku"}] =
                    TStatEntry{12, 9, 2, 3723000, "2026-12-17", 30000000, 7};
            return st;
        };
        stats->Refresh();
        QCoreApplication::processEvents();
        // Every column whole where the screen is wide enough for them.
        QTableWidget &table = *stats->Table();
        int columns = 0;
        for (int c = 0; c < table.columnCount(); ++c)
            columns += table.columnWidth(c);
        if (columns + 80 < stats->screen()->availableGeometry().width()) {
            EXPECT_FALSE(table.horizontalScrollBar()->isVisible());
        } else {
            EXPECT_GE(stats->width(), stats->screen()->availableGeometry().width() - 40);
        }
        EXPECT_TRUE(stats->grab().save(ShotDir() +
                                       QStringLiteral("/statistik-%1%2.png").arg(style, scale)));
        stats->close();
        Form.reset();
    }
    QApplication::setStyle(QStyleFactory::create(before));
    QApplication::setPalette(palette);
}
