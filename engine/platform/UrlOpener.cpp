/*
 * Filters addresses before they reach the browser. OpenURL asks IsAllowedUrl first; a refused
 * address is counted and logged through RedactForLog, an accepted one is recorded and, in Launch
 * mode, handed to a helper process.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/core/EngineLog.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = s[i];
        // Folds ASCII letters of the address only, so the prefix must be given in lower case.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool Launch(const std::string& url) {
    std::string program = "xdg-open";
    // The argument vector takes writable pointers, hence the local copies.
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        // posix_spawnp returns its error code, so rc is read here rather than errno.
        EngineLog::Error(std::string("open URL: cannot start xdg-open: ") + std::strerror(rc));
        return false;
    }
    // Reap the helper when it exits so that no zombie stays behind.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, which is then repeated. The thread is detached so that
        // the caller does not wait for the helper.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
    return true;
}

}  // namespace

bool LocalUrlOpener::IsAllowedUrl(const std::string& url) {
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    size_t rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    // A host must follow: something other than the path, query or fragment.
    size_t end = url.find_first_of("/?#", rest);
    std::string authority = url.substr(rest, end == std::string::npos ? std::string::npos : end - rest);
    size_t at = authority.rfind('@');
    std::string host = at == std::string::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host[0] != ':';
}

std::string LocalUrlOpener::RedactForLog(const std::string& url) {
    std::string s = url.substr(0, url.find_first_of("?#"));
    size_t scheme = s.find("://");
    size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    size_t pathStart = s.find('/', hostStart);
    size_t at = s.rfind('@', pathStart == std::string::npos ? std::string::npos : pathStart);
    if (at != std::string::npos && at >= hostStart) s.erase(hostStart, at + 1 - hostStart);
    for (char& c : s) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    if (s.size() > 200) s = s.substr(0, 200) + "...";
    return s;
}

bool LocalUrlOpener::OpenURL(const std::string& url) {
    if (!IsAllowedUrl(url)) {
        ++refused_;
        EngineLog::Warning("open URL refused (only http and https addresses are opened): " + RedactForLog(url));
        return false;
    }
    // Recorded before the launch, so opened() also lists an address whose helper did not start.
    opened_.push_back(url);
    if (mode_ == Mode::Launch) return Launch(url);
    return true;
}
