// The endgame table's file: kept between runs, so that it is built once, and read again at a
// later start in a fraction of a second.
//
// The file: a header of 32 bytes, then one byte for each position (EndgameCode.h), in the order
// of their places (EndgameIndex.h). The header, each number least significant byte first:
//
//     0   8 bytes  "MirvelEt", what the file is
//     8   4 bytes  EndgameFileVersion: a table of another version is built again
//    12   4 bytes  the most balls in the pits of a position it holds
//    16   8 bytes  the positions, PositionsUpTo(balls)
//    24   8 bytes  the checksum of the codes (ChecksumOf)
//
// A file cut short, of another length, whose checksum or any code is wrong, is damaged; one of
// another version or of another number of balls is of another version. Either way nothing of it
// is used, and the caller builds the table again. Nothing is read beyond the length the header's
// balls give, nor before the header and the file's length agree with them.
//
// The file is written as every file of the program is: into a temporary file in the same
// folder ("<file>.tmp-XXXXXX", locked while it is open), every write checked, synced to the
// disk, then renamed over the old one; on a failure the temporary file is removed and the old
// file stays as it was. A temporary file of the table that a process ended in the middle of a
// write left behind, which no writer holds, goes before the next write.
#pragma once

#include "EndgameTable.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// Raised whenever the file or the meaning of its codes changes.
constexpr std::uint32_t EndgameFileVersion = 1;
constexpr std::size_t EndgameHeaderBytes = 32;

// A checksum of 64 bits, for telling a damaged file: each 8 bytes in turn are mixed into it
// by a step that is one to one, so that any change of a single run of 8 bytes changes it.
std::uint64_t ChecksumOf(std::span<const std::uint8_t> bytes);

struct TEndgameFileRead {
    enum class TStatus {
        Read,          // Table holds it
        Missing,       // there is no such file
        Unreadable,    // the system refused it: Error
        Damaged,       // cut short, of another length, or a wrong checksum or code
        OtherVersion,  // of another version, or of another number of balls
    };
    TStatus Status = TStatus::Missing;
    int Error = 0;  // the system's error number, for Unreadable
    std::optional<TEndgameTable> Table;
};

// Reads the table of the file, which is to hold the positions of up to balls balls.
TEndgameFileRead ReadEndgameFile(const std::string& file, int balls);

struct TEndgameFileFailure {
    std::string File;  // the file, or the folder that could not be made or written in
    int Error = 0;     // the system's error number
};

// Writes the table into the file, making its folder when there is none; nothing when it has
// worked.
std::optional<TEndgameFileFailure> WriteEndgameFile(const std::string& file, const TEndgameTable& table);

// The table of the file, or when the file holds none (missing, damaged, of another version,
// unreadable), the table built afresh and written into it, as the game and the match runner
// keep theirs.
struct TEndgameLoad {
    std::optional<TEndgameTable> Table;  // none only when the build was cancelled
    TEndgameFileRead::TStatus Read = TEndgameFileRead::TStatus::Missing;  // what the file held
    int ReadError = 0;                                                    // for Unreadable
    // When it was built: whether writing it failed, and why. The table is there all the same.
    std::optional<TEndgameFileFailure> WriteFailure;
};
TEndgameLoad ReadOrBuildEndgameFile(const std::string& file, const TEndgameBuild& build);
