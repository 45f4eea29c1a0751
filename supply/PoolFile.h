// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int PoolKindCount = 15;
inline constexpr int PoolFileVersion = 1;
inline const std::string PoolMagic = "@@QRT@@";

inline const char *const PoolFileName = "Sudokus.sgp";
inline const char *const PoolBackupName = "Sudokus.~sgp";
inline const char *const PoolSeedName = "QRT1_Main.sgp";
// The pool of puzzles with exactly one solution, by the techniques they
// need: same layout, own files. (The pool whose unique levels were given
// counts lived in "Eindeutige.sgp"; that file is not read any more.)
inline const char *const UniquePoolFileName = "Eindeutige_Techniken.sgp";
inline const char *const UniquePoolBackupName = "Eindeutige_Techniken.~sgp";
inline const char *const UniquePoolSeedName = "QRT1_Eindeutige_Techniken.sgp";
// The pools of the variants, one a kind, same layout, entries with layouts.
inline const char *const XPoolFileName = "Sudokus_X.sgp";
inline const char *const XPoolBackupName = "Sudokus_X.~sgp";
inline const char *const XPoolSeedName = "QRT1_X.sgp";
inline const char *const JigsawPoolFileName = "Sudokus_Puzzle.sgp";
inline const char *const JigsawPoolBackupName = "Sudokus_Puzzle.~sgp";
inline const char *const JigsawPoolSeedName = "QRT1_Puzzle.sgp";
inline const char *const KillerPoolFileName = "Sudokus_Killer.sgp";
inline const char *const KillerPoolBackupName = "Sudokus_Killer.~sgp";
inline const char *const KillerPoolSeedName = "QRT1_Killer.sgp";

// One queue per kind; the queue of size s and level l is number s * 5 + l.
using TPoolQueues = std::array<std::vector<std::string>, PoolKindCount>;

// Raised when the pool file cannot be written; the message is German.
class EPoolWrite : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

// Limits of the reader, far above any pool the program writes: the fill
// stops at 50 entries a kind and make-seed at PoolSeedMaxPerKind, which gives
// a file of at most about 24 MB. They keep a damaged or hostile file from
// stalling the start or filling the memory (an entry costs some 32 bytes of
// memory however short it is in the file).
inline constexpr int PoolSeedMaxPerKind = 10000;
inline constexpr int PoolMaxEntriesPerKind = 100000;
inline constexpr std::size_t PoolFileMaxBytes = std::size_t(32) * 1024 * 1024;

// Outcome of reading a pool file.
enum class TPoolRead {
    Ok,             // read to its end (or a foreign file: nothing taken)
    NotFound,       // no such file, or no name
    NotRegular,     // a folder, FIFO or device: refused without waiting
    TooLarge,       // more than PoolFileMaxBytes
    TooManyEntries, // a kind with more than PoolMaxEntriesPerKind entries
    Damaged,        // an unknown tag or a value that runs past the end
    Failed,         // could not be opened or read
};

// Why a read failed, as one German sentence; empty for Ok.
QString PoolReadProblem(TPoolRead result);

// The whole file image of Queues, exactly as the pool file holds it.
QByteArray EncodePool(const TPoolQueues &queues);

// Decodes a pool file image and appends its entries to Queues. Ok when the
// image was read to its end, and also for another magic or a version above 1
// (then nothing is appended). On any other outcome the entries appended
// before the fault stay. No length or count is trusted before it is checked
// against the bytes that remain and the limits above; the image is read from
// memory in one pass.
TPoolRead DecodePoolImage(std::string_view image, TPoolQueues &queues);
// The same as a yes or no; the device is read to its end (at most
// PoolFileMaxBytes + 1 bytes) first.
bool DecodePool(QIODevice &device, TPoolQueues &queues);
bool DecodePool(const QByteArray &bytes, TPoolQueues &queues);

// Reads the pool file FileName (a name as the system spells it, in bytes)
// and appends its entries. A missing file, a folder, a FIFO or a file above
// PoolFileMaxBytes is refused before anything is read.
TPoolRead ReadPoolFromFile(const std::string &fileName, TPoolQueues &queues);
// The same as a yes or no, for a name as Qt spells it.
bool ReadPoolFileInto(const QString &fileName, TPoolQueues &queues);

// Writes the file image of Queues to FileName, through a temporary file that
// replaces it only when every byte is on the disk. Raises EPoolWrite when the
// file cannot be created or completely written; FileName then stays as it was.
void WritePoolFile(const QString &fileName, const TPoolQueues &queues);
// The first half of it: the image of Queues in a new temporary file beside
// FileName, whose name is returned. Raises EPoolWrite as above.
std::string WritePoolTemporary(const QString &fileName, const TPoolQueues &queues);
