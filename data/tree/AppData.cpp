#include "data/tree/AppData.h"

#include <stdexcept>

#include "base/AppError.h"
#include "data/tree/AppCell.h"
#include "data/tree/AppJson.h"
#include "data/tree/ScalarText.h"
#include "data/tree/TreeDocument.h"

// ---- enumeration ---------------------------------------------------------

CollectionBase::Enumerator::Enumerator(const CollectionBase* collection)
    : dat(collection), it(collection->newIterator()), keep_(collection->keepAlive()) {}

bool CollectionBase::Enumerator::MoveNext() { return dat->MoveNext(it.get()); }

AppDataItem CollectionBase::Enumerator::Current() const {
    if (!it) return {};
    return dat->Current(it.get());
}

void CollectionBase::Enumerator::Reset() {
    if (it) dat->Reset(it.get());
}

CollectionBase::RangeIterator::RangeIterator(const CollectionBase* c) : e_(std::make_shared<Enumerator>(c)) { ++*this; }

CollectionBase::RangeIterator& CollectionBase::RangeIterator::operator++() {
    if (e_ && e_->MoveNext()) {
        item_ = e_->Current();
        done_ = false;
    } else {
        item_ = {};
        done_ = true;
        e_.reset();
    }
    return *this;
}

namespace {

// Iteration over the stored container; holding the container keeps it alive
// and a position check on every step keeps a changed container safe.
struct StoredIterator : CollectionBase::Iterator {
    explicit StoredIterator(AppValue c) : container(std::move(c)) {}
    AppValue container;
    size_t pos = 0;
    bool started = false;
};

size_t StoredSize(const AppValue& v) {
    if (const AppMap* m = v.map()) return m->size();
    if (const AppList* l = v.list()) return l->size();
    return 0;
}

std::unique_ptr<CollectionBase::Iterator> NewStoredIterator(const AppValue& v) {
    if (!v.isContainer()) return nullptr;
    return std::make_unique<StoredIterator>(v);
}

bool StoredMoveNext(CollectionBase::Iterator* it) {
    auto* s = static_cast<StoredIterator*>(it);
    if (!s) return false;
    if (s->started) {
        if (s->pos < StoredSize(s->container)) ++s->pos;
    } else {
        s->started = true;
        s->pos = 0;
    }
    return s->pos < StoredSize(s->container);
}

void StoredReset(CollectionBase::Iterator* it) {
    auto* s = static_cast<StoredIterator*>(it);
    if (!s) return;
    s->started = false;
    s->pos = 0;
}

// The key and stored child at the iterator; false when past the end.
bool StoredCurrent(const CollectionBase::Iterator* it, std::string& key, AppValue& child) {
    auto* s = static_cast<const StoredIterator*>(it);
    if (!s || !s->started || s->pos >= StoredSize(s->container)) return false;
    if (const AppMap* m = s->container.map()) {
        key = m->at(s->pos).first;
        child = m->at(s->pos).second;
    } else {
        key.clear();
        child = (*s->container.list())[s->pos];
    }
    return true;
}

// Whether `from` is or contains the container at `target`.
bool Reaches(const AppValue& from, const void* target) {
    if (const AppMap* m = from.map()) {
        if (m == target) return true;
        for (const auto& e : *m)
            if (e.second.isContainer() && Reaches(e.second, target)) return true;
    } else if (const AppList* l = from.list()) {
        if (l == target) return true;
        for (const auto& v : *l)
            if (v.isContainer() && Reaches(v, target)) return true;
    }
    return false;
}

void CheckNoCycle(const AppValue& self, const AppValue& incoming) {
    if (!incoming.isContainer()) return;
    const void* target = self.map() ? static_cast<const void*>(self.map()) : static_cast<const void*>(self.list());
    if (target && Reaches(incoming, target)) {
        throw std::invalid_argument("value tree: storing a node inside itself would make a cycle");
    }
}

[[noreturn]] void ThrowTypeMismatch(const char* reader, const AppValue& v) {
    static const char* const kNames[] = {"nothing", "text", "int32", "int64", "float32",
                                         "float64", "bool", "map",   "list"};
    throw AppDataTypeMismatch(std::string("value tree: ") + reader + " of a node holding " +
                              kNames[static_cast<int>(v.kind())]);
}

[[noreturn]] void ThrowParse(const char* reader, std::string_view text) {
    throw AppDataParseError(std::string("value tree: ") + reader + " cannot parse \"" + std::string(text) + "\"");
}

AppValue CopyMap(const AppMap& src, TreeArena* arena);
AppValue CopyList(const AppList& src, TreeArena* arena);

// Calls put with the constructor arguments of the copy of v, its containers
// built in the arena (none: on the heap).
template <typename Put>
void PutCopy(const AppValue& v, TreeArena* arena, Put&& put) {
    switch (v.kind()) {
        case AppValue::Kind::Map: put(CopyMap(*v.map(), arena)); return;
        case AppValue::Kind::List: put(CopyList(*v.list(), arena)); return;
        case AppValue::Kind::Nothing: put(); return;
        case AppValue::Kind::Text: {
            const std::string_view text = *v.textView();
            if (text.empty()) {
                put();
            } else {
                TreeDocument::PutText(arena, text, put);
            }
            return;
        }
        default: TreeDocument::PutText(arena, *v.TextForm(), put);
    }
}

AppValue CopyMap(const AppMap& src, TreeArena* arena) {
    AppValue copy = AppValue::NewMap(arena);
    AppMap* out = copy.map();
    out->reserve(src.size());
    for (const auto& e : src) {
        PutCopy(e.second, arena,
                [&](auto&&... arg) { out->setInPlace(std::string(e.first), std::forward<decltype(arg)>(arg)...); });
    }
    return copy;
}

AppValue CopyList(const AppList& src, TreeArena* arena) {
    AppValue copy = AppValue::NewList(arena);
    AppList* out = copy.list();
    out->reserve(src.size());
    for (const AppValue& e : src)
        PutCopy(e, arena, [&](auto&&... arg) { out->emplace_back(std::forward<decltype(arg)>(arg)...); });
    return copy;
}

// A guess at the text size of the document v would be, for the arena of its
// copy, from the elements of its first two levels (a table's rows are on the
// second): an arena that starts too small takes many fresh chunks, each of
// them faulting in its pages.
size_t CopySizeHint(const AppValue& v) {
    constexpr size_t kTextPerElement = 16;
    size_t elements = StoredSize(v);
    auto addChild = [&elements](const AppValue& c) { elements += StoredSize(c); };
    if (const AppMap* m = v.map()) {
        for (const auto& e : *m) addChild(e.second);
    } else if (const AppList* l = v.list()) {
        for (const AppValue& e : *l) addChild(e);
    }
    return elements * kTextPerElement;
}

// A copy of a container is a document of its own: its containers and long
// texts share one arena, as a parsed document's do.
AppValue DeepCopyStored(const AppValue& v) {
    AppValue out;
    auto keep = [&](auto&&... arg) { out = AppValue(std::forward<decltype(arg)>(arg)...); };
    // A small copy costs less in a few heap blocks than in an arena of its own.
    constexpr size_t kArenaFrom = 4096;
    const size_t hint = v.isContainer() ? CopySizeHint(v) : 0;
    if (hint < kArenaFrom) {
        PutCopy(v, nullptr, keep);
        return out;
    }
    TreeDocument::ArenaScope arena(hint);
    PutCopy(v, arena.get(), keep);
    arena.setRoot(out);
    return out;
}

// DeepCopyStored's result, built in the given object's own storage where
// nothing else holds its containers.
void TextScalarsInPlace(AppValue& v) {
    switch (v.kind()) {
        case AppValue::Kind::Map:
            if (v.map()->useCount() != 1) {
                v = DeepCopyStored(v);
                return;
            }
            for (auto& e : *v.map()) TextScalarsInPlace(e.second);
            return;
        case AppValue::Kind::List:
            if (v.list()->useCount() != 1) {
                v = DeepCopyStored(v);
                return;
            }
            for (AppValue& e : *v.list()) TextScalarsInPlace(e);
            return;
        case AppValue::Kind::Nothing: return;
        case AppValue::Kind::Text:
            if (v.textView()->empty()) v = AppValue();
            return;
        default: v = AppValue(v.TextForm());
    }
}

bool StoredIsNull(const AppValue& v) {
    if (v.isNothing()) return true;
    if (const std::optional<std::string_view> t = v.textView()) return t->empty();
    return false;
}

}  // namespace

