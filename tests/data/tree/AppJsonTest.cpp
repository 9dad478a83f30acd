#include "data/tree/AppJson.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#define MSGPACK_NO_BOOST
#include <msgpack.hpp>

#include "data/tree/AppData.h"
#include "data/tree/TreeArena.h"

namespace {

TEST(AppJsonRead, NumberKindComesFromRawText) {
    struct Case {
        const char* json;
        AppValue::Kind kind;
        double value;
    };
    const Case cases[] = {
        {"5", AppValue::Kind::Int64, 5},
        {"-7", AppValue::Kind::Int64, -7},
        {"-0", AppValue::Kind::Int64, 0},
        {"1e5", AppValue::Kind::Int64, 0},  // no "." and not an integer text
        {"2E+3", AppValue::Kind::Int64, 0},
        {"9223372036854775807", AppValue::Kind::Int64, 9223372036854775807.0},
        {"9223372036854775808", AppValue::Kind::Int64, 0},  // beyond the range
        {"1.0", AppValue::Kind::Float64, 1},
        {"1.5e3", AppValue::Kind::Float64, 1500},
        {"0.5E-2", AppValue::Kind::Float64, 0.005},
        {"-2.25", AppValue::Kind::Float64, -2.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Inside an array, so that the raw token is followed by other text.
        const AppValue list = AppJson::Parse(std::string("[") + c.json + " , 1]");
        ASSERT_TRUE(list.isList());
        const AppValue& v = (*list.list())[0];
        ASSERT_EQ(v.kind(), c.kind);
        if (c.kind == AppValue::Kind::Int64) {
            EXPECT_EQ(static_cast<double>(*v.int64()), c.value);
        } else {
            EXPECT_DOUBLE_EQ(*v.float64(), c.value);
        }
        // The same number at the root.
        EXPECT_EQ(AppJson::Parse(c.json).kind(), c.kind);
    }
    EXPECT_EQ(*AppJson::Parse("-9223372036854775808").int64(), std::numeric_limits<int64_t>::min());
    // Bare exponents in every position a number can take.
    const AppValue mixed = AppJson::Parse(R"({"a":1e5,"b":[2E3,-3e1],"c":{"d":4e0},"h":"5e3"})");
    EXPECT_EQ(*mixed.map()->find("a")->int64(), 0);
    EXPECT_EQ(*(*mixed.map()->find("b")->list())[1].int64(), 0);
    EXPECT_EQ(*mixed.map()->find("c")->map()->find("d")->int64(), 0);
    EXPECT_EQ(*mixed.map()->find("h")->text(), "5e3");
    // Deep inside, after empty containers and keys (where the reader's count
    // of the text's places could slip), and after any run of white space, a
    // bare exponent still takes the exact reader.
    const AppValue deep = AppJson::Parse(R"({"a":[],"b":{},"c":[[],{"d":[1.5,{}]},"e"],"f":{"g":[true,null,3e2]}})");
    EXPECT_EQ(*(*deep.map()->find("f")->map()->find("g")->list())[2].int64(), 0);
    for (size_t pad = 0; pad < 100; ++pad) {
        SCOPED_TRACE(pad);
        const AppValue late = AppJson::Parse("[1.5," + std::string(pad, ' ') + "-12e5,\"x\"]");
        ASSERT_EQ((*late.list())[1].kind(), AppValue::Kind::Int64);
        EXPECT_EQ(*(*late.list())[1].int64(), 0);
    }
}

// Whether the container document was read by the fast reader: only its tree
// lies in an arena, which goes whole when the document is dropped unread.
bool ReadByFastReader(const std::string& doc) {
    const uint64_t before = TreeArena::DroppedWhole();
    { const AppValue v = AppJson::Parse(doc); }
    return TreeArena::DroppedWhole() - before == 1;
}

// A number in exponent form without "." sends a document to the reader that
// looks at each number's text; both readers must agree on everything else,
// and nothing else leaves the fast one.
TEST(AppJsonRead, BothReadersAgree) {
    const char* docs[] = {
        R"({"a":1,"b":-2.5,"c":[true,false,null],"d":{"x":"y"},"e":"","f":9223372036854775807})",
        R"([18446744073709551615,-0,0.0,1.25,"\u3042\n",{"k":{"k":[[]]}}])",
        R"({"dup":1,"other":2,"dup":3})",
        R"("just a text")",
        "12",
        "[1.5]",
        R"({"md5":"5e3f0a9e","w":"the 5e and 1e"})",  // "e" after digits inside texts
        // Dotted numbers after empty containers and keys, where the fast
        // reader's count of the text's places could slip.
        R"({"a":[],"b":{},"c":[[],{"d":[-1.5e2,{}]},"e"],"f":{"g":[true,null,0.5]}})",
    };
    for (const char* doc : docs) {
        SCOPED_TRACE(doc);
        const std::string exactDoc = std::string("[") + doc + ",1e0]";
        const AppValue fast = AppJson::Parse(doc);
        const AppValue exact = AppJson::Parse(exactDoc);
        ASSERT_TRUE(exact.isList());
        EXPECT_TRUE(fast == (*exact.list())[0]);
        EXPECT_EQ(AppJson::Serialize(fast), AppJson::Serialize((*exact.list())[0]));
        if (fast.isMap() || fast.isList()) EXPECT_TRUE(ReadByFastReader(doc));
        EXPECT_FALSE(ReadByFastReader(exactDoc));
    }
}

TEST(AppJsonRead, ShapesAndOrder) {
    const AppValue v = AppJson::Parse(" {\"z\":1,\"a\":{\"k\":[true,false,null,\"s\\u00e9\\n\"]},\"m\":\"\"} ");
    ASSERT_TRUE(v.isMap());
    const AppMap& m = *v.map();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m.at(0).first, "z");  // document order, not sorted
    EXPECT_EQ(m.at(1).first, "a");
    EXPECT_EQ(m.at(2).first, "m");
    const AppList& l = *m.find("a")->map()->find("k")->list();
    ASSERT_EQ(l.size(), 4u);
    EXPECT_TRUE(*l[0].boolean());
    EXPECT_FALSE(*l[1].boolean());
    EXPECT_TRUE(l[2].isNothing());
    EXPECT_EQ(*l[3].text(), "s\xC3\xA9\n");
    EXPECT_EQ(*m.find("m")->text(), "");
}

TEST(AppJsonRead, RepeatedKeyKeepsFirstPlaceTakesLaterValue) {
    const AppValue v = AppJson::Parse(R"({"a":1,"b":2,"a":3})");
    ASSERT_EQ(v.map()->size(), 2u);
    EXPECT_EQ(v.map()->at(0).first, "a");
    EXPECT_EQ(*v.map()->at(0).second.int64(), 3);
}

TEST(AppJsonRead, EmptyInputIsNothing) {
    for (const char* text : {"", "   ", "\n\t\r ", "null", "\xEF\xBB\xBF"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(AppJson::Parse(text).isNothing());
    }
    EXPECT_TRUE(AppJson::Parse("\xEF\xBB\xBF{}").isMap());  // a leading byte-order mark is passed over
}

TEST(AppJsonRead, MalformedInputFailsClearly) {
    const char* cases[] = {
        "{",          "[1,]",        "{} x",  "{}]",       "[1 2]",   "tru",        "nul",
        "1.",         "01",          "-",     "\"abc",     "{\"a\"}", "{\"a\":}",   "\xff",
        "[\"\xC3\"]", "[1],[2]",     "{},{}", "1,0],[2",   "[1],0",   "{\"a\":1,}", "[\"\\x\"]",
        "1 2",        "\"a\" \"b\"", "[[[[",  "{\"a\" 1}", "+1",      ".5",         "[1]]",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(AppJson::Parse(text), JsonParseError);
    }
}

TEST(AppJsonRead, DeepNestingIsRejectedNotACrash) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_THROW(AppJson::Parse(deep), JsonParseError);
    const std::string fine = std::string(500, '[') + std::string(500, ']');
    EXPECT_TRUE(AppJson::Parse(fine).isList());
    // 512 levels, the innermost value counted: the same boundary on both
    // readers (a bare exponent takes the slow one).
    for (const char* inner : {"1", "1e5", "{\"a\":1}"}) {
        SCOPED_TRACE(inner);
        auto nested = [inner](int depth) {
            return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
        };
        const int innerLevels = inner[0] == '{' ? 2 : 1;
        EXPECT_NO_THROW(AppJson::Parse(nested(512 - innerLevels)));
        EXPECT_THROW(AppJson::Parse(nested(513 - innerLevels)), JsonParseError);
    }
}

TEST(AppJsonRead, ReaderWorksAfterReleasingItsMemory) {
    const std::string big = "[" + std::string(200000, ' ') + "1e5, \"x\"]";
    EXPECT_EQ(AppJson::Parse(big).list()->size(), 2u);
    AppJson::ReleaseReaderMemory();
    EXPECT_EQ(*AppJson::Parse("[1,2]").list()->at(1).int64(), 2);
    AppJson::ReleaseReaderMemory();
    EXPECT_EQ(AppJson::Parse(big).list()->size(), 2u);
}

// ---- reading a string where it lies --------------------------------------

// The text in a string with exactly `room` bytes of spare capacity, those
// bytes (but the terminator) holding `fill`.
std::string WithRoom(std::string_view text, size_t room, char fill) {
    std::string s;
    s.reserve(text.size() + room);
    s.resize(s.capacity(), fill);
    s.replace(0, text.size(), text);
    s.resize(text.size());
    return s;
}

// The text in a mapping whose next page cannot be read, so that a read past
// its last byte faults; the address sanitizer alone would not see it, since
// the parser's code is not instrumented.
class GuardedText {
public:
    explicit GuardedText(std::string_view text) : size_(text.size()) {
        const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        mapped_ = (std::max<size_t>(text.size(), 1) + page - 1) / page * page + page;
        void* base = mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base == MAP_FAILED) throw std::runtime_error("mmap failed");
        base_ = static_cast<char*>(base);
        if (mprotect(base_ + mapped_ - page, page, PROT_NONE) != 0) throw std::runtime_error("mprotect failed");
        data_ = base_ + mapped_ - page - text.size();
        std::memcpy(data_, text.data(), text.size());
    }
    ~GuardedText() { munmap(base_, mapped_); }
    GuardedText(const GuardedText&) = delete;
    GuardedText& operator=(const GuardedText&) = delete;
    std::string_view view() const { return {data_, size_}; }

private:
    char* base_ = nullptr;
    char* data_ = nullptr;
    size_t size_ = 0;
    size_t mapped_ = 0;
};

