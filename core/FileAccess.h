// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file reading and writing for the program's own files (puzzle files,
// the pool file and its seed).
//
// Reading takes regular files only: a FIFO, a device or a folder is refused
// before it is opened, so a read never waits for a writer that may never
// come. A read is bounded: a file larger than the caller's limit is refused
// without being read.
//
// Writing goes to a temporary file beside the target, named
// "<target>.~<ticks>-<n>.tmp", and is renamed over the target only when every
// byte is out and on the disk (every write checked, then fsync and close
// checked); the target is therefore always either the old file or the new
// one, never a short or empty one, also on a full disk. A save that is killed
// leaves at most its temporary file behind; the next successful save of the
// same target removes such leftovers.
//
// File names are passed through as bytes, so names that are no valid UTF-8
// work like any other.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum class TFileRead {
    Ok,
    NotFound,     // missing, or no name at all
    NotRegular,   // a folder, FIFO, device or socket
    TooLarge,     // more bytes than the caller accepts
    Failed,       // could not be opened or read
    NoPermission, // the user may not read it
};

// Reads the whole of FileName into Bytes when it is a regular file of at most
// MaxBytes bytes. Bytes is only changed on success.
TFileRead ReadRegularFile(const std::string &fileName, std::size_t maxBytes, std::string &bytes);

// Replaces FileName by Bytes in one step (temporary file and rename). False on
// any failure; an existing file then stays as it was. On success the stale
// temporary files of earlier saves of FileName are removed.
bool WriteFileReplacing(const std::string &fileName, std::string_view bytes);

// The first half of WriteFileReplacing: writes Bytes to a new temporary file
// beside FileName and puts it on the disk. Its name goes to TempName. False
// on any failure; nothing is then left behind.
bool WriteTemporaryFor(const std::string &fileName, std::string_view bytes, std::string &tempName);

// Creates FileName as a new empty file, only when no file of that name
// exists (atomically, also against another process doing the same).
enum class TClaim {
    Claimed, // made, empty; the caller now owns the name
    Taken,   // a file of that name exists already
    Failed,  // could not be made (folder missing, no permission, ...)
};
TClaim ClaimNewFile(const std::string &fileName);

// For tests: from now on, the writes above fail as on a full disk once
// Budget more bytes have been written (a part of a write goes out first, as
// it does on a disk that fills up). A negative Budget ends it.
void SetWriteBudgetForTests(long long budget);

// Whether Candidate is the name of a temporary file that a save of a target
// named TargetName (the name only, no folder) makes.
bool IsTemporaryNameFor(std::string_view targetName, std::string_view candidate);

// Removes the temporary files that killed saves of FileName left beside it.
void RemoveStaleTemporaries(const std::string &fileName);