// ---- AppData -------------------------------------------------------------

std::shared_ptr<const void> AppData::keepAlive() const { return weak_from_this().lock(); }

bool AppData::IsNullOrEmpty(std::string_view key) const {
    if (isNull() || !ContainsKey(key)) return true;
    const AppDataPtr child = Item(key);
    if (!child) return true;
    const std::optional<std::string> s = child->String();
    return !s || s->empty();
}

bool AppData::IsInt(std::string_view key) const {
    if (IsNullOrEmpty(key)) return false;
    return ScalarText::ParseInt32(*Item(key)->String()).has_value();
}

bool AppData::IsFloat(std::string_view key) const {
    if (IsNullOrEmpty(key)) return false;
    return ScalarText::ParseFloat(*Item(key)->String()).has_value();
}

bool AppData::IsDate(std::string_view key) const {
    if (IsNullOrEmpty(key)) return false;
    return DateTime::TryParse(*Item(key)->String()).has_value();
}

namespace {

// The stored object under a key of a node that keeps its objects (every
// kind of this tree does): read in place, without the child node that Item
// makes. `viewable` tells whether the node could answer that way.
const AppValue* StoredChild(const AppData& node, std::string_view key, bool& viewable) {
    const AppValue* stored = node.storedValue();
    viewable = stored != nullptr;
    const AppMap* m = stored ? stored->map() : nullptr;
    return m ? m->find(key) : nullptr;
}

// What GetString gives for a present key, without copying a text only to
// parse it: the view of a text, or the text form of another scalar.
template <class Parse>
auto ParseStored(const AppValue& v, Parse&& parse) -> decltype(parse(std::string_view())) {
    if (const std::optional<std::string_view> t = v.textView()) {
        if (t->empty()) return std::nullopt;
        return parse(*t);
    }
    const std::optional<std::string> text = v.TextForm();
    if (!text || text->empty()) return std::nullopt;
    return parse(*text);
}

}  // namespace

