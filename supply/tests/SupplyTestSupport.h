// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers of the supply tests: a temporary folder tree for every folder of
// the program, pool files as bytes, and real puzzle texts.
#pragma once

#include "PoolFile.h"
#include "SudokuBasics.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <string>

// Points every folder of the program below a fresh temporary folder.
class TTempFolders
{
  public:
    TTempFolders();
    QString Root() const { return FDir.path(); }
    QString PoolFile() const;
    QString BackupFile() const;
    QString SeedFile() const;

  private:
    QTemporaryDir FDir;
};

QByteArray ReadAll(const QString &fileName);
void WriteAll(const QString &fileName, const QByteArray &bytes);

// A generated puzzle text of that kind (cached; one generation per kind).
std::string PuzzleText(TSizeIndex size, int level);
// A text of the right length that no one reads back.
std::string FakeText(TSizeIndex size, char fill = 'A');

// Queues with Count fake entries in every kind.
TPoolQueues FullQueues(int count);

// Processes events until Done or TimeoutMs; returns Done().
bool WaitFor(const std::function<bool()> &done, int timeoutMs);
