// SPDX-License-Identifier: GPL-3.0-or-later
// The puzzle supply as the program starts and ends it.
//
// Start (after InitFolders, before any window):
//   InitSupply()        DataFolder, the instance lock (InstanceLock.h), Pool
//                       and UniquePool (each loads its pool file when this
//                       copy owns the files, else both start empty and are
//                       never saved), the first generator thread, which
//                       fills Pool first and UniquePool after it
//   (or InitSupply(TSupplyStart::AfterFirstPaint) and, once the window is
//   shown, CompleteSupplyStart())
// Closing (main window's close handler, after the user agreed):
//   StopSupply()        StopFilling of both pools, then stop and wait for the
//                       generator
// End (after the event loop):
//   DoneSupply()        releases a generator still present, then both pools
//                       (a unique pool left for later is loaded first, so
//                       that its file is written back whole),
//                       whose release writes their pool files (a failure goes
//                       to the error reporter of SudokuPool.h), then the
//                       instance lock
#pragma once

#include "InstanceLock.h"
#include "SudokuGenerator.h"
#include "SudokuPool.h"

#include <memory>

extern std::unique_ptr<TSudokuPool> Pool;
// Puzzles with exactly one solution, in a pool file of their own.
extern std::unique_ptr<TSudokuPool> UniquePool;
// X-Sudokus, Puzzle-Sudokus and Killer-Sudokus, each in pool files of their
// own. They load with the pool of unique puzzles (at once, or after the
// first paint when their kind is not the kept choice) and are filled after
// it.
extern std::unique_ptr<TSudokuPool> XPool;
extern std::unique_ptr<TSudokuPool> JigsawPool;
extern std::unique_ptr<TSudokuPool> KillerPool;
// The pool of a variant; nullptr for classic or before InitSupply.
TSudokuPool *VariantPool(TVariant variant);

// How InitSupply starts the supply. Now: both pools load their files and
// the generator starts at once. AfterFirstPaint, for a program that shows
// its window first: the plain pool loads its file, the pool of unique
// puzzles only when "Eindeutig lösbar" is the kept choice (Einstellungen.ini),
// and the generator waits; CompleteSupplyStart does the rest once the window
// is on the screen. Until then a take never starts the generator, and a
// take from a unique pool not yet loaded generates on the spot.
enum class TSupplyStart { Now, AfterFirstPaint };

void InitSupply(TSupplyStart start = TSupplyStart::Now);
// After InitSupply(AfterFirstPaint): loads the pool of unique puzzles if it
// was left for later, then starts the generator (unless StopSupply came
// first). Does nothing a second time.
void CompleteSupplyStart();
// Whether this running copy owns the files in DataFolder (the pool files and
// whatever else it keeps there between runs). True before InitSupply and
// after DoneSupply, when no other copy is looked at.
bool IsPrimaryInstance();

// A pool of that flavour for a copy that owns the pool files (loaded from
// them, saved back) or one that does not (empty, never saved).
std::unique_ptr<TSudokuPool> MakePool(const TPoolFlavour &flavour, bool ownsFiles);

void StopSupply();
void DoneSupply();
