/*
 * Wraps POSIX calls and std::filesystem in path-string helpers that share no state and report
 * failures mainly through the two Fail overloads, while the existence queries answer false
 * instead. Reads go through one template that runs to end of file whatever size was reported.
 * In-place writes and appends share one write loop; atomic writes carry their own, because on
 * failure they must also remove a temporary file. Move falls back on Copy and the delete functions
 * where a plain rename cannot do the job.
 */
#include "engine/platform/AppFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace AppFile {
namespace {

// Callers whose cleanup could change errno must save it first and pass the saved value as err.
[[noreturn]] void Fail(const char* what, const std::string& path, int err) {
    throw fs::filesystem_error(what, fs::path(path), std::error_code(err, std::generic_category()));
}

[[noreturn]] void Fail(const char* what, const std::string& a, const std::string& b, int err) {
    throw fs::filesystem_error(what, fs::path(a), fs::path(b), std::error_code(err, std::generic_category()));
}

// Owns fd on failure: it closes the descriptor before throwing, so a caller closes it only after a
// normal return. write may take fewer bytes than asked: if 4 of 10 go out, data moves on by 4 and
// the loop retries with the remaining 6.
void WriteFully(int fd, const uint8_t* data, size_t size, const char* what, const std::string& path) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            // close can overwrite errno, so the reason for the failed write is saved first.
            int err = errno;
            ::close(fd);
            Fail(what, path, err);
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
}

std::string ParentOf(const std::string& path) {
    fs::path p(path);
    fs::path parent = p.parent_path();
    // A bare name such as "a.json" has an empty parent, which open would reject, so it becomes
    // "."; "dir/a.json" gives "dir".
    return parent.empty() ? std::string(".") : parent.string();
}

// A rename changes the directory's entries, which an fsync of the file itself does not cover.
void SyncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // durability only; the rename itself has happened
    ::fsync(fd);
    ::close(fd);
}

std::vector<std::string> List(const std::string& directory, bool recursive, bool wantDirectories) {
    std::error_code ec;
    if (!fs::is_directory(directory, ec)) {
        // Without a status error the path is there but is something else, which is reported as
        // ENOTDIR.
        Fail("list directory", directory, ec ? ec.value() : ENOTDIR);
    }
    std::vector<std::string> out;
    auto take = [&](const fs::directory_entry& e) {
        std::error_code sec;
        // is_directory follows links, so a link to a directory needs the extra test to be left
        // out. A link to a regular file still counts as a file below.
        bool isDir = e.is_directory(sec) && !e.is_symlink(sec);
        bool isFile = e.is_regular_file(sec);
        if (wantDirectories ? isDir : isFile) out.push_back(e.path().string());
    };
    if (recursive) {
        fs::recursive_directory_iterator it(directory, fs::directory_options::none, ec), end;
        if (ec) Fail("list directory", directory, ec.value());
        for (; it != end; it.increment(ec)) {
            if (ec) Fail("list directory", directory, ec.value());
            take(*it);
        }
    } else {
        fs::directory_iterator it(directory, ec), end;
        if (ec) Fail("list directory", directory, ec.value());
        for (; it != end; it.increment(ec)) {
            if (ec) Fail("list directory", directory, ec.value());
            take(*it);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

void MakeTreeWritable(const fs::path& root) {
    std::error_code ec;
    // Adds owner bits and leaves the others alone: a file at 0444 becomes 0644, a directory at
    // 0555 becomes 0755. Links are skipped because chmod would change their target, which may lie
    // outside the tree.
    auto fix = [](const fs::path& p) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) return;
        mode_t want = st.st_mode | S_IRUSR | S_IWUSR | (S_ISDIR(st.st_mode) ? S_IXUSR : 0);
        // st_mode also carries the file type; the mask keeps just the permission bits that chmod
        // takes.
        if (want != st.st_mode) ::chmod(p.c_str(), want & 07777);
    };
    // The root comes first, since a directory without read and search permission could not be
    // opened by the iterator. In the loop, each directory is likewise fixed before the increment
    // that descends into it.
    fix(root);
    if (!fs::is_directory(fs::symlink_status(root, ec))) return;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        fix(it->path());
    }
}

}  // namespace

// Follows links, so a dangling link answers false, as does a path whose status cannot be read.
bool Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool DirectoryExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