// inner inside depth lists.
std::string Nested(int depth, std::string_view inner) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(inner) +
           std::string(static_cast<size_t>(depth), ']');
}

// What a read answers: the tree written out, or the error.
template <typename Read>
std::string Outcome(Read&& read) {
    try {
        return "tree " + AppJson::Serialize(*read());
    } catch (const JsonParseError& e) {
        return std::string("error ") + e.what();
    }
}

template <typename Check>
std::string RootOutcome(Check&& check) {
    try {
        return "root " + std::to_string(static_cast<int>(check()));
    } catch (const JsonParseError& e) {
        return std::string("error ") + e.what();
    }
}

// A string with room is read where it lies. Whatever its spare bytes hold,
// the trees, root kinds and errors are those of the copied read, which here
// reads each text from a block that ends with the text's last byte.
TEST(AppJsonReadInPlace, SameTreesAndErrorsAsTheCopiedRead) {
    std::vector<std::string> docs = {
        "",
        " \t\r\n",
        "\xEF\xBB\xBF",
        "\xEF\xBB\xBF [1]",
        "\xEF\xBB\xBF\xEF\xBB\xBF{}",
        "0",
        "-12",
        "3.25",
        "1e5",
        "true",
        "false",
        "null",
        "\"s\"",
        "7 ",
        "tru",
        "nul",
        "fals",
        "1.",
        "-",
        "12 3",
        "\"abc",
        "\"ab\\",
        "\"\\u00",
        "[1",
        "[1,",
        "[1 ",
        "[true",
        "[null",
        "[-",
        "{\"a\":1",
        "{\"a\":tru",
        "{\"a\":\"b",
        "{\"a\"",
        "[\"\xC3",
        "[\"\xC3\"]",
        "[\"x\"]",
        "[\"x\"]\n",
        "[1]x",
        "[1]]",
        "{}{}",
        "[1.5,2",
        "[18446744073709551616]",
        "[1E400]",
        "[-0.0,0.5e-3]",
        R"({"a":[1,2,{"b":null}],"c":"\u3042\n","d":-9223372036854775808,"e":false})",
        "[\"" + std::string(60, 'a') + "\"]",  // ends at a 64-byte block boundary
        "[\"" + std::string(59, 'a') + "\"]",
        "[\"" + std::string(61, 'a') + "\"]",
        "\"" + std::string(200, 'b'),  // a string left open far from its start
        "[" + std::string(100, ' ') + "1" + std::string(100, ' ') + "]",
        Nested(511, "1"),
        Nested(512, "1"),
        Nested(600, ""),
    };
    std::string rows = "{\"rows\":[";
    for (int i = 0; i < 300; ++i) rows += (i ? ",[" : "[") + std::to_string(i) + ",\"name " + std::to_string(i) + "\"]";
    docs.push_back(rows + "]}");
    docs.push_back(rows + "]");  // cut short after many blocks

    const char fills[] = {'\0', ' ', '0', '9', '"', '\\', ']', '}', ',', 'e', '\n', '\x80', '\xFF'};
    for (const std::string& doc : docs) {
        SCOPED_TRACE(doc.substr(0, 60));
        const GuardedText guarded(doc);
        const std::string_view bare = guarded.view();
        const std::string tree = Outcome([&] { return std::make_unique<AppValue>(AppJson::Parse(bare)); });
        const std::string root = RootOutcome([&] { return AppJson::CheckRoot(bare); });

        for (size_t room : {size_t{0}, AppJson::kReadingRoom - 1, AppJson::kReadingRoom, size_t{200}}) {
            for (char fill : fills) {
                SCOPED_TRACE(testing::Message() << "room " << room << ", fill " << static_cast<int>(fill));
                const std::string text = WithRoom(doc, room, fill);
                // Short strings have a capacity of their own; the path taken is the one meant.
                ASSERT_EQ(text.capacity() - text.size() >= AppJson::kReadingRoom, room >= AppJson::kReadingRoom);
                EXPECT_EQ(Outcome([&] { return std::make_unique<AppValue>(AppJson::Parse(text)); }), tree);
                EXPECT_EQ(RootOutcome([&] { return AppJson::CheckRoot(text); }), root);
                EXPECT_EQ(Outcome([&] { return MiniJsonData::Deserialize(text); }), tree);
            }
        }
    }
}

