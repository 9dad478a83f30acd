#include "data/security/UtilSecurity.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>
#include <stdexcept>

#include "base/AppDebug.h"
#include "data/security/UtilFile.h"
#include "engine/platform/AppFile.h"

namespace {

constexpr char kHex[] = "0123456789abcdef";

std::string Hex(const uint8_t* data, size_t n) {
    std::string out(n * 2, '\0');
    for (size_t i = 0; i < n; ++i) {
        out[2 * i] = kHex[data[i] >> 4];
        out[2 * i + 1] = kHex[data[i] & 0x0f];
    }
    return out;
}

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

const EVP_CIPHER* CipherOf(const RijndaelSettings& s) {
    if (s.blockSize != 128) throw std::invalid_argument("cipher block size must be 128 bits");
    if (s.key.size() * 8 != static_cast<size_t>(s.keySize))
        throw std::invalid_argument("cipher key length does not match the key size");
    switch (s.mode) {
        case CipherMode::ECB:
            switch (s.keySize) {
                case 128: return EVP_aes_128_ecb();
                case 192: return EVP_aes_192_ecb();
                case 256: return EVP_aes_256_ecb();
                default: break;
            }
            break;
        case CipherMode::CBC:
            switch (s.keySize) {
                case 128: return EVP_aes_128_cbc();
                case 192: return EVP_aes_192_cbc();
                case 256: return EVP_aes_256_cbc();
                default: break;
            }
            break;
        default: throw std::invalid_argument("cipher mode not supported");
    }
    throw std::invalid_argument("cipher key size must be 128, 192 or 256 bits");
}

int PaddingFlag(const RijndaelSettings& s) {
    switch (s.padding) {
        case PaddingMode::None: return 0;
        case PaddingMode::PKCS7: return 1;
        default: throw std::invalid_argument("cipher padding not supported");
    }
}

CipherCtx MakeCtx(const RijndaelSettings& s, bool encrypt) {
    const EVP_CIPHER* cipher = CipherOf(s);
    static const uint8_t kZeroIv[16] = {};
    const uint8_t* iv = nullptr;
    if (s.mode == CipherMode::CBC) {
        if (s.iv.empty()) {
            iv = kZeroIv;
        } else if (s.iv.size() == 16) {
            iv = s.iv.data();
        } else {
            throw std::invalid_argument("cipher IV must be 16 bytes");
        }
    }
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw std::runtime_error("cipher context allocation failed");
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, s.key.data(), iv, encrypt ? 1 : 0) != 1)
        throw std::runtime_error("cipher initialisation failed");
    EVP_CIPHER_CTX_set_padding(ctx.get(), PaddingFlag(s));
    return ctx;
}

// Runs the update step over any length (EVP takes int lengths), writing to
// `out`, which may be `in` itself.
size_t Update(EVP_CIPHER_CTX* ctx, const uint8_t* in, size_t n, uint8_t* out) {
    constexpr size_t kChunk = size_t(1) << 30;  // a multiple of the block size
    size_t written = 0;
    while (n > 0) {
        size_t take = n < kChunk ? n : kChunk;
        int outl = 0;
        if (EVP_CipherUpdate(ctx, out + written, &outl, in, static_cast<int>(take)) != 1)
            throw std::runtime_error("cipher update failed");
        written += static_cast<size_t>(outl);
        in += take;
        n -= take;
    }
    return written;
}

// Whole-buffer conversion with no padding: in place, same length.
void ConvertInPlace(std::span<uint8_t> bytes, const RijndaelSettings& s, bool encrypt) {
    CipherCtx ctx = MakeCtx(s, encrypt);
    if (bytes.size() % 16 != 0) throw std::runtime_error("input is not a whole number of cipher blocks");
    size_t written = Update(ctx.get(), bytes.data(), bytes.size(), bytes.data());
    int finl = 0;
    if (EVP_CipherFinal_ex(ctx.get(), bytes.data() + written, &finl) != 1 || written + finl != bytes.size())
        throw std::runtime_error("cipher final block failed");
}

Bytes ConvertPadded(const Bytes& in, const RijndaelSettings& s, bool encrypt) {
    CipherCtx ctx = MakeCtx(s, encrypt);
    Bytes out(in.size() + 16);
    size_t written = Update(ctx.get(), in.data(), in.size(), out.data());
    int finl = 0;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &finl) != 1)
        throw std::runtime_error(encrypt ? "cipher final block failed" : "input is not validly padded");
    out.resize(written + static_cast<size_t>(finl));
    return out;
}

int Base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsAsciiSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Length of a UTF-8 encoded Unicode space (other than ASCII) starting at p, or 0.
size_t UnicodeSpaceAt(const std::string& s, size_t p) {
    auto at = [&](size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
    unsigned a = at(p), b = at(p + 1), c = at(p + 2);
    if (a == 0xC2 && (b == 0x85 || b == 0xA0)) return 2;  // U+0085, U+00A0
    if (a == 0xE1 && b == 0x9A && c == 0x80) return 3;    // U+1680
    if (a == 0xE2 && b == 0x80 && ((c >= 0x80 && c <= 0x8A) || c == 0xA8 || c == 0xA9 || c == 0xAF))
        return 3;                                       // U+2000..200A, 2028, 2029, 202F
    if (a == 0xE2 && b == 0x81 && c == 0x9F) return 3;  // U+205F
    if (a == 0xE3 && b == 0x80 && c == 0x80) return 3;  // U+3000
    return 0;
}

}  // namespace

std::string UtilSecurity::CreateToken(int32_t length) {
    if (length <= 0) return {};
    Bytes bytes(static_cast<size_t>(length));
    if (RAND_bytes(bytes.data(), length) != 1) throw std::runtime_error("secure random generator failed");
    return Hex(bytes.data(), bytes.size());
}

