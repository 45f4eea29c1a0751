// SPDX-License-Identifier: GPL-3.0-or-later
// Test support for the main window: every folder in a temporary directory, a
// fixed random seed, a fake monotonic clock, scripted dialog answers and file
// names, and puzzles generated without the pool.
#pragma once

#include "DataComboBox.h"
#include "ExtDlg.h"
#include "Folders.h"
#include "ImageButtons.h"
#include "KvlPanel.h"
#include "Main.h"
#include "ProcessHook.h"
#include "Random.h"
#include "StatusBar.h"
#include "SudokuGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The folder for pictures of the window, to be looked at: $QRT_SHOT_DIR, or
// "shots" in the working directory.
inline QString ShotDir()
{
    const QString dir = qEnvironmentVariableIsEmpty("QRT_SHOT_DIR")
                            ? QDir::current().filePath(QStringLiteral("shots"))
                            : qEnvironmentVariable("QRT_SHOT_DIR");
    QDir().mkpath(dir);
    return dir;
}

struct TShownDialog {
    QString Title;
    QString Text;
};

class MainWindowFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(Temp.isValid());
        InitFoldersForTest(Temp.path().toStdString());
        InstallProgramFonts();
        SetRandomSeed(4711);
        SetProcessHook([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
        SetExtDialogAnswerHook([this](const QString &title, const QString &text) {
            Shown.push_back({title, text});
            if (Answers.empty())
                return 0;
            const int a = Answers.front();
            Answers.pop_front();
            return a;
        });
        SetExtDialogBeepHook([this](int type) { DialogBeeps.push_back(type); });
    }

    void TearDown() override
    {
        Form.reset();
        SetExtDialogAnswerHook({});
        SetExtDialogBeepHook({});
        SetProcessHook(nullptr);
        ClearRandomSeed();
    }

    TFrmMain::TSeams Seams()
    {
        TFrmMain::TSeams s = TFrmMain::DefaultSeams();
        s.TakePuzzle = [this](TSizeIndex size, int level) -> std::unique_ptr<TSudokuFeld> {
            ++Takes;
            if (NextPuzzle)
                return std::exchange(NextPuzzle, nullptr);
            auto doc = std::make_unique<TSudokuFeld>(size);
            doc->Generate(GivenCounts[size][level]);
            return doc;
        };
        s.NowMs = [this] { return Now; };
        // A desktop's screen: the window keeps its described size (the
        // offscreen platform's own screen is only 800 x 600).
        s.ScreenArea = [](const QWidget &) { return QRect(0, 0, 1920, 1160); };
        s.ChooseOpenFile = [this](const std::string &folder) {
            OpenFolders.push_back(folder);
            return std::exchange(OpenName, std::nullopt);
        };
        s.ChooseSaveFile = [this](const std::string &folder) {
            SaveFolders.push_back(folder);
            return std::exchange(SaveName, std::nullopt);
        };
        s.Beep = [this] { ++Beeps; };
        s.StopBackground = [this] { ++Stops; };
        s.ShowStatus = [this](const QString &m) { Statuses.push_back(m); };
        s.ShowError = [this](const QString &m) { Errors.push_back(m); };
        s.Print = [this](TSizeIndex size, int level, const TSudokuFeld &, bool letters) {
            Prints.push_back({size, level, letters ? 1 : 0});
        };
        return s;
    }

    TFrmMain &Make()
    {
        Form = std::make_unique<TFrmMain>(Seams());
        Form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        return *Form;
    }

    TSudokuGrid &Grid() { return *Form->SGField; }
    // Types a text into the board, as key clicks.
    void Type(const QString &text)
    {
        for (QChar c : text)
            QTest::keyClick(&Grid(), c.toLatin1());
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(&Grid(), key, mods);
    }
    // "Eingabe" is a latching button: a mouse click toggles it.
    void ClickEingabe() { QTest::mouseClick(Form->BtnEingabe, Qt::LeftButton); }
    void Select(int x, int y) { Grid().SetSelection(x, y); }
    // Types the solution into every empty cell of the 9 x 9 board but the
    // last (column-major), and returns that one.
    std::pair<int, int> FillAllButLast()
    {
        std::vector<std::pair<int, int>> empty;
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y)
                if (Form->Sudoku().GetValue(x, y) == 0)
                    empty.emplace_back(x, y);
        for (std::size_t i = 0; i + 1 < empty.size(); ++i) {
            Select(empty[i].first, empty[i].second);
            Type(QString::number(Form->Sudoku().GetSolutionValue(empty[i].first, empty[i].second)));
        }
        return empty.back();
    }
    // First cell (column-major) that is empty / a given.
    std::pair<int, int> FirstEmpty() const
    {
        const auto &doc = Form->Sudoku();
        for (int x = 0; x < doc.FSize; ++x)
            for (int y = 0; y < doc.FSize; ++y)
                if (doc.GetValue(x, y) == 0)
                    return {x, y};
        return {-1, -1};
    }
    std::pair<int, int> FirstGiven() const
    {
        const auto &doc = Form->Sudoku();
        for (int x = 0; x < doc.FSize; ++x)
            for (int y = 0; y < doc.FSize; ++y)
                if (doc.IsGiven(x, y))
                    return {x, y};
        return {-1, -1};
    }
    // A value that cannot stand in (x, y): it is in the row, column or box.
    int ConflictingValue(int x, int y) const
    {
        const auto &doc = Form->Sudoku();
        for (int v = 1; v <= doc.FSize; ++v)
            if (!doc.IsAllowed(x, y, v))
                return v;
        return 0;
    }
    int AllowedValue(int x, int y) const
    {
        const auto &doc = Form->Sudoku();
        for (int v = 1; v <= doc.FSize; ++v)
            if (doc.IsAllowed(x, y, v))
                return v;
        return 0;
    }

    QTemporaryDir Temp;
    std::unique_ptr<TFrmMain> Form;
    std::unique_ptr<TSudokuFeld> NextPuzzle;
    std::deque<int> Answers;
    std::vector<TShownDialog> Shown;
    std::vector<int> DialogBeeps;
    std::optional<std::string> OpenName;
    std::optional<std::string> SaveName;
    std::vector<std::string> OpenFolders;
    std::vector<std::string> SaveFolders;
    std::int64_t Now = 1000000;
    int Takes = 0;
    int Beeps = 0;
    int Stops = 0;
    std::vector<QString> Statuses;
    std::vector<QString> Errors;
    struct TPrintCall {
        int Size, Level, Letters;
    };
    std::vector<TPrintCall> Prints;
};
