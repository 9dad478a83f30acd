#pragma once
// File helpers shared by the file store and the data packs: image bytes to a
// texture, text to and from UTF-8 bytes, the directory of a file path, and
// deleting or copying directory trees. Paths are plain "/"-separated texts.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/security/UtilSecurity.h"
#include "engine/asset/Asset.h"
#include "engine/routine/Routine.h"

class Texture2D;

struct UtilFile {
    // A new texture decoded from PNG or JPEG bytes, anisotropic level 0. Bytes
    // that are not an image leave it empty (0 x 0).
    static AssetRef<Texture2D> ConversionTexture(std::span<const uint8_t> bytes);

    static std::optional<std::string> GetMD5Value(const Bytes& bytes) { return UtilSecurity::GetMD5Value(bytes); }

    // Creates the directory part of `filePath` (everything before the last
    // "/"), with its parents. False when it cannot be created, including a
    // path without "/".
    static bool MakeDirectory(const std::string& filePath);

    static Bytes GetByteFromText(std::string_view text) { return Bytes(text.begin(), text.end()); }
    static std::string GetTextFromByte(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

    // Every file at any depth inside each top-level sub-directory of
    // `directory`, except the sub-directory named "Snapshots"; files lying
    // directly in `directory` are not listed. A missing directory lists nothing.
    static std::vector<std::string> RecursiveGetCacheDirectroy(const std::string& directory);

    // Deletes the directory with everything in it. True when done or when
    // there was nothing to delete; a failure is logged and answers false.
    static bool DirDelete(const std::string& directory);
    // Deletes the top-level sub-directories of `directory` except those whose
    // name is one of `keepNames`; files lying in `directory` stay. Failures
    // are passed on (std::filesystem::filesystem_error).
    static void DirDelete(const std::string& directory, const std::vector<std::string>& keepNames);

    // Deletes the file when it exists; failures are passed on.
    static void FileDelete(const std::string& filePath);
    // Deletes the directory tree when it exists, making entries writable
    // first; failures are passed on.
    static void RecursiveDelete(const std::string& directory);

    // The copying step of the directory copy: every file under `source`
    // (except ".DS_Store" ones) to the same relative name under `target`,
    // overwriting. Answers whether every target directory could be made: the
    // caller runs its completion callback only then, one frame later.
    static bool CopyDirectoryFiles(const std::string& source, const std::string& target);
    // The routine form: copies everything in its first step, runs the
    // callback when every directory could be made, then waits one frame.
    static Routine CopyDirectory(std::string source, std::string target, std::function<void()> callback);
};
