#pragma once
// The local file store in the request layer's slots, as the client wires it.

#include "net/access/NetServices.h"
#include "net/file/FileManager.h"
#include "net/file/FileStoreService.h"

inline void WireStore(NetServices& net) {
    net.fileStore = &FileStoreService::instance();
    net.localStore = &FileStoreService::instance();
    net.isFileSizeModalHidden = [] { return FileManager::IsFileSizeModalHidden(); };
}
