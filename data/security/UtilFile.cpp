#include "data/security/UtilFile.h"

#include <filesystem>
#include <system_error>

#include "base/AppDebug.h"
#include "engine/platform/AppFile.h"
#include "engine/render/Texture2D.h"

namespace {

std::string LastName(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

}  // namespace

AssetRef<Texture2D> UtilFile::ConversionTexture(std::span<const uint8_t> bytes) {
    AssetRef<Texture2D> texture = Texture2D::Create(0, 0);
    texture->LoadImage(bytes);
    texture->setAnisoLevel(0);
    return texture;
}

bool UtilFile::MakeDirectory(const std::string& filePath) {
    size_t slash = filePath.rfind('/');
    if (slash == std::string::npos) return false;
    std::string directory = filePath.substr(0, slash + 1);
    try {
        if (AppFile::DirectoryExists(directory)) return true;
        AppFile::CreateDirectories(directory);
        return AppFile::DirectoryExists(directory);
    } catch (const std::exception&) {
        return false;
    }
}

std::vector<std::string> UtilFile::RecursiveGetCacheDirectroy(const std::string& directory) {
    std::vector<std::string> files;
    if (!AppFile::DirectoryExists(directory)) return files;
    for (const std::string& sub : AppFile::ListDirectories(directory)) {
        if (LastName(sub) == "Snapshots") continue;
        std::vector<std::string> inner = AppFile::ListFilesRecursive(sub);
        files.insert(files.end(), inner.begin(), inner.end());
    }
    return files;
}

bool UtilFile::DirDelete(const std::string& directory) {
    try {
        AppFile::DeleteDirectory(directory);
        return true;
    } catch (const std::exception& e) {
        AppDebug::LogError(std::string("DirDelete: ") + e.what(), "Error");
        return false;
    }
}

void UtilFile::DirDelete(const std::string& directory, const std::vector<std::string>& keepNames) {
    // Kept directories are matched by name, so the result does not depend on
    // whether `directory` ends in "/".
    for (const std::string& sub : AppFile::ListDirectories(directory)) {
        std::string name = LastName(sub);
        bool keep = false;
        for (const std::string& k : keepNames) keep = keep || k == name;
        if (!keep) AppFile::DeleteDirectory(sub);
    }
}

void UtilFile::FileDelete(const std::string& filePath) { AppFile::DeleteFile(filePath); }

void UtilFile::RecursiveDelete(const std::string& directory) {
    if (AppFile::DirectoryExists(directory)) AppFile::DeleteDirectory(directory);
}

bool UtilFile::CopyDirectoryFiles(const std::string& source, const std::string& target) {
    bool failed = false;
    for (const std::string& path : AppFile::ListFilesRecursive(source)) {
        // The relative name: the path with the source prefix removed (only the
        // prefix, so a name that repeats the source text keeps its letters).
        std::string relative = path.compare(0, source.size(), source) == 0 ? path.substr(source.size()) : path;
        if (relative.find(".DS_Store") != std::string::npos) continue;
        std::string destination = target + relative;
        if (!MakeDirectory(destination)) {
            failed = true;
            continue;
        }
        AppFile::Copy(path, destination, true);
    }
    return !failed;
}

Routine UtilFile::CopyDirectory(std::string source, std::string target, std::function<void()> callback) {
    bool copied = CopyDirectoryFiles(source, target);
    if (copied && callback) callback();
    co_await NextFrame{};
}