TEST(AppJsonReadInPlace, TextForReadingLeavesTheRoom) {
    const std::string doc = R"({"list":[{"id":1}]})";
    for (const std::string& text :
         {AppJson::TextForReading(std::string_view(doc)),
          AppJson::TextForReading(std::span(reinterpret_cast<const uint8_t*>(doc.data()), doc.size()))}) {
        EXPECT_EQ(text, doc);
        EXPECT_GE(text.capacity() - text.size(), AppJson::kReadingRoom);
    }
}

TEST(AppJsonWrite, ScalarsAndContainers) {
    auto m = std::make_shared<AppMap>();
    m->set("i", AppValue(int32_t{-5}));
    m->set("l", AppValue(int64_t{9007199254740993}));
    m->set("f", AppValue(1.5e20f));
    m->set("d", AppValue(0.1));
    m->set("b", AppValue(true));
    m->set("n", AppValue());
    m->set("inf", AppValue(std::numeric_limits<double>::infinity()));
    auto l = std::make_shared<AppList>();
    l->push_back(AppValue("x"));
    l->push_back(AppValue(std::make_shared<AppMap>()));
    m->set("list", AppValue(l));
    EXPECT_EQ(AppJson::Serialize(AppValue(m)),
              R"({"i":-5,"l":9007199254740993,"f":1.5E+20,"d":0.1,"b":true,"n":null,"inf":null,"list":["x",{}]})");
    EXPECT_EQ(AppJson::Serialize(AppValue::NewList()), "[]");
    // Exponent forms read back as floats, not as the integer 0.
    for (double d : {1e20, -1e-7, 1.5e300, 2.0, 123456789012345.0}) {
        SCOPED_TRACE(d);
        const AppValue back = AppJson::Parse(AppJson::Serialize(AppValue(d)));
        ASSERT_EQ(back.kind(), AppValue::Kind::Float64);
        EXPECT_DOUBLE_EQ(*back.float64(), d);
    }
    EXPECT_EQ(AppJson::Serialize(AppValue(1e20)), "1.0E+20");
    EXPECT_EQ(AppJson::Serialize(AppValue(2.0)), "2.0");
    EXPECT_EQ(AppJson::Serialize(AppValue(-0.0)), "0.0");  // the text form drops the sign of zero
    EXPECT_EQ(AppJson::Serialize(AppValue(3.0f)), "3.0");
    EXPECT_EQ(AppJson::Serialize(AppValue()), "null");
}