std::optional<std::string> AppData::GetString(std::string_view key, std::optional<std::string> defaultValue) const {
    bool viewable;
    if (const AppValue* v = StoredChild(*this, key, viewable)) return v->TextForm();
    if (viewable) return defaultValue;
    if (!ContainsKey(key)) return defaultValue;
    const AppDataPtr child = Item(key);
    if (!child) return std::nullopt;
    return child->String();
}

int32_t AppData::GetInt(std::string_view key, int32_t defaultValue) const {
    bool viewable;
    if (const AppValue* v = StoredChild(*this, key, viewable)) return AppCell::Int(*v, defaultValue);
    if (viewable) return defaultValue;
    const std::optional<std::string> s = GetString(key);
    if (!s || s->empty()) return defaultValue;
    return ScalarText::ParseInt32(*s).value_or(defaultValue);
}

float AppData::GetFloat(std::string_view key, float defaultValue) const {
    const std::optional<std::string> s = GetString(key);
    if (!s || s->empty()) return defaultValue;
    return ScalarText::ParseFloat(*s).value_or(defaultValue);
}

DateTime AppData::GetDate(std::string_view key, DateTime defaultValue) const {
    bool viewable;
    if (const AppValue* v = StoredChild(*this, key, viewable)) return AppCell::Date(*v, defaultValue);
    if (viewable) return defaultValue;
    const std::optional<std::string> s = GetString(key);
    if (!s || s->empty()) return defaultValue;
    return DateTime::TryParse(*s).value_or(defaultValue);
}

int32_t AppCell::IntOfText(const AppValue& cell, int32_t defaultValue) {
    return ParseStored(cell, [](std::string_view t) { return ScalarText::ParseInt32(t); }).value_or(defaultValue);
}

