#pragma once
// File helpers on plain path texts. Every failure throws
// std::filesystem::filesystem_error (a std::system_error) that names the path
// and the reason, so callers can log it and carry on; a missing file is not a
// failure where the operation is a query or a delete.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace AppFile {

bool Exists(const std::string& path);      // a file or a directory
bool FileExists(const std::string& path);  // a regular file (symlinks followed)
bool DirectoryExists(const std::string& path);

// Whole-file reads. A missing file throws (ENOENT). The text can be given
// `room` bytes of spare capacity after it, for a reader that loads past the
// end of what it reads.
std::vector<uint8_t> ReadAllBytes(const std::string& path);
std::string ReadAllText(const std::string& path, size_t room = 0);

// Whole-file writes: create or truncate in place (mode 0644 for a new file).
// The parent directory must exist.
void WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes);
void WriteAllText(const std::string& path, std::string_view text);

// Atomic replacement: the bytes go to a temporary file beside the target,
// which is flushed to disk and renamed over it, so a reader sees the old file
// or the new one, never a part. The new file gets `mode` (default owner-only).
void WriteAtomic(const std::string& path, std::span<const uint8_t> bytes, mode_t mode = 0600);
void WriteAtomicText(const std::string& path, std::string_view text, mode_t mode = 0600);

// Appends UTF-8 text, creating the file (0644) when missing.
void AppendAllText(const std::string& path, std::string_view text);

// mkdir -p. Existing directories are fine; a file in the way throws.
void CreateDirectories(const std::string& path);

// Listings, sorted by path so that results do not depend on the file system.
// Paths are the directory joined with the entry names. A missing directory
// throws. Symbolic links to directories are not followed.
std::vector<std::string> ListFilesRecursive(const std::string& directory);
std::vector<std::string> ListFiles(const std::string& directory);        // direct files only
std::vector<std::string> ListDirectories(const std::string& directory);  // direct subdirectories only

// Deletes one file; false when there was none. A directory at the path throws.
bool DeleteFile(const std::string& path);
// Deletes a directory with everything in it, first making entries that lack
// the owner's write bit writable; false when there was none. Refuses the file
// system root and the empty path.
bool DeleteDirectory(const std::string& path);
// Gives the owner read and write permission (and search on directories),
// the counterpart of clearing a read-only attribute before a delete.
void MakeWritable(const std::string& path);

// Moves a file or a directory. An existing target throws unless `overwrite`
// (a file target is then replaced; a directory target is deleted first).
// Works across file systems by copying and deleting.
void Move(const std::string& from, const std::string& to, bool overwrite = false);
// Moves a damaged file or directory out of the way, keeping it for a look:
// renamed to "<path>.corrupt", or "<path>.corrupt.N" when that exists, so an
// earlier copy is never replaced. Answers the new name; throws when the
// rename fails.
std::string MoveAside(const std::string& path);
// Copies a file, or a directory recursively.
void Copy(const std::string& from, const std::string& to, bool overwrite = false);

// Joins a relative name (as a server or a stored list gives it) under a root,
// refusing names that could leave it: absolute names, ".." components, NUL
// bytes and empty names throw std::invalid_argument.
std::string ResolveUnder(const std::string& root, const std::string& relative);

// Joins two parts with one "/" between them.
std::string Join(std::string_view left, std::string_view right);

}  // namespace AppFile