namespace {

// The whole file, read straight into a byte vector or a string, with at least
// `room` bytes of spare capacity after it. The stated size is only the first
// guess: a file that states none (/proc), shrinks or grows while it is read
// is still read to its end.
template <class Buffer>
Buffer ReadWhole(const std::string& path, size_t room) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail("read file", path, errno);
    // Closes the descriptor on return and on each throw below. Fail receives errno by value before
    // unwinding starts, so this close cannot disturb the reported reason.
    struct Closing {
        int fd;
        ~Closing() { ::close(fd); }
    } closing{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) Fail("read file", path, errno);
    if (S_ISDIR(st.st_mode)) Fail("read file", path, EISDIR);
    // A size of 0 or less counts as unknown, and reading then starts directly with the small
    // buffer.
    const size_t expected = st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
    Buffer out;
    out.reserve(expected + room);
    out.resize(expected);
    size_t got = 0;
    char more[4096];
    for (;;) {
        // Past the stated size, what is left goes through a small buffer.
        const bool inPlace = got < out.size();
        char* to = inPlace ? reinterpret_cast<char*>(out.data()) + got : more;
        const size_t want = inPlace ? out.size() - got : sizeof more;
        const ssize_t n = ::read(fd, to, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("read file", path, errno);
        }
        if (n == 0) break;
        if (inPlace) {
            got += static_cast<size_t>(n);
        } else {
            out.insert(out.end(), more, more + n);
            // Keeping got equal to the new size means later reads go on using the small buffer.
            got = out.size();
        }
    }
    // Drops the zero fill left over when the file was shorter than stated: 6 bytes read out of 10
    // give a size of 6.
    out.resize(got);
    // Appending may have used up the spare capacity reserved at the start, so it is restored here.
    if (out.capacity() - out.size() < room) out.reserve(out.size() + room);
    return out;
}

}  // namespace

std::vector<uint8_t> ReadAllBytes(const std::string& path) { return ReadWhole<std::vector<uint8_t>>(path, 0); }

std::string ReadAllText(const std::string& path, size_t room) { return ReadWhole<std::string>(path, room); }

// O_TRUNC empties the file before the first write, so a failure part way leaves it incomplete;
// WriteAtomic avoids that.
void WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail("write file", path, errno);
    WriteFully(fd, bytes.data(), bytes.size(), "write file", path);
    // Some file systems report a delayed write error only at close, so its result counts as part
    // of the write.
    if (::close(fd) != 0) Fail("write file", path, errno);
}

void WriteAllText(const std::string& path, std::string_view text) {
    WriteAllBytes(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void WriteAtomic(const std::string& path, std::span<const uint8_t> bytes, mode_t mode) {
    if (path.empty()) Fail("write file", path, ENOENT);
    std::string dir = ParentOf(path);
    // The temporary file shares the target's directory because rename cannot cross file systems.
    std::string tmpl = path + ".tmp-XXXXXX";
    // mkstemp replaces the X characters in place and needs a writable, NUL-terminated buffer.
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());  // created 0600, so no one else can open it meanwhile
    if (fd < 0) Fail("write file", path, errno);
    std::string tmp(name.data());
    // Ends in Fail and so never returns, which is why the calls below need no return after them.
    // It may be used only while fd is open.
    auto abandon = [&](int err) {
        ::close(fd);
        ::unlink(tmp.c_str());
        Fail("write file", path, err);
    };
    // fchmod sets the mode exactly, whereas a mode given to open is reduced by the umask.
    if (::fchmod(fd, mode) != 0) abandon(errno);
    const uint8_t* data = bytes.data();
    size_t size = bytes.size();
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            abandon(errno);
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    // The contents must reach the disk before the rename; otherwise a crash could leave the target
    // name on an incomplete file.
    if (::fsync(fd) != 0) abandon(errno);
    // After close, even a failed one, fd must not be closed again, so the cleanup from here on
    // only unlinks.
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        Fail("write file", path, err);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        Fail("write file", path, err);
    }
    SyncDirectory(dir);
}

void WriteAtomicText(const std::string& path, std::string_view text, mode_t mode) {
    WriteAtomic(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), mode);
}

// O_APPEND puts each write at the file's current end, even if another process has extended it
// since the open.
void AppendAllText(const std::string& path, std::string_view text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) Fail("append file", path, errno);
    WriteFully(fd, reinterpret_cast<const uint8_t*>(text.data()), text.size(), "append file", path);
    if (::close(fd) != 0) Fail("append file", path, errno);
}

void CreateDirectories(const std::string& path) {
    if (path.empty()) Fail("create directory", path, ENOENT);
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) Fail("create directory", path, ec.value());
    if (!fs::is_directory(path, ec)) Fail("create directory", path, ENOTDIR);
}

std::vector<std::string> ListFilesRecursive(const std::string& directory) { return List(directory, true, false); }

std::vector<std::string> ListFiles(const std::string& directory) { return List(directory, false, false); }

std::vector<std::string> ListDirectories(const std::string& directory) { return List(directory, false, true); }

// Uses lstat, so a link is removed itself and its target stays, and a dangling link can be deleted
// too.
bool DeleteFile(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        // ENOTDIR means that a parent in the path is not a directory, as with "a/b" where "a" is a
        // file, so there is nothing to delete.
        if (errno == ENOENT || errno == ENOTDIR) return false;
        Fail("delete file", path, errno);
    }
    if (S_ISDIR(st.st_mode)) Fail("delete file", path, EISDIR);
    if (::unlink(path.c_str()) != 0) Fail("delete file", path, errno);
    return true;
}

