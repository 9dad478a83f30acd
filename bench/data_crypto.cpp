// File decryption and digests of a 50 MB buffer: our utilities against
// OpenSSL's EVP interface called directly in the same run.

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstring>
#include <vector>

#include "data/security/UtilSecurity.h"

namespace {

constexpr size_t kSize = 50u * 1024 * 1024;

const RijndaelSettings& Cipher() {
    static RijndaelSettings s = UtilSecurity::MakeRijindaelManaged(CipherMode::ECB, 128, "0123456789abcdef", "");
    return s;
}

Bytes Buffer() {
    Bytes b(kSize);
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 131 + 7);
    return b;
}

// Ours, the vector form: the buffer is moved in, decrypted in place and handed back.
void BM_Decrypt_Ours(benchmark::State& state) {
    Bytes buf = Buffer();
    for (auto _ : state) {
        buf = UtilSecurity::DecryptionBytes(std::move(buf), Cipher());
        benchmark::DoNotOptimize(buf.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize);
}
BENCHMARK(BM_Decrypt_Ours)->Unit(benchmark::kMillisecond);

// Ours, the in-place form the file store uses on a buffer it owns.
void BM_DecryptInPlace_Ours(benchmark::State& state) {
    Bytes buf = Buffer();
    for (auto _ : state) {
        UtilSecurity::DecryptInPlace(buf, Cipher());
        benchmark::DoNotOptimize(buf.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize);
}
BENCHMARK(BM_DecryptInPlace_Ours)->Unit(benchmark::kMillisecond);

// The peer: one EVP context per call, in place, as raw as it gets.
void BM_Decrypt_EvpDirect(benchmark::State& state) {
    Bytes buf = Buffer();
    const Bytes& key = Cipher().key;
    for (auto _ : state) {
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        EVP_DecryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key.data(), nullptr);
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        int outl = 0, finl = 0;
        EVP_DecryptUpdate(ctx, buf.data(), &outl, buf.data(), static_cast<int>(buf.size()));
        EVP_DecryptFinal_ex(ctx, buf.data() + outl, &finl);
        EVP_CIPHER_CTX_free(ctx);
        benchmark::DoNotOptimize(buf.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize);
}
BENCHMARK(BM_Decrypt_EvpDirect)->Unit(benchmark::kMillisecond);

void BM_Md5_Ours(benchmark::State& state) {
    Bytes buf = Buffer();
    for (auto _ : state) {
        auto digest = UtilSecurity::GetMD5Value(buf);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize);
}
BENCHMARK(BM_Md5_Ours)->Unit(benchmark::kMillisecond);

void BM_Md5_EvpDirect(benchmark::State& state) {
    Bytes buf = Buffer();
    for (auto _ : state) {
        unsigned char md[EVP_MAX_MD_SIZE];
        unsigned int len = 0;
        EVP_Digest(buf.data(), buf.size(), md, &len, EVP_md5(), nullptr);
        benchmark::DoNotOptimize(md);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize);
}
BENCHMARK(BM_Md5_EvpDirect)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