DateTime AppCell::Date(const AppValue& cell, DateTime defaultValue) {
    return ParseStored(cell, [](std::string_view t) { return DateTime::TryParse(t); }).value_or(defaultValue);
}

std::optional<std::string> AppData::ToString(const AppDataPtr& node) { return node ? node->String() : std::nullopt; }
int32_t AppData::ToInt(const AppDataPtr& node) { return node ? node->Int() : -1; }
int64_t AppData::ToLong(const AppDataPtr& node) { return node ? node->Long() : -1; }
float AppData::ToFloat(const AppDataPtr& node) { return node ? node->Float() : -1.0f; }
double AppData::ToDouble(const AppDataPtr& node) { return node ? node->Double() : -1.0; }
bool AppData::ToBool(const AppDataPtr& node) { return node ? node->Bool() : false; }
DateTime AppData::ToDate(const AppDataPtr& node) {
    const std::optional<std::string> s = ToString(node);
    if (!s) return DateTime::MinValue;
    return DateTime::TryParse(*s).value_or(DateTime::MinValue);
}

// ---- TreeData ------------------------------------------------------------

TreeDataPtr TreeData::Map() { return std::make_shared<TreeData>(AppValue::NewMap()); }
TreeDataPtr TreeData::Array() { return std::make_shared<TreeData>(AppValue::NewList()); }
TreeDataPtr TreeData::New(AppValue value) { return std::make_shared<TreeData>(std::move(value)); }

AppValue TreeData::getValue(const AppDataPtr& node) {
    if (!node) return AppValue();
    if (const auto* tree = dynamic_cast<const TreeData*>(node.get())) return tree->mNode;
    return readAppData(*node);
}

AppValue TreeData::readAppData(const AppData& node) {
    if (const AppValue* stored = node.storedValue()) return DeepCopyStored(*stored);
    if (node.isMap()) {
        AppValue out = AppValue::NewMap();
        for (const AppDataItem& e : node) out.map()->set(e.key, e.value ? readAppData(*e.value) : AppValue());
        return out;
    }
    if (node.isArray()) {
        AppValue out = AppValue::NewList();
        for (const AppDataItem& e : node) out.list()->push_back(e.value ? readAppData(*e.value) : AppValue());
        return out;
    }
    if (node.isNull()) return AppValue();
    return AppValue(node.String());
}

AppValue TreeData::readAppData(AppValue&& value) {
    AppValue out = std::move(value);
    TextScalarsInPlace(out);
    return out;
}

TreeDataPtr TreeData::Duplicate() const { return std::make_shared<TreeData>(DeepCopyStored(mNode)); }

bool TreeData::RemoveKey(std::string_view key) {
    AppMap* m = mNode.map();
    return m && m->erase(key);
}

std::optional<int32_t> TreeData::Count() const {
    if (!mNode.isContainer()) return std::nullopt;
    return static_cast<int32_t>(StoredSize(mNode));
}

bool TreeData::isNull() const { return StoredIsNull(mNode); }

bool TreeData::ContainsKey(std::string_view key) const {
    const AppMap* m = mNode.map();
    return m && m->contains(key);
}

AppDataPtr TreeData::Item(std::string_view key) const {
    const AppMap* m = mNode.map();
    if (!m) return nullptr;
    const AppValue* v = m->find(key);
    if (!v) return nullptr;
    return std::make_shared<TreeData>(*v);
}

AppDataPtr TreeData::Item(int32_t index) const {
    const AppList* l = mNode.list();
    if (!l || index < 0 || static_cast<size_t>(index) >= l->size()) return nullptr;
    return std::make_shared<TreeData>((*l)[static_cast<size_t>(index)]);
}

void TreeData::SetItem(std::string_view key, const AppDataPtr& value) { SetItem(key, getValue(value)); }

void TreeData::SetItem(std::string_view key, AppValue value) {
    if (!mNode.isNothing() && !mNode.isMap()) {
        throw AppException(AppError::FE11111,
                           std::logic_error("invalid operation: key write on a node that is not a map"));
    }
    CheckNoCycle(mNode, value);
    if (mNode.isNothing()) mNode = AppValue::NewMap();
    mNode.map()->set(std::string(key), std::move(value));
}

