// The puzzle supply as the program starts and ends it.
//
// Start (after InitFolders, before any window):
//   InitSupply()        DataFolder, Pool (loads the pool file), the first
//                       generator thread
// Closing (main window's close handler, after the user agreed):
//   StopSupply()        Pool->StopFilling(), then stop and wait for the
//                       generator
// End (after the event loop):
//   DoneSupply()        releases a generator still present, then Pool, whose
//                       release writes the pool file (a failure goes to the
//                       error reporter of SudokuPool.h)
#pragma once

#include "SudokuGenerator.h"
#include "SudokuPool.h"

#include <memory>

extern std::unique_ptr<TSudokuPool> Pool;

void InitSupply();
void StopSupply();
void DoneSupply();