TEST(AppJsonWrite, StringEscapes) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"q\"b\\s/", "\"q\\\"b\\\\s/\""},
        {"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
        {std::string("\x01\x1f\0", 3), "\"\\u0001\\u001f\\u0000\""},
        {"\xE3\x81\x82\xF0\x9F\x98\x80", "\"\xE3\x81\x82\xF0\x9F\x98\x80\""},  // UTF-8 stays as it is
        {"a\xFF"
         "b",
         "\"a\xEF\xBF\xBD"
         "b\""},                                                       // invalid byte
        {"\xC3", "\"\xEF\xBF\xBD\""},                                  // cut sequence
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // surrogate
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                  // overlong
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        const std::string json = AppJson::Serialize(AppValue(c.in));
        EXPECT_EQ(json, c.out);
        EXPECT_NO_THROW(AppJson::Parse(json));  // whatever is written reads back
    }
}

TEST(AppJsonWrite, RoundTripKeepsOrderAndValues) {
    const std::string json = R"({"b":[1,2.5,"x",{"k":null}],"a":false,"":"empty key"})";
    EXPECT_EQ(AppJson::Serialize(AppJson::Parse(json)), json);
}

std::string Pack(const std::function<void(msgpack::packer<msgpack::sbuffer>&)>& fill) {
    msgpack::sbuffer buf;
    msgpack::packer<msgpack::sbuffer> pk(buf);
    fill(pk);
    return std::string(buf.data(), buf.size());
}