std::optional<std::string> UtilSecurity::GetMD5Value(std::string_view text) {
    return GetMD5Value(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::optional<std::string> UtilSecurity::GetMD5Value(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return std::nullopt;
    uint8_t md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), md, &len, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 digest failed");
    return Hex(md, len);
}

RijndaelSettings UtilSecurity::MakeRijindaelManaged(CipherMode mode, int32_t size, std::string_view keyText,
                                                    std::string_view ivText) {
    RijndaelSettings s;
    s.padding = PaddingMode::None;
    s.mode = mode;
    s.keySize = size;
    s.blockSize = size;
    s.key.assign(keyText.begin(), keyText.end());
    if (mode == CipherMode::CBC) s.iv.assign(ivText.begin(), ivText.end());
    CipherOf(s);  // refuses sizes, key lengths and modes the cipher does not take
    if (mode == CipherMode::CBC && s.iv.size() != 16) throw std::invalid_argument("cipher IV must be 16 bytes");
    return s;
}

void UtilSecurity::DecryptInPlace(std::span<uint8_t> bytes, const RijndaelSettings& settings) {
    if (settings.padding != PaddingMode::None) throw std::invalid_argument("in-place decryption needs no padding");
    ConvertInPlace(bytes, settings, false);
}

Bytes UtilSecurity::DecryptionBytes(Bytes bytes, const RijndaelSettings& settings) {
    if (settings.padding == PaddingMode::None) {
        ConvertInPlace(bytes, settings, false);
        return bytes;
    }
    return ConvertPadded(bytes, settings, false);
}

Bytes UtilSecurity::DecryptionBytes(std::string_view base64, const RijndaelSettings& settings) {
    return DecryptionBytes(FromBase64(base64), settings);
}

std::string UtilSecurity::DecryptionString(std::string_view base64, const RijndaelSettings& settings) {
    Bytes plain = DecryptionBytes(FromBase64(base64), settings);
    return std::string(plain.begin(), plain.end());
}

Bytes UtilSecurity::EncryptionBytes(Bytes bytes, const RijndaelSettings& settings) {
    if (settings.padding == PaddingMode::None) {
        ConvertInPlace(bytes, settings, true);
        return bytes;
    }
    return ConvertPadded(bytes, settings, true);
}

std::string UtilSecurity::EncryptionString(std::string_view text, const RijndaelSettings& settings) {
    Bytes cipher = EncryptionBytes(Bytes(text.begin(), text.end()), settings);
    return ToBase64(cipher);
}

void UtilSecurity::ExchangeFiles(const std::string& sourceDir, const std::string& resultDir,
                                 const ConvertBytes& convert, const RijndaelSettings& settings) {
    auto endsWith = [](const std::string& s, std::string_view tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    };
    for (const std::string& path : AppFile::ListFilesRecursive(sourceDir)) {
        if (endsWith(path, ".meta") || endsWith(path, ".DS_Store")) continue;
        // The relative path is the file's path with the source directory
        // removed from its start, compared as plain text.
        std::string relative = path.compare(0, sourceDir.size(), sourceDir) == 0 ? path.substr(sourceDir.size()) : path;
        std::string output = resultDir + "/" + relative;
        try {
            Bytes converted = convert ? convert(AppFile::ReadAllBytes(path), settings) : AppFile::ReadAllBytes(path);
            if (!UtilFile::MakeDirectory(output)) throw std::runtime_error("cannot create the directory of " + output);
            AppFile::WriteAllBytes(output, converted);
        } catch (const std::exception& e) {
            AppDebug::LogError("ExchangeFiles " + path + ": " + e.what(), "Develop");
        }
    }
}

std::string UtilSecurity::StringShaping(std::string text) {
    for (size_t i = text.size(); i-- > 0;) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '}') break;
        if (c < 32 || c == 127) text[i] = ' ';
    }
    size_t begin = 0;
    for (;;) {
        if (begin < text.size() && IsAsciiSpace(static_cast<unsigned char>(text[begin]))) {
            ++begin;
        } else if (size_t n = UnicodeSpaceAt(text, begin)) {
            begin += n;
        } else {
            break;
        }
    }
    size_t end = text.size();
    for (;;) {
        if (end > begin && IsAsciiSpace(static_cast<unsigned char>(text[end - 1]))) {
            --end;
            continue;
        }
        bool trimmed = false;
        for (size_t n = 2; n <= 3 && !trimmed; ++n) {
            if (end >= begin + n && UnicodeSpaceAt(text, end - n) == n) {
                end -= n;
                trimmed = true;
            }
        }
        if (!trimmed) break;
    }
    text.erase(end);
    text.erase(0, begin);
    return text;
}

std::string UtilSecurity::ToBase64(std::span<const uint8_t> bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t v = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t v = uint32_t(bytes[i]) << 16;
        if (rest == 2) v |= uint32_t(bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

Bytes UtilSecurity::FromBase64(std::string_view text) {
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int bits = 0;
    size_t digits = 0, pads = 0;
    for (unsigned char c : text) {
        if (IsAsciiSpace(c)) continue;
        if (c == '=') {
            ++pads;
            continue;
        }
        int v = Base64Value(c);
        if (v < 0 || pads > 0) throw std::invalid_argument("malformed Base64 text");
        ++digits;
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>(acc >> bits));
            acc &= (1u << bits) - 1;
        }
    }
    if ((digits + pads) % 4 != 0 || pads > 2 || (digits % 4 == 1)) throw std::invalid_argument("malformed Base64 text");
    return out;
}
