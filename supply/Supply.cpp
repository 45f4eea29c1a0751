// Start and end of the puzzle supply.
#include "Supply.h"

#include "Folders.h"

std::unique_ptr<TSudokuPool> Pool;

void InitSupply()
{
    InitDataFolder();
    Pool = std::make_unique<TSudokuPool>();
    Pool->SetBackgroundFill(true);
    StartGenerator(*Pool);
}

void StopSupply()
{
    if (Pool)
        Pool->StopFilling();
    StopGenerator();
}

void DoneSupply()
{
    StopSupply();
    delete Generator.data(); // normally none is left
    Generator = nullptr;
    Pool.reset(); // writes the pool file
}
