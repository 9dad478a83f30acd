/*
 * Pins down the token, digest, cipher, Base64 and text clean-up helpers, partly against published
 * values and partly by round trips. The cipher tests share one rule: without padding, data has to
 * be a whole number of 16-byte blocks, and anything else throws. Decrypted text may carry filler
 * after its last brace, which the text clean-up removes, so the two are meant to be used one after
 * the other.
 */
#include "data/security/UtilSecurity.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace {

// Reads two digits per byte, so "0a1b" gives 0x0a, 0x1b. A single digit left at the end is
// dropped, and a pair that does not start with a hex digit makes stoi throw.
Bytes FromHex(const std::string& hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Writes the high half of the byte first: 0xc5 gives 12, then 5, and so "c5". The digits are
// lowercase, as the expected texts are.
std::string ToHex(const Bytes& b) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (uint8_t c : b) {
        s += d[c >> 4];
        s += d[c & 15];
    }
    return s;
}

// The 16 characters of the key make this AES-128. ECB takes no IV, so that argument is empty.
RijndaelSettings FileCipher() {
    return UtilSecurity::MakeRijindaelManaged(CipherMode::ECB, 128, "0123456789abcdef", "");
}

}  // namespace

TEST(UtilSecurityTest, TokenIsLowercaseHexOfTwiceTheLengthAndRandom) {
    std::set<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        std::string t = UtilSecurity::CreateToken(32);
        ASSERT_EQ(t.size(), 64u);
        EXPECT_EQ(t.find_first_not_of("0123456789abcdef"), std::string::npos) << t;
        seen.insert(t);
    }
    // With 32 random bytes per token, a repeat among four would mean a broken generator, not bad
    // luck.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(UtilSecurity::CreateToken(0), "");
}

TEST(UtilSecurityTest, Md5OfTextAndBytes) {
    struct Case {
        std::string text;
        std::optional<std::string> digest;
    };
    const Case cases[] = {
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"日本語", "00110af8b4393ef3f72c50be5b332bec"},                // digest of the UTF-8 bytes
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},  // NUL does not end the text
        {"", std::nullopt},
    };
    // Both overloads have to agree on each text. Empty input has no digest here, although MD5
    // itself defines one for zero bytes, so callers must handle nullopt.
    for (const Case& c : cases) {
        EXPECT_EQ(UtilSecurity::GetMD5Value(std::string_view(c.text)), c.digest) << c.text;
        EXPECT_EQ(UtilSecurity::GetMD5Value(Bytes(c.text.begin(), c.text.end())), c.digest) << c.text;
    }
    EXPECT_EQ(UtilSecurity::GetMD5Value(static_cast<const char*>(nullptr)), std::nullopt);
}

// A round trip alone would also pass if both directions shared the same mistake; the published
// AES-128 example fixes the exact bytes.
TEST(UtilSecurityTest, AesEcbMatchesTheStandardVectorBothWays) {
    RijndaelSettings s;
    s.mode = CipherMode::ECB;
    s.padding = PaddingMode::None;
    s.key = FromHex("000102030405060708090a0b0c0d0e0f");
    Bytes plain = FromHex("00112233445566778899aabbccddeeff");
    Bytes cipher = UtilSecurity::EncryptionBytes(plain, s);
    EXPECT_EQ(ToHex(cipher), "69c4e0d86a7b0430d8cdb78070b4c55a");
    EXPECT_EQ(UtilSecurity::DecryptionBytes(cipher, s), plain);
}

TEST(UtilSecurityTest, DecryptionKeepsLengthAndRefusesPartialBlocks) {
    RijndaelSettings s = FileCipher();
    Bytes data(32, 0x41);
    Bytes cipher = UtilSecurity::EncryptionBytes(data, s);
    ASSERT_EQ(cipher.size(), 32u);
    EXPECT_NE(cipher, data);
    Bytes plain = UtilSecurity::DecryptionBytes(cipher, s);
    EXPECT_EQ(plain.size(), 32u);
    EXPECT_EQ(plain, data);

    // The sizes lie just beside the 16 and 32 byte boundaries. Zero bytes count as zero whole
    // blocks and are accepted below.
    for (size_t n : {1u, 15u, 17u, 31u}) {
        EXPECT_THROW(UtilSecurity::DecryptionBytes(Bytes(n, 1), s), std::runtime_error) << n;
        EXPECT_THROW(UtilSecurity::EncryptionBytes(Bytes(n, 1), s), std::runtime_error) << n;
    }
    EXPECT_TRUE(UtilSecurity::DecryptionBytes(Bytes{}, s).empty());
}