bool DeleteDirectory(const std::string& path) {
    if (path.empty()) Fail("delete directory", path, EINVAL);
    std::error_code ec;
    // Resolving the path first catches other spellings of the root, such as "/usr/..", as well as
    // links that lead to it.
    fs::path canonical = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (canonical == canonical.root_path()) Fail("delete directory", path, EPERM);
    // Looks at the link itself, so a link to a directory is refused with ENOTDIR.
    auto st = fs::symlink_status(path, ec);
    if (!fs::exists(st)) return false;
    if (!fs::is_directory(st)) Fail("delete directory", path, ENOTDIR);
    // Removing an entry needs write and search permission on the directory that holds it, so
    // permissions are widened before remove_all.
    MakeTreeWritable(path);
    fs::remove_all(path, ec);
    if (ec) Fail("delete directory", path, ec.value());
    return true;
}

void MakeWritable(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) Fail("make writable", path, ENOENT);
    MakeTreeWritable(path);
}

// Tries rename first, after clearing a directory target that rename could not replace while it has
// entries. A file target is left for rename to replace.
void Move(const std::string& from, const std::string& to, bool overwrite) {
    std::error_code ec;
    auto src = fs::symlink_status(from, ec);
    if (!fs::exists(src)) Fail("move", from, to, ENOENT);
    auto dst = fs::symlink_status(to, ec);
    if (fs::exists(dst)) {
        if (!overwrite) Fail("move", from, to, EEXIST);
        // Must come before the delete below: when both paths name the same directory, deleting the
        // target would destroy the source.
        if (fs::equivalent(from, to, ec)) return;
        if (fs::is_directory(dst)) {
            DeleteDirectory(to);
        } else if (fs::is_directory(src)) {
            Fail("move", from, to, ENOTDIR);
        }
    }
    if (::rename(from.c_str(), to.c_str()) == 0) return;
    // EXDEV means that source and target are on different file systems; other errors are final.
    if (errno != EXDEV) Fail("move", from, to, errno);
    // Copy throws on failure, so the source is deleted only after the copy has succeeded.
    Copy(from, to, overwrite);
    if (fs::is_directory(src)) {
        DeleteDirectory(from);
    } else {
        DeleteFile(from);
    }
}

std::string MoveAside(const std::string& path) {
    std::error_code ec;
    std::string aside = path + ".corrupt";
    // For "p.json" the names tried are "p.json.corrupt", "p.json.corrupt.1", "p.json.corrupt.2"
    // and so on. A dangling link also counts as taken.
    for (int i = 1; fs::exists(fs::symlink_status(aside, ec)); ++i) aside = path + ".corrupt." + std::to_string(i);
    if (::rename(path.c_str(), aside.c_str()) != 0) Fail("move aside", path, aside, errno);
    return aside;
}

// Follows a link given as the source and copies what it points to. With overwrite, copying into an
// existing directory merges: files of the same name are replaced and others stay.
void Copy(const std::string& from, const std::string& to, bool overwrite) {
    std::error_code ec;
    auto src = fs::status(from, ec);
    if (!fs::exists(src)) Fail("copy", from, to, ENOENT);
    if (fs::exists(fs::symlink_status(to, ec)) && !overwrite) Fail("copy", from, to, EEXIST);
    fs::copy_options opts = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none;
    // Without the recursive option, fs::copy would take only the files directly inside the
    // directory.
    if (fs::is_directory(src)) opts |= fs::copy_options::recursive;
    fs::copy(from, to, opts, ec);
    if (ec) Fail("copy", from, to, ec.value());
}

std::string ResolveUnder(const std::string& root, const std::string& relative) {
    if (relative.empty()) throw std::invalid_argument("file name is empty");
    // System calls stop at the first NUL, so the name used would be shorter than the name checked.
    if (relative.find('\0') != std::string::npos) throw std::invalid_argument("file name contains a NUL byte");
    if (relative.front() == '/' || relative.front() == '\\')
        throw std::invalid_argument("file name is absolute: " + relative);
    size_t start = 0;
    // Walks the components, splitting at both slash kinds. "a/../b" yields "a" and then "..",
    // which throws, while "a..b" is one component and passes. A trailing slash gives an empty last
    // component, which is accepted.
    while (start <= relative.size()) {
        size_t end = relative.find_first_of("/\\", start);
        if (end == std::string::npos) end = relative.size();
        std::string_view part(relative.data() + start, end - start);
        if (part == "..") throw std::invalid_argument("file name leaves its directory: " + relative);
        start = end + 1;
    }
    return Join(root, relative);
}

std::string Join(std::string_view left, std::string_view right) {
    // An empty side adds no slash, so joining "" with "b" gives "b" rather than "/b".
    if (left.empty()) return std::string(right);
    if (right.empty()) return std::string(left);
    std::string out(left);
    bool leftSlash = out.back() == '/';
    bool rightSlash = right.front() == '/';
    // "a/" with "/b" drops one slash, "a" with "b" gains one, and the mixed cases are appended as
    // they are; each gives "a/b".
    if (leftSlash && rightSlash) {
        out.append(right.substr(1));
    } else if (!leftSlash && !rightSlash) {
        out.push_back('/');
        out.append(right);
    } else {
        out.append(right);
    }
    return out;
}

}  // namespace AppFile
