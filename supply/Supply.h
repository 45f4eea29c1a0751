// SPDX-License-Identifier: GPL-3.0-or-later
// The puzzle supply as the program starts and ends it.
//
// Start (after InitFolders, before any window):
//   InitSupply()        DataFolder, Pool and UniquePool (each loads its pool
//                       file), the first generator thread, which fills Pool
//                       first and UniquePool after it
// Closing (main window's close handler, after the user agreed):
//   StopSupply()        StopFilling of both pools, then stop and wait for the
//                       generator
// End (after the event loop):
//   DoneSupply()        releases a generator still present, then both pools,
//                       whose release writes their pool files (a failure goes
//                       to the error reporter of SudokuPool.h)
#pragma once

#include "SudokuGenerator.h"
#include "SudokuPool.h"

#include <memory>

extern std::unique_ptr<TSudokuPool> Pool;
// Puzzles with exactly one solution, in a pool file of their own.
extern std::unique_ptr<TSudokuPool> UniquePool;

void InitSupply();
void StopSupply();
void DoneSupply();
