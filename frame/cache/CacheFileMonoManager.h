#pragma once
// Clears the downloaded files: every file at any depth inside each directory
// directly under the temp root, except the directory "Snapshots" and the two
// key-value databases "user.db" and "local.db", one file per frame, then
// saves the local MD5 values, resets the file store and reboots to the title.

#include <string>
#include <vector>

#include "frame/core/ContentsBehaviour.h"

class CacheFileMonoManager : public ContentsBehaviour {
public:
    Routine DeleteStartIE();
    Routine DeleteRunIE();
    void DeleteCompletion();

    // The files DeleteRunIE goes through, relative to `tempRoot` with '/'
    // separators, in a stable order.
    static std::vector<std::string> ListCacheFiles(const std::string& tempRoot);
};