TEST(AppMsgPackRead, KindsAndKeys) {
    const std::string bytes = Pack([](auto& pk) {
        pk.pack_map(8);
        pk.pack(std::string("i"));
        pk.pack(int64_t{-3});
        pk.pack(std::string("u"));
        pk.pack(uint64_t{18446744073709551615u});
        pk.pack(std::string("f"));
        pk.pack(1.5f);
        pk.pack(std::string("d"));
        pk.pack(2.25);
        pk.pack(std::string("s"));
        pk.pack(std::string("text"));
        pk.pack(int32_t{7});  // a non-text key
        pk.pack_nil();
        pk.pack(std::string("a"));
        pk.pack_array(2);
        pk.pack(true);
        pk.pack(false);
        pk.pack(std::string("bin"));
        pk.pack_bin(2);
        pk.pack_bin_body("\x01\x02", 2);
    });
    const AppValue v = AppJson::ParseMsgPack(bytes);
    ASSERT_TRUE(v.isMap());
    const AppMap& m = *v.map();
    EXPECT_EQ(*m.find("i")->int64(), -3);
    EXPECT_EQ(*m.find("u")->text(), "18446744073709551615");
    EXPECT_EQ(*m.find("f")->float32(), 1.5f);
    EXPECT_EQ(*m.find("d")->float64(), 2.25);
    EXPECT_EQ(*m.find("s")->text(), "text");
    ASSERT_NE(m.find("7"), nullptr);
    EXPECT_TRUE(m.find("7")->isNothing());
    EXPECT_EQ(m.find("a")->list()->size(), 2u);
    EXPECT_EQ(*m.find("bin")->text(), std::string("\x01\x02", 2));

    auto node = MiniMsgPackData::Deserialize(bytes);
    EXPECT_EQ(node->Item("i")->Int(), -3);
    EXPECT_TRUE(node->Item("a")->Item(0)->Bool());
}