void TreeData::SetItem(int32_t index, const AppDataPtr& value) { SetItem(index, getValue(value)); }

void TreeData::SetItem(int32_t index, AppValue value) {
    if (!mNode.isNothing() && !mNode.isList()) {
        throw AppException(AppError::FE11113,
                           std::logic_error("invalid operation: index write on a node that is not a list"));
    }
    const size_t count = StoredSize(mNode);
    if (index >= 0 && static_cast<size_t>(index) >= count) {
        throw AppException(AppError::FE11114, std::out_of_range("index out of range: " + std::to_string(index) +
                                                                " of " + std::to_string(count)));
    }
    CheckNoCycle(mNode, value);
    if (mNode.isNothing()) mNode = AppValue::NewList();
    AppList* l = mNode.list();
    if (index < 0) {
        l->push_back(std::move(value));
    } else {
        (*l)[static_cast<size_t>(index)] = std::move(value);
    }
}

int32_t TreeData::Int() const {
    if (mNode.isNothing()) return -1;
    if (const std::optional<std::string_view> t = mNode.textView()) {
        if (auto v = ScalarText::ParseInt32(*t)) return *v;
        ThrowParse("Int", *t);
    }
    if (const int32_t* v = mNode.int32()) return *v;
    ThrowTypeMismatch("Int", mNode);
}

int64_t TreeData::Long() const {
    if (mNode.isNothing()) return -1;
    if (const std::optional<std::string_view> t = mNode.textView()) {
        if (auto v = ScalarText::ParseInt64(*t)) return *v;
        ThrowParse("Long", *t);
    }
    if (const int64_t* v = mNode.int64()) return *v;
    ThrowTypeMismatch("Long", mNode);
}

float TreeData::Float() const {
    if (mNode.isNothing()) return -1.0f;
    if (const std::optional<std::string_view> t = mNode.textView()) {
        if (auto v = ScalarText::ParseFloat(*t)) return *v;
        ThrowParse("Float", *t);
    }
    if (const float* v = mNode.float32()) return *v;
    ThrowTypeMismatch("Float", mNode);
}

double TreeData::Double() const {
    if (mNode.isNothing()) return -1.0;
    if (const std::optional<std::string_view> t = mNode.textView()) {
        if (auto v = ScalarText::ParseDouble(*t)) return *v;
        ThrowParse("Double", *t);
    }
    if (const double* v = mNode.float64()) return *v;
    ThrowTypeMismatch("Double", mNode);
}

bool TreeData::Bool() const {
    if (mNode.isNothing()) return false;
    if (const std::optional<std::string_view> t = mNode.textView()) {
        if (auto v = ScalarText::ParseBool(*t)) return *v;
        ThrowParse("Bool", *t);
    }
    if (const bool* v = mNode.boolean()) return *v;
    ThrowTypeMismatch("Bool", mNode);
}

std::unique_ptr<CollectionBase::Iterator> TreeData::newIterator() const { return NewStoredIterator(mNode); }

AppDataItem TreeData::Current(const Iterator* it) const {
    AppDataItem item;
    AppValue child;
    if (!StoredCurrent(it, item.key, child)) return {};
    item.value = std::make_shared<TreeData>(std::move(child));
    return item;
}

bool TreeData::MoveNext(Iterator* it) const { return StoredMoveNext(it); }
void TreeData::Reset(Iterator* it) const { StoredReset(it); }

// ---- MiniJsonData --------------------------------------------------------

std::shared_ptr<MiniJsonData> MiniJsonData::Deserialize(std::optional<std::string_view> jsonstring) {
    if (!jsonstring) return std::make_shared<MiniJsonData>();
    return std::make_shared<MiniJsonData>(AppJson::Parse(*jsonstring));
}

std::shared_ptr<MiniJsonData> MiniJsonData::Deserialize(const std::string& jsonstring) {
    return std::make_shared<MiniJsonData>(AppJson::Parse(jsonstring));
}

