/*
 * Keeps one stored document in memory and turns typed reads and writes into lookups and changes on
 * its value tree. Init fills the tree and the defaults, and lookups, setters, saves and removals
 * that find no tree run it again. A read goes through Find and then through a Value helper, which
 * turns whatever kind is held into the wanted type. The scalar setters first read through those
 * same getters and go on to Put only for a different value, while the tree and value setters write
 * without comparing.
 */
#include "data/kvs/AppKvsBase.h"

#include "data/tree/ScalarText.h"

namespace {

[[noreturn]] void ThrowParse(const char* type, const std::string& text) {
    throw AppDataParseError(std::string("stored value is not a ") + type + ": \"" + text + "\"");
}

// A node without a stored object as the value it reads as: none, or its text.
AppValue Stored(const AppData& node) {
    if (node.isNull()) return AppValue();
    return AppValue(node.String());
}

// As a node over the value reads it: nothing and the empty text are null.
bool IsNullValue(const AppValue& v) {
    if (const std::optional<std::string_view> t = v.textView()) return t->empty();
    return v.isNothing();
}

// Scalar kinds are cast and only text is parsed, because a value may come as a text from the row
// or in its native kind. Through ValueInt, a Float64 of 2.9 gives 2, a true gives 1 and the text
// "12" gives 12.
template <class T, class Parse>
T ReadNumber(const AppValue& v, const char* type, Parse parse) {
    switch (v.kind()) {
        // A null that is present differs from a missing key: it reads -1 here, while a missing key
        // never gets this far and gives the caller's default.
        case AppValue::Kind::Nothing: return static_cast<T>(-1);
        case AppValue::Kind::Int32: return static_cast<T>(*v.int32());
        case AppValue::Kind::Int64: return static_cast<T>(*v.int64());
        case AppValue::Kind::Float32: return static_cast<T>(*v.float32());
        case AppValue::Kind::Float64: return static_cast<T>(*v.float64());
        case AppValue::Kind::Bool: return static_cast<T>(*v.boolean() ? 1 : 0);
        case AppValue::Kind::Text: {
            const std::string_view text = *v.textView();
            if (auto parsed = parse(text)) return *parsed;
            ThrowParse(type, std::string(text));
        }
        default: ThrowParse(type, v.TextForm().value_or(""));
    }
}

int32_t ValueInt(const AppValue& v) {
    return ReadNumber<int32_t>(v, "32-bit integer", [](std::string_view t) { return ScalarText::ParseInt32(t); });
}

int64_t ValueLong(const AppValue& v) {
    return ReadNumber<int64_t>(v, "64-bit integer", [](std::string_view t) { return ScalarText::ParseInt64(t); });
}

float ValueFloat(const AppValue& v) {
    return ReadNumber<float>(v, "number", [](std::string_view t) { return ScalarText::ParseFloat(t); });
}

std::optional<std::string> ValueString(const AppValue& v) {
    if (IsNullValue(v)) return std::nullopt;
    return v.TextForm();
}

// Reads a node's stored object where it lies, converting only kinds that
// have none.
template <class Read>
auto ReadNode(const AppDataPtr& node, Read read) {
    if (const AppValue* v = node->storedValue()) return read(*v);
    // The converted value is a temporary that ends with this statement, so read must return its
    // result by value, as the numeric readers do.
    return read(Stored(*node));
}

const AppValue* FindIn(const TreeDataPtr& doc, std::string_view key) {
    if (!doc) return nullptr;
    const AppMap* m = doc->holdingObject().map();
    return m ? m->find(key) : nullptr;
}

}  // namespace

int32_t AppKvsBase::NodeInt(const AppDataPtr& node) { return ReadNode(node, ValueInt); }

int64_t AppKvsBase::NodeLong(const AppDataPtr& node) { return ReadNode(node, ValueLong); }

float AppKvsBase::NodeFloat(const AppDataPtr& node) { return ReadNode(node, ValueFloat); }

std::optional<std::string> AppKvsBase::NodeString(const AppDataPtr& node) {
    // Only this reader accepts a null pointer; the numeric ones above dereference theirs and need
    // a real node.
    if (!node || node->isNull()) return std::nullopt;
    return node->String();
}

// Init calls the virtual GetDefaultData, and while this constructor runs C++ picks the base
// version, so a derived store's defaults would be left out. Such stores use the constructor below
// and call Init themselves. The database is held by plain pointer and must outlive the store.
AppKvsBase::AppKvsBase(AppSqlite& sqlite, std::string keyName, std::string kvsTagName)
    : sqlite(&sqlite), keyName(std::move(keyName)), kvsTagName(std::move(kvsTagName)) {
    Init();
}

AppKvsBase::AppKvsBase(AppSqlite& sqlite, std::string keyName, std::string kvsTagName, DeferLoad)
    : sqlite(&sqlite), keyName(std::move(keyName)), kvsTagName(std::move(kvsTagName)) {}

void AppKvsBase::Init() {
    std::optional<AppValue> stored = sqlite->GetKVSValue(keyName, kvsTagName);
    // Every scalar becomes its text, as the getters expect; the document was
    // just read, so it is converted where it lies.
    kvsData_ = std::make_shared<TreeData>(stored ? TreeData::readAppData(std::move(*stored)) : AppValue());
    defaultData = GetDefaultData();
}

TreeDataPtr AppKvsBase::GetDefaultData() { return nullptr; }

const AppValue* AppKvsBase::Find(std::string_view key) {
    if (!kvsData_) Init();
    // A key the document holds wins even when its value is null, so a stored null hides the
    // default.
    if (const AppValue* v = FindIn(kvsData_, key)) return v;
    return FindIn(defaultData, key);
}

