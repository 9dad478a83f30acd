#pragma once
// The cache clear offered by the title screen's menu, as a sequence over the
// services it needs from higher layers (the asset caches, the file store,
// the modal manager and the root object). The app frame implements the host.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class ICacheClearHost {
public:
    virtual ~ICacheClearHost() = default;
    // Resets the application cache (every cache level, store and singleton).
    virtual void ResetAppCache() = 0;
    // The folder names to delete under the temporary root, in order.
    virtual std::vector<std::string> DeleteLocalDataFolders() = 0;
    virtual std::string TemporaryRoot() = 0;
    // Deletes a folder and all its content; a failure is logged by the host
    // and answered false.
    virtual bool DirDelete(const std::string& path) = 0;
    // Resets the local file store.
    virtual void ResetFileManager() = 0;
    // A one-button modal of type NORMAL with curtain cancel allowed; its
    // button runs `onButton`.
    virtual void ShowOneButtonModal(const std::string& title, const std::string& message,
                                    std::function<void()> onButton) = 0;
    // Reboots the application to its splash page.
    virtual void RebootSplash() = 0;
};

namespace CacheClearText {
inline constexpr std::string_view TITLE = "キャッシュクリア";
inline constexpr std::string_view MESSAGE = "キャッシュをクリアしました。";
}  // namespace CacheClearText

// Resets the application cache, deletes each local-data folder under the
// temporary root (a failed folder does not stop the next), resets the file
// store and shows the done modal, whose button reboots to the splash page.
void CacheClear(ICacheClearHost& host);
