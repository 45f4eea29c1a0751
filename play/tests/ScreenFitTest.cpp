// SPDX-License-Identifier: GPL-3.0-or-later
// The main window within the free area of its screen, at every size of
// puzzle, zoom and window state, on screens from 1024 x 600 to 3840 x 2160
// at scale factors 1 to 2. Each screen and scale runs in a process of its
// own (the offscreen platform's screen and QT_SCALE_FACTOR are fixed at the
// start of a process); run alone, the tests check the screen they are given.
#include "MainTestSupport.h"

#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace
{
class ScreenFit : public MainWindowFixture
{
  protected:
    TFrmMain &MakeOnTheScreen()
    {
        TFrmMain::TSeams s = Seams();
        s.ScreenArea = TFrmMain::DefaultSeams().ScreenArea; // the platform's screen
        Form = std::make_unique<TFrmMain>(s);
        Form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        QTest::qWait(300); // the check after the first show
        return *Form;
    }
    void New(TSizeIndex size)
    {
        Form->CBGroesse->SelectByData(size);
        Answers = {2}; // "&Verwerfen"
        Form->BtnErzeugen->click();
        QCoreApplication::processEvents();
    }
    // The window inside the free area, every cell on it, and every control
    // of the panel within reach (on it, or scrolled to).
    void ExpectWithin(const std::string &step)
    {
        QCoreApplication::processEvents();
        SCOPED_TRACE(step);
        TFrmMain &f = *Form;
        const QRect area = f.screen()->availableGeometry();
        const QRect frame = f.frameGeometry();
        const QSize frameExtra = frame.size() - f.size();
        if (f.minimumWidth() + frameExtra.width() > area.width() ||
            f.minimumHeight() + frameExtra.height() > area.height()) {
            // Not even the smallest cells fit: the smallest window, its top
            // left corner on the screen.
            EXPECT_EQ(f.BoardCellSize(), TFrmMain::MinCellSize);
            EXPECT_GE(frame.left(), area.left());
            EXPECT_EQ(frame.top(), area.top());
            return;
        }
        // Maximized, the platform's rounding of a fractional scale may give
        // the window one pixel more than the logical area.
        const int slack = f.isMaximized() ? 1 : 0;
        EXPECT_TRUE(area.adjusted(0, 0, slack, slack).contains(frame))
            << f.isMaximized() << " " << frame.x() << "," << frame.y() << " " << frame.width()
            << "x" << frame.height() << " in " << area.width() << "x" << area.height();
        EXPECT_GE(f.BoardCellSize(), TFrmMain::MinCellSize);
        EXPECT_LE(Grid().geometry().bottom(), f.StatusBar1->y() - 1);
        EXPECT_LE(Grid().geometry().right(), f.PanelArea()->x() - 1);
        EXPECT_LE(f.PanelArea()->geometry().right(), f.width() - 1);
        // The panel's controls: all of them on the panel, the panel on the
        // screen or scrollable to its end.
        QScrollArea &pane = *f.PanelArea();
        int bottom = 0;
        for (QWidget *w : f.PnSudoku->findChildren<QWidget *>())
            if (w->isVisibleTo(f.PnSudoku) && w->findChildren<QWidget *>().isEmpty() &&
                w != f.Bevel1) // a line along its top edge, nothing below
                bottom = std::max(bottom, w->mapTo(f.PnSudoku, QPoint(0, w->height())).y());
        EXPECT_LE(bottom, f.PnSudoku->height());
        EXPECT_GE(pane.viewport()->height() + pane.verticalScrollBar()->maximum(),
                  f.PnSudoku->height());
        if (f.PnNotizen12->isVisible()) {
            // The legend is not cut by its own panel.
            EXPECT_LE(f.LbNotizen16->geometry().bottom(), f.PnNotizen12->height() - 1);
        }
    }
};
} // namespace

TEST_F(ScreenFit, WindowStaysWithinTheFreeArea)
{
    auto &f = MakeOnTheScreen();
    ExpectWithin("start");
    for (TSizeIndex size : {2, 1, 0, 2}) {
        New(size);
        ExpectWithin("size " + std::to_string(size));
    }
    f.CBShowRemarks->click();
    ASSERT_TRUE(f.LbNotizen16->isVisible());
    ExpectWithin("legend");
    int last = 0;
    for (int i = 0; i < 30 && f.BoardCellSize() != last; ++i) {
        last = f.BoardCellSize();
        QTest::keyClick(&Grid(), Qt::Key_Plus, Qt::ControlModifier);
        ExpectWithin("zoom in " + std::to_string(f.BoardCellSize()));
    }
    New(0);
    ExpectWithin("9 x 9 zoomed");
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(&Grid(), Qt::Key_Minus, Qt::ControlModifier);
    ExpectWithin("zoomed out");
    EXPECT_EQ(f.BoardCellSize(), TFrmMain::MinCellSize);
    New(2);
    ExpectWithin("16 x 16 zoomed out");
    QTest::keyClick(&Grid(), Qt::Key_0, Qt::ControlModifier);
    ExpectWithin("described");
    f.showMaximized();
    QTest::qWait(50);
    ExpectWithin("maximized");
    New(0);
    ExpectWithin("maximized 9 x 9");
    f.showNormal();
    QTest::qWait(400);
    ExpectWithin("restored");
}

// Every screen and scale, each in a process of its own.
TEST(ScreenMatrix, EveryScreenAndScale)
{
    if (!qEnvironmentVariableIsEmpty("QRT_TEST_SCREEN"))
        GTEST_SKIP() << "inside one of the runs";
    const char *screens[] = {"1024x600", "1366x768", "1920x1080", "3840x2160"};
    const char *scales[] = {"1", "1.25", "1.5", "2"};
    for (const char *screen : screens)
        for (const char *scale : scales) {
            SCOPED_TRACE(std::string(screen) + " at " + scale);
            QProcess run;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QRT_TEST_SCREEN"), QString::fromLatin1(screen));
            env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
            run.setProcessEnvironment(env);
            run.setProcessChannelMode(QProcess::MergedChannels);
            run.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--gtest_filter=ScreenFit.*")});
            ASSERT_TRUE(run.waitForFinished(120000));
            const QByteArray out = run.readAll();
            EXPECT_EQ(run.exitCode(), 0) << out.toStdString();
            EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
        }
}
