// SPDX-License-Identifier: GPL-3.0-or-later
// The puzzle supply as the program starts and ends it.
//
// Start (after InitFolders, before any window):
//   InitSupply()        DataFolder, the instance lock (InstanceLock.h), Pool
//                       and UniquePool (each loads its pool file when this
//                       copy owns the files, else both start empty and are
//                       never saved), the first generator thread, which
//                       fills Pool first and UniquePool after it
// Closing (main window's close handler, after the user agreed):
//   StopSupply()        StopFilling of both pools, then stop and wait for the
//                       generator
// End (after the event loop):
//   DoneSupply()        releases a generator still present, then both pools,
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

// Whether this running copy owns the files in DataFolder (the pool files and
// whatever else it keeps there between runs). True before InitSupply and
// after DoneSupply, when no other copy is looked at.
bool IsPrimaryInstance();

// A pool of that flavour for a copy that owns the pool files (loaded from
// them, saved back) or one that does not (empty, never saved).
std::unique_ptr<TSudokuPool> MakePool(const TPoolFlavour &flavour, bool ownsFiles);

void InitSupply();
void StopSupply();
void DoneSupply();
