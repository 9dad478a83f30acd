#include "data/security/AppFileCipher.h"

#include <memory>
#include <mutex>
#include <vector>

#include "data/define/AppConfig.h"

namespace {
std::mutex gMutex;
std::shared_ptr<const RijndaelSettings> gSettings;
}  // namespace

namespace AppFileCipher {

const RijndaelSettings& RIJINDAEL_MANAGED() {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gSettings) {
        using S = APP_CONFIG::SECURITY;
        gSettings = std::make_shared<const RijndaelSettings>(
            UtilSecurity::MakeRijindaelManaged(static_cast<CipherMode>(static_cast<int32_t>(S::CIPHER_MODE)), S::SIZE,
                                               S::KEY_DECRYPT_STR(), S::KEY_DECRYPT_IV_STR));
    }
    return *gSettings;
}

void Reset() {
    std::lock_guard<std::mutex> lock(gMutex);
    // Settings handed out earlier stay valid for their holders' current call
    // only; callers take the reference per use.
    static std::vector<std::shared_ptr<const RijndaelSettings>> retired;
    if (gSettings) retired.push_back(gSettings);
    gSettings.reset();
}

}  // namespace AppFileCipher