// The typed getters read the stored value where it lies: no node is made
// for it and nothing is copied but the answer.
TreeDataPtr AppKvsBase::GetAppData(std::string_view key) {
    const AppValue* v = Find(key);
    return v ? TreeData::New(*v) : nullptr;
}

int32_t AppKvsBase::GetInt(std::string_view key, int32_t def) {
    const AppValue* v = Find(key);
    return v ? ValueInt(*v) : def;
}

int64_t AppKvsBase::GetLong(std::string_view key, int64_t def) {
    const AppValue* v = Find(key);
    return v ? ValueLong(*v) : def;
}

float AppKvsBase::GetFloat(std::string_view key, float def) {
    const AppValue* v = Find(key);
    return v ? ValueFloat(*v) : def;
}

std::optional<std::string> AppKvsBase::GetString(std::string_view key, std::optional<std::string> def) {
    const AppValue* v = Find(key);
    return v ? ValueString(*v) : def;
}

TreeDataPtr AppKvsBase::GetTreeData(std::string_view key, TreeDataPtr def) {
    TreeDataPtr node = GetAppData(key);
    return node ? node : def;
}

bool AppKvsBase::GetBool(std::string_view key, bool def) {
    const AppValue* v = Find(key);
    // A stored null reads -1 and so gives false even when def is true. Only a missing key, or a
    // stored ABSENT_INT, gives def.
    int32_t value = v ? ValueInt(*v) : ABSENT_INT;
    if (value == ABSENT_INT) return def;
    return value == 1;
}

// Without isAutoSave the change stays in memory and the answer is true although the row is
// untouched; a later save writes all such changes together.
bool AppKvsBase::Put(std::string_view key, AppValue value, bool isAutoSave) {
    if (!kvsData_) Init();
    kvsData_->SetItem(key, std::move(value));
    return isAutoSave ? SaveKvs() : true;
}

// The setters compare with the current value; a stored text that no longer
// parses counts as different, so the setter repairs it.
bool AppKvsBase::SetInt(std::string_view key, int32_t val, bool isAutoSave) {
    try {
        // ABSENT_INT stands for a missing key, so setting 7 on an empty store finds a difference
        // and writes. Setting ABSENT_INT itself on a missing key changes nothing.
        if (GetInt(key, ABSENT_INT) == val) return true;
    } catch (const AppDataParseError&) {}
    return Put(key, AppValue(val), isAutoSave);
}

bool AppKvsBase::SetLong(std::string_view key, int64_t val, bool isAutoSave) {
    try {
        if (GetLong(key, ABSENT_LONG) == val) return true;
    } catch (const AppDataParseError&) {}
    return Put(key, AppValue(val), isAutoSave);
}

bool AppKvsBase::SetFloat(std::string_view key, float val, bool isAutoSave) {
    try {
        if (GetFloat(key, ABSENT_FLOAT) == val) return true;
    } catch (const AppDataParseError&) {}
    return Put(key, AppValue(val), isAutoSave);
}

bool AppKvsBase::SetBool(std::string_view key, bool val, bool isAutoSave) {
    try {
        // A key missing from document and defaults reads as false, so setting false on it stores
        // nothing. A number other than 1 also reads as false and is then left as it is.
        if (GetBool(key, false) == val) return true;
    } catch (const AppDataParseError&) {}
    return Put(key, AppValue(int32_t(val ? 1 : 0)), isAutoSave);
}

bool AppKvsBase::SetString(std::string_view key, std::optional<std::string> val, bool isAutoSave) {
    // The empty text is stored as null and reads back as none: equal to none.
    std::optional<std::string> wanted = val && val->empty() ? std::nullopt : val;
    if (GetString(key, std::nullopt) == wanted) return true;
    return Put(key, AppValue(std::move(val)), isAutoSave);
}

bool AppKvsBase::SetTreeData(std::string_view key, TreeDataPtr val, bool isAutoSave) {
    if (!kvsData_) Init();
    kvsData_->SetItem(key, AppDataPtr(val));
    return isAutoSave ? SaveKvs() : true;
}

bool AppKvsBase::SetValue(std::string_view key, AppValue val, bool isAutoSave) {
    return SetValue(key, TreeData::New(std::move(val)), isAutoSave);
}

bool AppKvsBase::SetValue(std::string_view key, const TreeDataPtr& data, bool isAutoSave) {
    if (!kvsData_) Init();
    kvsData_->SetItem(key, AppDataPtr(data));
    return isAutoSave ? SaveKvs() : true;
}

bool AppKvsBase::SetValue(std::string_view key, const AppDataPtr& data, const std::string& tag, bool isAutoSave) {
    if (!kvsData_) Init();
    kvsData_->SetItem(key, data);
    // The tag passed in picks the row, so the document can be saved under a tag other than the one
    // it was loaded from; kvsTagName stays unchanged.
    return isAutoSave ? sqlite->SetKVS(keyName, kvsData_, tag) : true;
}

bool AppKvsBase::SaveKvs() {
    if (!kvsData_) Init();
    // A document that was never set is written as an empty object.
    if (kvsData_->holdingObject().isNothing()) return sqlite->SetKVS(keyName, AppValue::NewMap(), kvsTagName);
    return sqlite->SetKVS(keyName, kvsData_, kvsTagName);
}

bool AppKvsBase::RemoveKey(std::string_view key) {
    if (!kvsData_) Init();
    // Once the key is gone from the document, Find falls through to the defaults, so a getter may
    // still answer with a stored default.
    return kvsData_->RemoveKey(key);
}
