// The pool file "Sudokus.sgp": a plain sequence of tagged values.
//
//   string "@@QRT@@", integer version (1), then for each of the fifteen
//   kinds (size 0..2 outer, level 0..4 inner) an integer N and N strings.
//
// Tags: 02/03/04 = signed integer of 1/2/4 bytes (little-endian);
// 06 = string with a 1-byte length; 0C = string with a 4-byte length;
// 12 = UTF-16LE string with a 4-byte count of 16-bit units (read only);
// 14 = UTF-8 string with a 4-byte length. Writing picks the smallest integer
// form and 06/0C for plain ASCII, 14 for anything else.
//
// Entries are kept as 8-bit text in Latin-1; foreign UTF-8 and UTF-16 texts
// are converted to it when read (a character outside Latin-1 becomes '?').
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

inline constexpr int PoolKindCount = 15;
inline constexpr int PoolFileVersion = 1;
inline const std::string PoolMagic = "@@QRT@@";

inline const char *const PoolFileName = "Sudokus.sgp";
inline const char *const PoolBackupName = "Sudokus.~sgp";
inline const char *const PoolSeedName = "QRT1_Main.sgp";
// The pool of puzzles with exactly one solution: same layout, own files.
inline const char *const UniquePoolFileName = "Eindeutige.sgp";
inline const char *const UniquePoolBackupName = "Eindeutige.~sgp";
inline const char *const UniquePoolSeedName = "QRT1_Eindeutige.sgp";

// One queue per kind; the queue of size s and level l is number s * 5 + l.
using TPoolQueues = std::array<std::vector<std::string>, PoolKindCount>;

// Raised when the pool file cannot be written; the message is German.
class EPoolWrite : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

// The whole file image of Queues, exactly as the pool file holds it.
QByteArray EncodePool(const TPoolQueues &queues);

// Reads a pool file image from Device and appends its entries to Queues.
// True when the file was read to its end, and also for another magic or a
// version above 1 (then nothing is appended). False on an unknown tag or a
// value that runs past the end; the entries appended before stay. No length
// field is trusted before it is checked against the bytes that remain.
bool DecodePool(QIODevice &device, TPoolQueues &queues);
bool DecodePool(const QByteArray &bytes, TPoolQueues &queues);
// Same for a file; a missing or unreadable file is false.
bool ReadPoolFileInto(const QString &fileName, TPoolQueues &queues);

// Writes the file image of Queues to FileName (created anew). Raises
// EPoolWrite when the file cannot be created or completely written.
void WritePoolFile(const QString &fileName, const TPoolQueues &queues);