TEST(UtilSecurityTest, SettingsRefuseWhatTheCipherCannotTake) {
    EXPECT_THROW(UtilSecurity::MakeRijindaelManaged(CipherMode::ECB, 128, "short", ""), std::invalid_argument);
    // The 32-byte key is a valid AES-256 key, so the refusal can come only from the block size.
    EXPECT_THROW(UtilSecurity::MakeRijindaelManaged(CipherMode::ECB, 256, "0123456789abcdef0123456789abcdef", ""),
                 std::invalid_argument);  // a 256-bit block is not AES
    // CBC needs an IV of one block, and an empty one is refused when the settings are made, not
    // later during encryption.
    EXPECT_THROW(UtilSecurity::MakeRijindaelManaged(CipherMode::CBC, 128, "0123456789abcdef", ""),
                 std::invalid_argument);
    RijndaelSettings ecb = UtilSecurity::MakeRijindaelManaged(CipherMode::ECB, 128, "0123456789abcdef", "ignored");
    EXPECT_EQ(ecb.padding, PaddingMode::None);
    EXPECT_TRUE(ecb.iv.empty());  // no IV outside CBC
    RijndaelSettings cbc =
        UtilSecurity::MakeRijindaelManaged(CipherMode::CBC, 128, "0123456789abcdef", "fedcba9876543210");
    Bytes block(32, 7);
    // The key and data are the same for both. CBC mixes the IV, then the previous cipher block,
    // into each block, so its output must differ from that of ECB.
    EXPECT_NE(UtilSecurity::EncryptionBytes(block, cbc), UtilSecurity::EncryptionBytes(block, ecb));
    EXPECT_EQ(UtilSecurity::DecryptionBytes(UtilSecurity::EncryptionBytes(block, cbc), cbc), block);
}

TEST(UtilSecurityTest, StringRoundTripThroughBase64) {
    RijndaelSettings s = FileCipher();
    std::string text = "{\"a\":\"日本語テキスト\"}";
    // The text takes 29 bytes in UTF-8 (6 + 7 * 3 + 2), so three spaces fill it up to two blocks.
    // Counting characters instead of bytes would give the wrong size.
    text.resize(32, ' ');
    std::string b64 = UtilSecurity::EncryptionString(text, s);
    EXPECT_EQ(UtilSecurity::DecryptionString(b64, s), text);
    EXPECT_EQ(UtilSecurity::DecryptionBytes(std::string_view(b64), s), Bytes(text.begin(), text.end()));
}

TEST(UtilSecurityTest, Base64EncodesAndRejectsMalformedText) {
    struct Case {
        std::string plain, encoded;
    };
    const Case cases[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
                          {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe", "//4="}};
    for (const Case& c : cases) {
        Bytes plain(c.plain.begin(), c.plain.end());
        EXPECT_EQ(UtilSecurity::ToBase64(plain), c.encoded);
        EXPECT_EQ(UtilSecurity::FromBase64(c.encoded), plain);
    }
    // Line breaks inside the text are skipped, as wrapped Base64 contains them.
    EXPECT_EQ(UtilSecurity::FromBase64("Zm9v\r\nYg=="), Bytes({'f', 'o', 'o', 'b'}));
    // Covers missing or misplaced '=', a character outside the alphabet, data after the padding,
    // and a lone digit, whose 6 bits cannot fill a byte.
    for (const char* bad : {"Zm9", "Zg=", "Z===", "Zm9v!A==", "Zg==Zg==", "Z"})
        EXPECT_THROW(UtilSecurity::FromBase64(bad), std::invalid_argument) << bad;
}

// The last closing brace is the dividing line. In "{}\x05}\x02" that is the second brace, so \x05
// stays and only \x02 goes. With no brace, the whole text is cleaned.
TEST(UtilSecurityTest, StringShapingCleansOnlyTheTail) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"{\"a\":1}\x03\x03\x03", "{\"a\":1}"},
        {"{\"a\":\"x\ty\"}\x01", "{\"a\":\"x\ty\"}"},  // a tab before the last brace stays
        {"  {\"a\":1}\x7f\x0f  ", "{\"a\":1}"},
        {"{\"a\":{}}\x05}\x02", "{\"a\":{}}\x05}"},  // only what follows the last brace
        {"no brace\x01\x02", "no brace"},            // control characters become spaces, then trimmed
        {"a\x01"
         "b",
         "a b"},
        {"\xe3\x80\x80{}\xe3\x80\x80", "{}"},  // an ideographic space is white space
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(UtilSecurity::StringShaping(c.in), c.out);
}

TEST(UtilSecurityTest, EncryptedDocumentWithFillerShapesToThePlainOne) {
    RijndaelSettings s = FileCipher();
    std::string doc = "{\"list\":[{\"id\":1,\"name\":\"剣\"}]}";
    std::string padded = doc;
    while (padded.size() % 16 != 0) padded += '\x04';
    Bytes cipher = UtilSecurity::EncryptionBytes(Bytes(padded.begin(), padded.end()), s);
    Bytes plain = UtilSecurity::DecryptionBytes(std::move(cipher), s);
    EXPECT_EQ(UtilSecurity::StringShaping(std::string(plain.begin(), plain.end())), doc);
}
