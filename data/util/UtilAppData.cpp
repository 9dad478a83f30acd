#include "data/util/UtilAppData.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "base/AppDebug.h"
#include "data/csv/TextSpace.h"
#include "data/tree/AppJson.h"
#include "data/tree/ScalarText.h"

namespace {

// The whole file, or nothing when it does not exist; a read failure throws.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open \"" + path + "\"");
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read \"" + path + "\"");
    return data;
}

// Code points of a separator text.
std::vector<uint32_t> CodePoints(std::string_view s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        size_t len;
        out.push_back(TextSpace::Decode(s, i, len));
        i += len;
    }
    return out;
}

// Splits at every code point of `separators`, keeping empty parts.
std::vector<std::string_view> SplitAny(std::string_view s, const std::vector<uint32_t>& separators) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i < s.size();) {
        size_t len;
        const uint32_t cp = TextSpace::Decode(s, i, len);
        bool isSeparator = false;
        for (uint32_t sep : separators) isSeparator = isSeparator || sep == cp;
        if (isSeparator) {
            parts.push_back(s.substr(start, i - start));
            start = i + len;
        }
        i += len;
    }
    parts.push_back(s.substr(start));
    return parts;
}

void LogTableError(const char* message) { AppDebug::Console(AppDebug::LogLevel::Error, message); }

}  // namespace

// ---- AppDataDump ---------------------------------------------------------

AppValue AppDataDump::GetObject(const AppDataPtr& node) {
    if (!node) return AppValue();
    return TreeData::readAppData(*node);
}

void AppDataDump::DumpData(const AppDataPtr&, std::string_view, std::string_view) {}

std::string AppDataDump::Dump(const AppDataPtr& node) {
    std::string out;
    SetDump(out, node, 0);
    return out;
}

bool AppDataDump::IsString(const AppDataPtr& node) { return !node || (!node->isMap() && !node->isArray()); }

std::string AppDataDump::GetIndent(int depth) { return std::string(static_cast<size_t>(depth > 0 ? depth : 0), '\t'); }

void AppDataDump::SetIndent(std::string& out, int depth) { out += GetIndent(depth); }

void AppDataDump::SetDump(std::string& out, const AppDataPtr& node, int depth) {
    if (IsString(node)) {
        out += '"';
        if (node && !node->isNull()) out += node->String().value_or("");
        out += '"';
        return;
    }
    const bool isMap = node->isMap();
    out += isMap ? "{\n" : "[\n";
    const int32_t count = node->Count().value_or(0);
    int32_t index = 0;
    for (const AppDataItem& e : *node) {
        SetIndent(out, depth + 1);
        if (isMap) {
            out += '"';
            out += e.key;
            out += "\":";
        }
        SetDump(out, e.value, depth + 1);
        if (++index < count) out += ',';
        out += '\n';
    }
    SetIndent(out, depth);
    out += isMap ? "}" : "]";
}

// ---- UtilAppData ---------------------------------------------------------

AppDataPtr UtilAppData::LoadJsonData(const std::string& filePath) {
    const std::optional<std::string> text = ReadWholeFile(filePath);
    if (!text) return nullptr;
    try {
        return MiniJsonData::Deserialize(std::string_view(*text));
    } catch (const JsonParseError& e) {
        AppDebug::LogError(filePath + ": " + e.what(), AppDebug::LogType::AppData);
        return nullptr;
    }
}

AppDataPtr UtilAppData::LoadMiniMsgPackData(const std::string& filePath) {
    const std::optional<std::string> bytes = ReadWholeFile(filePath);
    if (!bytes) return nullptr;
    try {
        return MiniMsgPackData::Deserialize(*bytes);
    } catch (const JsonParseError& e) {
        AppDebug::LogError(filePath + ": " + e.what(), AppDebug::LogType::AppData);
        return nullptr;
    }
}

std::optional<std::vector<std::string>> UtilAppData::ConvertArray(const AppDataPtr& node) {
    if (!node || !node->isArray()) return std::nullopt;
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(node->Count().value_or(0)));
    for (const AppDataItem& e : *node) out.push_back(AppData::ToString(e.value).value_or(""));
    return out;
}

TreeDataPtr UtilAppData::GetAppData(const AppValue& object) {
    if (const AppList* list = object.list()) {
        AppValue out = AppValue::NewList();
        out.list()->reserve(list->size());
        for (const AppValue& element : *list) out.list()->push_back(GetAppData(element)->mNode);
        return TreeData::New(std::move(out));
    }
    return TreeData::New(object);
}

TreeDataPtr UtilAppData::GetAppData(const std::vector<std::string>& texts) {
    AppValue out = AppValue::NewList();
    out.list()->reserve(texts.size());
    for (const std::string& t : texts) out.list()->push_back(AppValue(t));
    return TreeData::New(std::move(out));
}

AppValue UtilAppData::ReadAppData(const AppDataPtr& node) { return AppDataDump::GetObject(node); }

TreeDataPtr UtilAppData::GetAppDataParameter(std::optional<std::string_view> param, std::string_view splitType,
                                             std::string_view arraySplitType) {
    TreeDataPtr result = TreeData::New();
    if (!param || param->empty()) return result;
    const std::vector<uint32_t> separators = CodePoints(splitType);
    const std::vector<uint32_t> arraySeparators = CodePoints(arraySplitType);
    for (std::string_view part : SplitAny(*param, separators)) {
        part = TextSpace::Trim(part);
        if (part.empty()) continue;
        const size_t eq = part.find('=');
        const std::string_view key = part.substr(0, eq);
        const std::string_view value = eq == std::string_view::npos ? std::string_view() : part.substr(eq + 1);
        if (!arraySplitType.empty() && value.find(arraySplitType) != std::string_view::npos) {
            AppValue list = AppValue::NewList();
            for (std::string_view element : SplitAny(value, arraySeparators)) list.list()->push_back(AppValue(element));
            AppDebug::Log(std::string(value) + " count=" + std::to_string(list.list()->size()),
                          AppDebug::LogType::Develop);
            result->SetItem(key, std::move(list));
        } else {
            result->SetItem(key, AppValue(value));
        }
    }
    return result;
}

