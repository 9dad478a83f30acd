#pragma once
// The file cipher of the security settings (APP_CONFIG::SECURITY): AES with
// 128-bit key and block, ECB, no padding, keyed with the file key. Built once
// on first use and shared read-only (the worker thread decrypts with it too).

#include "data/security/UtilSecurity.h"

namespace AppFileCipher {

const RijndaelSettings& RIJINDAEL_MANAGED();
// Forgets the settings so the next use builds them again from the current
// security settings (for tests that change the key).
void Reset();

}  // namespace AppFileCipher