TEST(AppMsgPackRead, MalformedBytesFailClearly) {
    const std::string good = Pack([](auto& pk) {
        pk.pack_array(2);
        pk.pack(1);
        pk.pack(std::string("abc"));
    });
    std::vector<std::string> cases = {
        good.substr(0, good.size() - 1),         // truncated
        good + "\x01",                           // trailing byte
        std::string("\xdd\xff\xff\xff\xff", 5),  // array of 4 billion elements, no body
        std::string("\xdf\x7f\xff\xff\xff", 5),  // huge map header
        std::string("\xdb\x7f\xff\xff\xff", 5),  // huge string header
        std::string("\xc1"),                     // never-used byte
    };
    for (const std::string& bytes : cases) {
        EXPECT_THROW(AppJson::ParseMsgPack(bytes), JsonParseError);
    }
    EXPECT_TRUE(AppJson::ParseMsgPack("").isNothing());
    std::string deep(100000, '\x91');  // arrays nested 100000 deep
    deep.push_back('\xc0');
    EXPECT_THROW(AppJson::ParseMsgPack(deep), JsonParseError);
}

}  // namespace

// One limit, one way of counting: the root is level 1 and a scalar leaf is a
// level of its own, so whatever one reader accepts the other reads back.
TEST(AppTreeReaders, NestingLimitIsTheSameOnBothReaders) {
    struct Case {
        int levels;
        bool accepted;
    };
    for (const Case c : {Case{511, true}, Case{512, true}, Case{513, false}}) {
        SCOPED_TRACE(c.levels);
        const int lists = c.levels - 1;  // the innermost level is the leaf 1
        const std::string json =
            std::string(static_cast<size_t>(lists), '[') + "1" + std::string(static_cast<size_t>(lists), ']');
        std::string msgpack(static_cast<size_t>(lists), '\x91');  // one-element arrays
        msgpack.push_back('\x01');
        if (!c.accepted) {
            EXPECT_THROW(AppJson::Parse(json), JsonParseError);
            EXPECT_THROW(AppJson::ParseMsgPack(msgpack), JsonParseError);
            continue;
        }
        const AppValue fromPack = AppJson::ParseMsgPack(msgpack);
        EXPECT_EQ(AppJson::Serialize(fromPack), json);
        EXPECT_EQ(AppJson::Serialize(AppJson::Parse(AppJson::Serialize(fromPack))), json);
    }
    // An empty innermost container is itself the last level.
    const std::string emptyPack = std::string(511, '\x91') + "\x90";
    EXPECT_EQ(AppJson::Serialize(AppJson::ParseMsgPack(emptyPack)), std::string(512, '[') + std::string(512, ']'));
    EXPECT_THROW(AppJson::ParseMsgPack(std::string(512, '\x91') + "\x90"), JsonParseError);
}

// The check without a tree must answer what a full read would, error for error.
TEST(AppJsonCheck, AgreesWithTheFullReader) {
    std::vector<std::string> texts = {
        "",
        "  ",
        "null",
        "\xEF\xBB\xBF{}",
        "{\"list\":[{\"id\":1}]}",
        "[1,2.5,\"x\"]",
        "7",
        "\"text\"",
        "true",
        "1e5",
        "[1e5]",
        "[18446744073709551616]",
        "{",
        "[1,]",
        "{} x",
        "\xff",
        "[\"\xC3\"]",
        "1,0],[2",
        "[1],0",
        "[[[[",
        ".5",
        "{\"a\":1e}",
        "[1E400]",
        "{\"k\":\"v\"} {}",
    };
    for (const char* inner : {"1", "1e5", "{\"a\":1}"}) {
        for (int depth : {510, 511, 512}) texts.push_back(Nested(depth, inner));
    }
    texts.push_back(Nested(100000, ""));
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        std::optional<AppJson::RootKind> full;
        try {
            const AppValue v = AppJson::Parse(text);
            full = v.isMap()       ? AppJson::RootKind::Map
                   : v.isList()    ? AppJson::RootKind::List
                   : v.isNothing() ? AppJson::RootKind::Nothing
                                   : AppJson::RootKind::Scalar;
        } catch (const JsonParseError&) {}
        if (full) {
            EXPECT_EQ(AppJson::CheckRoot(text), *full);
        } else {
            EXPECT_THROW(AppJson::CheckRoot(text), JsonParseError);
        }
    }
}