std::string UtilAppData::GetStringParameter(const AppDataPtr& node) {
    if (!node || !node->isMap()) return std::string();
    std::string out;
    bool first = true;
    for (const AppDataItem& e : *node) {
        if (!first) out += '&';
        first = false;
        out += e.key;
        out += '=';
        out += AppData::ToString(e.value).value_or("");
    }
    return out;
}

bool UtilAppData::ContentsKeys(const AppDataPtr& node, const std::vector<PathKey>& keys) {
    AppDataPtr current = node;
    if (!current) return false;
    for (const PathKey& key : keys) {
        if (std::holds_alternative<std::monostate>(key)) return false;
        if (const std::string* text = std::get_if<std::string>(&key)) {
            if (!current->isMap() || !current->ContainsKey(*text)) return false;
            current = current->Item(*text);
        } else {
            const int32_t index = std::get<int32_t>(key);
            if (!current->isArray() || index < 0 || index >= current->Count().value_or(0)) return false;
            current = current->Item(index);
        }
        if (!current) return false;
    }
    return true;
}

// ---- UtilAppData::Simple -------------------------------------------------

int32_t ParseKeyInt32(const std::string& text) {
    if (auto v = ScalarText::ParseInt32(text)) return *v;
    throw AppDataParseError("table reshape: key \"" + text + "\" is not a 32-bit integer");
}

int64_t ParseKeyInt64(const std::string& text) {
    if (auto v = ScalarText::ParseInt64(text)) return *v;
    throw AppDataParseError("table reshape: key \"" + text + "\" is not a 64-bit integer");
}

AppDataPtr UtilAppData::Simple::GetRows(const AppDataPtr& document) {
    return document ? document->Item("rows") : nullptr;
}

UtilAppData::Simple::Names UtilAppData::Simple::GetColumn(const AppDataPtr& document) {
    return document ? ConvertArray(document->Item("cols")) : std::nullopt;
}

UtilAppData::Simple::Names UtilAppData::Simple::GetPKNames(const AppDataPtr& document) {
    if (!document || !document->ContainsKey("pks")) return std::vector<std::string>();
    return ConvertArray(document->Item("pks"));
}

AppDataPtr UtilAppData::Simple::ReShape(const AppDataPtr& document) {
    return ReShape(GetRows(document), GetColumn(document), GetPKNames(document));
}

TreeDataPtr UtilAppData::Simple::ReShape(const AppDataPtr& rows, const Names& columns, const RowAction& rowAction) {
    if (!rows || !rows->isArray()) {
        LogTableError("valRow isn't type of array");
        return nullptr;
    }
    static const std::vector<std::string> kNoColumns;
    const std::vector<std::string>& names = columns ? *columns : kNoColumns;
    TreeDataPtr result = TreeData::Array();
    for (const AppDataItem& e : *rows) {
        const AppDataPtr& row = e.value;
        if (!row || !row->isArray()) {
            LogTableError("valRow isn't type of array");
            continue;
        }
        const std::optional<int32_t> count = row->Count();
        if (!count || static_cast<size_t>(*count) != names.size()) {
            LogTableError("Mismatch columnNames.Length and row.length");
            continue;
        }
        TreeDataPtr map = TreeData::Map();
        int32_t index = 0;
        for (const AppDataItem& cell : *row) map->SetItem(names[static_cast<size_t>(index++)], cell.value);
        result->SetItem(-1, map);
        if (rowAction) rowAction(map);
    }
    return result;
}

AppDataPtr UtilAppData::Simple::ReShape(const AppDataPtr& rows, const Names& columns, const Names& keyNames) {
    if (!keyNames || keyNames->empty()) return ReShape(rows, columns, RowAction());
    for (const std::string& key : *keyNames) {
        bool found = false;
        if (columns)
            for (const std::string& c : *columns) found = found || c == key;
        if (!found) {
            LogTableError("ColumnNames don't have pkName");
            return nullptr;
        }
    }
    TreeDataPtr result = TreeData::Map();
    ReShape(rows, columns, [&](const TreeDataPtr& row) {
        // A row whose key column holds nothing has no place in the tree.
        std::vector<std::string> path;
        for (const std::string& key : *keyNames) {
            std::optional<std::string> text = AppData::ToString(row->Item(key));
            if (!text) {
                LogTableError("key column holds nothing; the row is skipped");
                return;
            }
            path.push_back(std::move(*text));
        }
        AppDataPtr level = result;
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            if (!level->ContainsKey(path[i])) level->SetItem(path[i], TreeData::Map());
            level = level->Item(path[i]);
        }
        level->SetItem(path.back(), AppDataPtr(row));
    });
    return result;
}

std::string UtilAppData::Simple::KeyText(const TreeDataPtr& row, const Names& keyNames, size_t level) {
    if (!keyNames || level >= keyNames->size()) {
        throw AppDataKeyNotFound("table reshape: no key name for key level " + std::to_string(level));
    }
    const std::string& column = (*keyNames)[level];
    const AppDataPtr cell = row->Item(column);
    if (!cell) throw AppDataKeyNotFound("table reshape: no column \"" + column + "\"");
    std::optional<std::string> text = cell->String();
    if (!text) throw std::invalid_argument("table reshape: key column \"" + column + "\" holds nothing");
    return std::move(*text);
}