std::shared_ptr<MiniJsonData> MiniJsonData::Deserialize(const char* jsonstring) {
    return Deserialize(std::optional<std::string_view>(jsonstring));
}

double MiniJsonData::CastDouble(const AppValue& value) {
    if (value.isNothing()) return -1.0;
    const std::optional<std::string> text = value.TextForm();
    return ScalarText::ParseDouble(text ? *text : std::string()).value_or(0.0);
}

AppDataPtr MiniJsonData::makeChild(AppValue v) const { return std::make_shared<MiniJsonData>(std::move(v)); }

std::optional<int32_t> MiniJsonData::Count() const {
    if (!pair_dict.isContainer()) return std::nullopt;
    return static_cast<int32_t>(StoredSize(pair_dict));
}

bool MiniJsonData::isNull() const { return StoredIsNull(pair_dict); }

bool MiniJsonData::ContainsKey(std::string_view key) const {
    const AppMap* m = pair_dict.map();
    return m && m->contains(key);
}

AppDataPtr MiniJsonData::Item(std::string_view key) const {
    const AppMap* m = pair_dict.map();
    if (!m) {
        throw AppException(AppError::FE11120,
                           std::bad_cast());  // invalid cast: the node is not a map
    }
    const AppValue* v = m->find(key);
    if (!v) throw AppDataKeyNotFound("value tree: key not found: " + std::string(key));
    return makeChild(*v);
}

AppDataPtr MiniJsonData::Item(int32_t index) const {
    const AppList* l = pair_dict.list();
    if (!l) throw AppException(AppError::FE11121, std::bad_cast());  // invalid cast: the node is not a list
    if (index < 0 || static_cast<size_t>(index) >= l->size()) return nullptr;
    return makeChild((*l)[static_cast<size_t>(index)]);
}

int32_t MiniJsonData::Int() const {
    if (pair_dict.isNothing()) return -1;
    if (const std::optional<std::string_view> t = pair_dict.textView()) {
        if (auto v = ScalarText::ParseInt32(*t)) return *v;
        ThrowParse("Int", *t);
    }
    // The low 32 bits, as a narrowing cast of the 64-bit value.
    if (const int64_t* v = pair_dict.int64()) return static_cast<int32_t>(static_cast<uint32_t>(*v));
    ThrowTypeMismatch("Int", pair_dict);
}

int64_t MiniJsonData::Long() const {
    if (pair_dict.isNothing()) return -1;
    if (const std::optional<std::string_view> t = pair_dict.textView()) {
        if (auto v = ScalarText::ParseInt64(*t)) return *v;
        ThrowParse("Long", *t);
    }
    if (const int64_t* v = pair_dict.int64()) return *v;
    ThrowTypeMismatch("Long", pair_dict);
}

float MiniJsonData::Float() const { return static_cast<float>(CastDouble(pair_dict)); }
double MiniJsonData::Double() const { return CastDouble(pair_dict); }

bool MiniJsonData::Bool() const {
    if (pair_dict.isNothing()) return false;
    if (const std::optional<std::string_view> t = pair_dict.textView()) return *t == "true";
    if (const bool* v = pair_dict.boolean()) return *v;
    ThrowTypeMismatch("Bool", pair_dict);
}

std::unique_ptr<CollectionBase::Iterator> MiniJsonData::newIterator() const { return NewStoredIterator(pair_dict); }

AppDataItem MiniJsonData::Current(const Iterator* it) const {
    AppDataItem item;
    AppValue child;
    if (!StoredCurrent(it, item.key, child)) return {};
    item.value = makeChild(std::move(child));
    return item;
}

bool MiniJsonData::MoveNext(Iterator* it) const { return StoredMoveNext(it); }
void MiniJsonData::Reset(Iterator* it) const { StoredReset(it); }

// ---- MiniMsgPackData -----------------------------------------------------

std::shared_ptr<MiniJsonData> MiniMsgPackData::Deserialize(std::string_view bytes) {
    return std::make_shared<MiniJsonData>(AppJson::ParseMsgPack(bytes));
}

AppDataPtr MiniMsgPackData::makeChild(AppValue v) const { return std::make_shared<MiniMsgPackData>(std::move(v)); }
