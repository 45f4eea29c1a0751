// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on a screen too small for its described size: the cells
// shrink until the window fits, and only then. The offscreen platform gets a
// screen of 1024 x 600 pixels (or the one QRT_TEST_SCREEN names, "WxH")
// from a configuration file written here, so the window reads the screen as
// it does on a desktop.
#include "MainTestSupport.h"

#include <QDir>
#include <QFile>
#include <QScreen>

namespace
{
constexpr int ScreenW = 1024;
constexpr int ScreenH = 600;

class SmallScreenTest : public MainWindowFixture
{
  protected:
    TFrmMain &MakeOnTheScreen()
    {
        TFrmMain::TSeams s = Seams();
        s.ScreenArea = TFrmMain::DefaultSeams().ScreenArea; // the platform's screen
        Form = std::make_unique<TFrmMain>(s);
        Form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        return *Form;
    }
    void New(TSizeIndex size)
    {
        Form->CBGroesse->SelectByData(size);
        Answers = {2}; // "&Verwerfen"
        Form->BtnErzeugen->click();
        QCoreApplication::processEvents();
    }
};
} // namespace

TEST_F(SmallScreenTest, CellsShrinkOnlyWhenTheWindowWouldNotFit)
{
    if (QGuiApplication::primaryScreen()->availableGeometry() != QRect(0, 0, ScreenW, ScreenH))
        GTEST_SKIP() << "another screen";
    auto &f = MakeOnTheScreen();
    struct TCase {
        TSizeIndex Size;
        bool Described; // the described size fits
        QSize Client;   // when it does
    };
    const TCase cases[] = {
        {0, true, {575, 483}}, {1, true, {698, 526}}, {2, false, {}}, {0, true, {575, 483}}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(int(c.Size));
        New(c.Size);
        const QRect frame = f.frameGeometry();
        EXPECT_LE(frame.height(), ScreenH);
        EXPECT_LE(frame.width(), ScreenW);
        if (c.Described) {
            EXPECT_EQ(f.BoardCellSize(), TFrmMain::CellSize);
            EXPECT_EQ(f.ClientSize(), c.Client);
            continue;
        }
        // As large as fits: one pixel more per cell would not.
        const int cell = f.BoardCellSize();
        EXPECT_LT(cell, TFrmMain::CellSize);
        EXPECT_GE(cell, TFrmMain::MinCellSize);
        const int n = f.Sudoku().FSize;
        EXPECT_EQ(Grid().BoardHeight(), n * (cell + 1) - 1 + 2 * 4);
        EXPECT_GT(frame.height() + n, ScreenH);
        EXPECT_EQ(Grid().ColWidth(0), cell);
        EXPECT_EQ(Grid().ColWidth(3), cell + 2);
        // The last row and the status bar lie within the screen.
        const QRect last = Grid().CellRect(n - 1, n - 1);
        EXPECT_LE(Grid().mapToGlobal(last.bottomRight()).y(), ScreenH);
        EXPECT_LE(f.StatusBar1->mapToGlobal(QPoint(0, f.StatusBar1->height())).y(), ScreenH);
        EXPECT_EQ(f.StatusBar1->geometry().bottom(), f.ClientSize().height() - 1);
        // A value still fits its cell.
        Select(n - 1, n - 1);
        f.RBChars->click();
        EXPECT_TRUE(f.grab().save(ShotDir() + "/small-screen-16.png"));
    }
}

// A screen of 1024 x 600 (or QRT_TEST_SCREEN) for the offscreen platform,
// then the tests.
int main(int argc, char **argv)
{
    int width = ScreenW;
    int height = ScreenH;
    const QStringList wanted = qEnvironmentVariable("QRT_TEST_SCREEN").split(u'x');
    if (wanted.size() == 2) {
        width = wanted[0].toInt();
        height = wanted[1].toInt();
    }
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) ||
        file.write(QStringLiteral(R"({"windowFrameMargins": true, "screens": [{"name": "small",
            "x": 0, "y": 0, "width": %1, "height": %2, "logicalDpi": 96, "dpr": 1}]})")
                       .arg(width)
                       .arg(height)
                       .toUtf8()) < 0)
        return 2;
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
