#pragma once
// Random tokens, MD5 digests in lowercase hex, the AES settings with which
// stored data files are decrypted, and the clean-up of a decrypted JSON
// document's tail. No state is kept between calls; every call makes its own
// cipher or digest context, so all of it may run on the worker thread too.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Block cipher modes, numbered as the settings files write them.
enum class CipherMode : int32_t { CBC = 1, ECB = 2, OFB = 3, CFB = 4, CTS = 5 };
enum class PaddingMode : int32_t { None = 1, PKCS7 = 2, Zeros = 3, ANSIX923 = 4, ISO10126 = 5 };

// The cipher settings: mode, key and block sizes in bits, padding, the key
// and (CBC only) the initialisation vector. The key is a secret: nothing
// here prints or logs it.
struct RijndaelSettings {
    CipherMode mode = CipherMode::CBC;
    int32_t keySize = 128;
    int32_t blockSize = 128;
    PaddingMode padding = PaddingMode::PKCS7;
    Bytes key;
    Bytes iv;  // 16 zero bytes unless set (CBC)
};

struct UtilSecurity {
    // Converts bytes with the given settings (EncryptionBytes or DecryptionBytes).
    using ConvertBytes = std::function<Bytes(const Bytes&, const RijndaelSettings&)>;

    // n bytes from the cryptographic random generator as 2n lowercase hex digits.
    static std::string CreateToken(int32_t length);

    // The MD5 digest as 32 lowercase hex digits; none for empty input.
    static std::optional<std::string> GetMD5Value(std::string_view text);
    static std::optional<std::string> GetMD5Value(std::span<const uint8_t> bytes);
    static std::optional<std::string> GetMD5Value(const Bytes& bytes) {
        return GetMD5Value(std::span<const uint8_t>(bytes.data(), bytes.size()));
    }
    static std::optional<std::string> GetMD5Value(const char* text) {
        return text ? GetMD5Value(std::string_view(text)) : std::nullopt;
    }

    // Padding none, key size = block size = size, key = the key text's bytes,
    // IV = the IV text's bytes in CBC only. Throws std::invalid_argument for a
    // size or key length the cipher does not take.
    static RijndaelSettings MakeRijindaelManaged(CipherMode mode, int32_t size, std::string_view keyText,
                                                 std::string_view ivText);

    // Decrypts the whole input; no padding is removed, so the output has the
    // input's length. The buffer is decrypted in place and handed back: move a
    // buffer in to avoid any copy. Throws std::runtime_error when the input is
    // not a whole number of blocks (without padding) or the cipher fails.
    static Bytes DecryptionBytes(Bytes bytes, const RijndaelSettings& settings);
    static Bytes DecryptionBytes(std::string_view base64, const RijndaelSettings& settings);
    static std::string DecryptionString(std::string_view base64, const RijndaelSettings& settings);
    // Decrypts in place, for callers that own a buffer already.
    static void DecryptInPlace(std::span<uint8_t> bytes, const RijndaelSettings& settings);

    // Encrypts; without padding the input must be a whole number of blocks.
    static Bytes EncryptionBytes(Bytes bytes, const RijndaelSettings& settings);
    static std::string EncryptionString(std::string_view text, const RijndaelSettings& settings);

    // Converts every file under `sourceDir` into `resultDir` (a development
    // tool); a failure on one file is logged and the next file follows.
    static void ExchangeFiles(const std::string& sourceDir, const std::string& resultDir, const ConvertBytes& convert,
                              const RijndaelSettings& settings);

    // Cleans the tail of a decrypted JSON document: walking back from the end
    // to the last '}', control characters (below 32, and 127) become spaces;
    // then white space is trimmed at both ends. Works on the text in place.
    static std::string StringShaping(std::string text);

    // Base64 in the standard alphabet with '=' padding. Decoding skips white
    // space and throws std::invalid_argument on anything else malformed.
    static std::string ToBase64(std::span<const uint8_t> bytes);
    static Bytes FromBase64(std::string_view text);
};
