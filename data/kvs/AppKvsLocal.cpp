/*
 * Gives two singleton stores typed access to settings that need more than one plain scalar. The
 * local store keeps MD5 values, table versions and read ids as texts within its document and
 * parses each into a cached member on first use. Changes to MD5 values and versions stay in that
 * cache, marked by a flag, until their save method runs, while a newly read id is written at once.
 * The user store's card settings have no such cache: each call builds its key from a place name
 * and goes through the base class.
 */
#include "data/kvs/AppKvsLocal.h"

#include "base/util/UtilSystem.h"
#include "data/sqlite/MyAppSqlite.h"
#include "data/tree/AppJson.h"
#include "data/tree/ScalarText.h"

namespace {

// The dictionary form of a stored map: {"keys":[...],"values":[...]}, where
// position i of both arrays is one entry. Surplus elements of the longer
// array are ignored; a repeated key makes the whole text unreadable.
template <class V, class Convert>
std::optional<std::map<std::string, V>> ReadDictionary(const std::optional<std::string>& text, Convert convert) {
    if (!text || text->empty()) return std::nullopt;
    try {
        AppValue doc = AppJson::Parse(*text);
        const AppMap* m = doc.map();
        if (!m) return std::nullopt;
        const AppValue* keys = m->find("keys");
        const AppValue* values = m->find("values");
        if (!keys || !values || !keys->list() || !values->list()) return std::nullopt;
        std::map<std::string, V> out;
        // With keys ["a","b"] and values [1], n is 1 and the result is {a: 1}.
        size_t n = std::min(keys->list()->size(), values->list()->size());
        for (size_t i = 0; i < n; ++i) {
            const std::string* k = (*keys->list())[i].text();
            std::optional<V> v = convert((*values->list())[i]);
            // One bad entry rejects the whole dictionary instead of giving a partial one, and the
            // callers then start from an empty map.
            if (!k || !v || out.count(*k)) return std::nullopt;
            out.emplace(*k, *v);
        }
        return out;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

template <class V>
std::string WriteDictionary(const std::map<std::string, V>& map) {
    AppValue doc = AppValue::NewMap();
    AppValue keys = AppValue::NewList(), values = AppValue::NewList();
    // A std::map iterates in key order, so equal maps give equal texts: {b: 2, a: 1} becomes keys
    // ["a","b"] and values [1,2].
    for (const auto& [k, v] : map) {
        keys.list()->emplace_back(k);
        values.list()->emplace_back(v);
    }
    doc.map()->set("keys", keys);
    doc.map()->set("values", values);
    return AppJson::Serialize(doc);
}

// The text of a node that holds a text; none for anything else.
std::optional<std::string> TextOf(const TreeDataPtr& node) {
    if (!node) return std::nullopt;
    // The two id settings default to real lists, not texts, so an untouched one gives none here
    // and ParseIds answers with no ids.
    const std::string* t = node->holdingObject().text();
    return t ? std::optional<std::string>(*t) : std::nullopt;
}

template <class T>
std::vector<T> ParseIds(const std::optional<std::string>& text) {
    std::vector<T> ids;
    if (!text || text->empty()) return ids;
    size_t start = 0;
    // The bound includes the end of the text, so a trailing comma is followed by one last, empty
    // piece. A piece that does not parse is skipped: "1,x,3" gives 1 and 3.
    while (start <= text->size()) {
        size_t comma = text->find(',', start);
        std::string_view piece(text->data() + start, (comma == std::string::npos ? text->size() : comma) - start);
        // T must be a 32-bit or 64-bit integer, since its size picks the parser at compile time.
        if constexpr (sizeof(T) == 4) {
            if (auto v = ScalarText::ParseInt32(piece)) ids.push_back(*v);
        } else {
            if (auto v = ScalarText::ParseInt64(piece)) ids.push_back(*v);
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ids;
}

template <class T>
std::string JoinIds(const std::vector<T>& ids) {
    std::string out;
    // The comma goes before each id but the first, so {3, 5} gives "3,5" and an empty vector gives
    // the empty text.
    for (size_t i = 0; i < ids.size(); ++i) out += (i ? "," : "") + std::to_string(ids[i]);
    return out;
}

// A save place by its enumeration name; a value without one by its number.
std::string PlaceName(DEFINE_APP::SORT_FILTER_SAVE_PLACE place) {
    // The name becomes part of a stored key, so renaming an enumerator would leave the settings
    // already saved for that place unread.
    std::string_view name = EnumName(place);
    return name.empty() ? std::to_string(static_cast<int32_t>(place)) : std::string(name);
}

// Replaces the first "{0}" and then the first "{1}", so "x{0}y{1}" with A and B gives "xAyB". A
// mark the pattern lacks is passed over.
std::string Fill(std::string pattern, std::string_view a, std::string_view b = {}) {
    auto replace = [&](const std::string& mark, std::string_view with) {
        size_t at = pattern.find(mark);
        if (at != std::string::npos) pattern.replace(at, mark.size(), with);
    };
    replace("{0}", a);
    replace("{1}", b);
    return pattern;
}

}  // namespace

// ---------------------------------------------------------------- local store

std::unique_ptr<AppKvsLocal>& AppKvsLocal::_instance() {
    static std::unique_ptr<AppKvsLocal> p;
    return p;
}

AppKvsLocal& AppKvsLocal::instance() {
    auto& p = _instance();
    if (!p) p = std::make_unique<AppKvsLocal>();
    return *p;
}

bool AppKvsLocal::hasInstance() { return _instance() != nullptr; }

void AppKvsLocal::ResetInstance() {
    auto& p = _instance();
    if (!p) return;
    LocalSqlite::instance().ResetDB();
    p.reset();
}

AppKvsLocal::AppKvsLocal() : AppKvsBase(LocalSqlite::instance(), "local", "", DeferLoad{}) { Init(); }

TreeDataPtr AppKvsLocal::GetDefaultData() {
    TreeDataPtr d = TreeData::Map();
    d->SetItem(KEY::SIGNUPED, AppValue(int32_t(0)));
    // The text "{}" parses but has no "keys", so the dictionary reader gives none and the cache
    // starts as an empty map.
    d->SetItem(KEY::MD5_VALUE, AppValue("{}"));
    d->SetItem(KEY::TABLE_VERSION, AppValue("{}"));
    d->SetItem(KEY::RADIO_CHARA_ID, AppValue(int32_t(-1)));
    d->SetItem(KEY::FIRST_PROTCOL, AppValue(int32_t(0)));
    d->SetItem(KEY::DL_CHECK, AppValue(int32_t(0)));
    d->SetItem(KEY::INFO, AppValue(int32_t(-1)));
    d->SetItem(KEY::EXCHANGE_SHOP, AppValue::NewList());
    d->SetItem(KEY::EXPLAIN_PANEL, AppValue::NewList());
    d->SetItem(KEY::ROOM_RECENT_ORDER, AppValue(int64_t(-1)));
    return d;
}

const std::map<std::string, std::string>& AppKvsLocal::md5Value() {
    // The cache is filled once; a later change of the document's text by another path does not
    // reach it.
    if (!_md5Value) {
        _md5Value = ReadDictionary<std::string>(TextOf(GetAppData(KEY::MD5_VALUE)), [](const AppValue& v) {
                        return v.text() ? std::optional<std::string>(*v.text()) : std::nullopt;
                    }).value_or(std::map<std::string, std::string>{});
    }
    return *_md5Value;
}

void AppKvsLocal::SetMd5(const std::string& fileName, const std::string& value) {
    if (value.empty()) return;
    // Called to fill the cache, which the next lines dereference without a check.
    md5Value();
    auto it = _md5Value->find(fileName);
    // An unchanged value must not raise the flag, or SaveMd5Value would write the row for nothing.
    if (it != _md5Value->end() && it->second == value) return;
    (*_md5Value)[fileName] = value;
    isChangeMd5Value = true;
}

std::optional<std::string> AppKvsLocal::GetMd5Value(const std::string& fileName) {
    const auto& m = md5Value();
    auto it = m.find(fileName);
    return it == m.end() ? std::nullopt : std::optional<std::string>(it->second);
}

void AppKvsLocal::RemoveMd5(const std::string& fileName) {
    md5Value();
    if (_md5Value->erase(fileName)) isChangeMd5Value = true;
}

bool AppKvsLocal::SaveMd5Value() {
    if (!isChangeMd5Value) return true;
    // SetValue does not compare with the stored text, so the flag alone spares a needless write.
    bool ok = SetValue(KEY::MD5_VALUE, AppValue(WriteDictionary(md5Value())), true);
    isChangeMd5Value = false;
    return ok;
}

const std::map<std::string, int32_t>& AppKvsLocal::tableVersion() {
    if (!_tableVersion) {
        _tableVersion =
            ReadDictionary<int32_t>(TextOf(GetAppData(KEY::TABLE_VERSION)), [](const AppValue& v) {
                // The range is checked before the cast, so a 64-bit 3000000000 is refused, and the
                // whole dictionary with it, instead of turning into a different version.
                if (const int64_t* i = v.int64())
                    return *i >= INT32_MIN && *i <= INT32_MAX ? std::optional<int32_t>(int32_t(*i)) : std::nullopt;
                if (const int32_t* i = v.int32()) return std::optional<int32_t>(*i);
                if (const std::string* t = v.text()) return ScalarText::ParseInt32(*t);
                return std::optional<int32_t>();
            }).value_or(std::map<std::string, int32_t>{});
    }
    return *_tableVersion;
}

void AppKvsLocal::SetTableVersion(const std::string& tableName, int32_t version) {
    tableVersion();
    auto it = _tableVersion->find(tableName);
    // As with the MD5 values, only a real change raises the flag; the row waits for
    // SaveTableVersion.
    if (it != _tableVersion->end() && it->second == version) return;
    (*_tableVersion)[tableName] = version;
    isChangeTableVersion = true;
}

int32_t AppKvsLocal::GetTableVersion(const std::string& tableName) {
    const auto& m = tableVersion();
    auto it = m.find(tableName);
    return it == m.end() ? -1 : it->second;
}

bool AppKvsLocal::SaveTableVersion() {
    if (!isChangeTableVersion) return true;
    bool ok = SetValue(KEY::TABLE_VERSION, AppValue(WriteDictionary(tableVersion())), true);
    isChangeTableVersion = false;
    return ok;
}

const std::vector<int32_t>& AppKvsLocal::readExchangeShopIds() {
    if (!_readExchangeShopIds) _readExchangeShopIds = ParseIds<int32_t>(TextOf(GetAppData(KEY::EXCHANGE_SHOP)));
    return *_readExchangeShopIds;
}

// Adds the id to those already read and saves at once; an id that is already there returns true
// without a write. With "3,5" stored, 7 gives "3,5,7".
bool AppKvsLocal::ReadExchangeShop(int32_t shopId) {
    readExchangeShopIds();
    if (std::find(_readExchangeShopIds->begin(), _readExchangeShopIds->end(), shopId) != _readExchangeShopIds->end())
        return true;
    _readExchangeShopIds->push_back(shopId);
    return SetString(KEY::EXCHANGE_SHOP, JoinIds(*_readExchangeShopIds), true);
}

const std::vector<int64_t>& AppKvsLocal::readExplainPanelIds() {
    if (!_readExplainPanelIds) _readExplainPanelIds = ParseIds<int64_t>(TextOf(GetAppData(KEY::EXPLAIN_PANEL)));
    return *_readExplainPanelIds;
}

// Works like ReadExchangeShop, but with 64-bit ids under its own key.
bool AppKvsLocal::ReadExplainPanel(int64_t infoId) {
    readExplainPanelIds();
    if (std::find(_readExplainPanelIds->begin(), _readExplainPanelIds->end(), infoId) != _readExplainPanelIds->end())
        return true;
    _readExplainPanelIds->push_back(infoId);
    return SetString(KEY::EXPLAIN_PANEL, JoinIds(*_readExplainPanelIds), true);
}

// ---------------------------------------------------------------- user store

std::unique_ptr<AppKvsUser>& AppKvsUser::_instance() {
    static std::unique_ptr<AppKvsUser> p;
    return p;
}

AppKvsUser& AppKvsUser::instance() {
    auto& p = _instance();
    if (!p) p = std::make_unique<AppKvsUser>();
    return *p;
}

void AppKvsUser::ResetInstance() {
    auto& p = _instance();
    if (!p) return;
    UserSqlite::instance().ResetDB();
    p.reset();
}

AppKvsUser::AppKvsUser() : AppKvsBase(UserSqlite::instance(), "user", "", DeferLoad{}) { Init(); }

int32_t AppKvsUser::GetCardSortType(SAVE_PLACE panelId) {
    // ABSENT_INT tells the caller that this place has neither a saved nor a default sort type.
    return GetInt(Fill(KEY::CARD_SORT, PlaceName(panelId)), ABSENT_INT);
}

void AppKvsUser::SaveCardSortType(SAVE_PLACE panelId, int32_t id) {
    SetInt(Fill(KEY::CARD_SORT, PlaceName(panelId)), id);
}

int32_t AppKvsUser::GetCardSortOrder(SAVE_PLACE panelId) {
    return GetInt(Fill(KEY::CARD_ORDER, PlaceName(panelId)), ABSENT_INT);
}

void AppKvsUser::SaveCardSortOrder(SAVE_PLACE panelId, int32_t id) {
    SetInt(Fill(KEY::CARD_ORDER, PlaceName(panelId)), id);
}

std::vector<int32_t> AppKvsUser::GetCardFilter(SAVE_PLACE panelId, std::string_view filterTypeName) {
    std::optional<std::string> text =
        GetString(Fill(KEY::CARD_FILTER, PlaceName(panelId), filterTypeName), std::nullopt);
    // Never saved and saved as empty look the same here: the empty text from SaveCardFilter reads
    // back as none, and both give an empty list.
    if (!text || text->empty()) return {};
    return UtilSystem::ToIntList(*text, ',');
}

void AppKvsUser::SaveCardFilter(SAVE_PLACE panelId, std::string_view filterTypeName, const std::vector<int32_t>& ids) {
    // The comma that JoinIds writes must stay the separator that GetCardFilter passes to
    // ToIntList.
    SetString(Fill(KEY::CARD_FILTER, PlaceName(panelId), filterTypeName), JoinIds(ids));
}
