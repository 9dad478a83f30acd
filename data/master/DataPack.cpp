/*
 * Loads master tables from the file store and turns them into value trees, passing from path to
 * text, through decryption where the setting asks for it, and then to the parser. A file that
 * fails on the way is deleted, its MD5 entry removed and its revision set to -1, so that the next
 * table update fetches it again. A separate path converts developer CSV files into the JSON forms
 * that packs use.
 */
#include "data/master/DataPack.h"

#include "data/csv/CSVReader.h"
#include "data/define/DefineAppFile.h"
#include "data/kvs/AppKvsLocal.h"
#include "data/security/AppFileCipher.h"
#include "base/AppDebug.h"
#include "data/security/UtilSecurity.h"
#include "data/tree/AppJson.h"
#include "engine/platform/AppFile.h"

DataPack::DataPack() : dummyDataPathFormat(DEFINE_APP::FILE::TEMP_PATH() + "csv/{0}.csv") {}

std::string DataPack::TablePath(const std::string& tableName) { return DEFINE_APP::FILE::GetMasterRootPath(tableName); }

bool DataPack::Exists(const std::string& tableName) const { return AppFile::FileExists(TablePath(tableName)); }

std::optional<std::string> DataPack::GetJsonText(const std::string& tableName) const {
    const std::string path = TablePath(tableName);
    std::optional<std::string> text = LoadJsonText(path);
    // LoadJsonText answers none both for a missing file and for a failed read. Checking the file
    // again separates them: a table that was never there must not be logged or reset as damaged.
    if (!text && AppFile::FileExists(path)) ForgetDamagedTable(tableName, "it cannot be read or decrypted");
    // The server never sends an empty table (the download check refuses
    // one): an empty stored file is damage, not a table without rows.
    if (text && text->find_first_not_of(" \t\r\n") == std::string::npos) {
        ForgetDamagedTable(tableName, "it is empty");
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> DataPack::LoadJsonText(const std::string& filePath) {
    if (!AppFile::FileExists(filePath)) return std::nullopt;
    try {
        // The text gets the room the JSON reader needs to read it where it
        // lies.
        if (DEFINE_APP::FILE::GetResourceCodeType(DEFINE_APP::FILE::RESOURCE_TYPE::MASTER) ==
            DEFINE_APP::FILE::CODE_TYPE::AES) {
            Bytes plain =
                UtilSecurity::DecryptionBytes(AppFile::ReadAllBytes(filePath), AppFileCipher::RIJINDAEL_MANAGED());
            // The decrypted bytes still carry the filler up to the 16-byte block boundary: a
            // 20-byte text is stored as 32 bytes. It has to go before the text reaches the parser.
            return UtilSecurity::StringShaping(AppJson::TextForReading(plain));
        }
        return AppFile::ReadAllText(filePath, AppJson::kReadingRoom);
    } catch (const std::exception& e) {
        // This function knows only a path, not a table name, so it logs and leaves the clean-up to
        // GetJsonText.
        AppDebug::LogError("master table file could not be read: " + filePath + ": " + e.what(), "File");
        return std::nullopt;
    }
}

AppDataPtr DataPack::GetJson(const std::string& tableName) const {
    std::optional<std::string> text = GetJsonText(tableName);
    if (!text || text->empty()) return nullptr;
    return ParseTable(tableName, *text);
}

AppDataPtr DataPack::ParseTable(const std::string& tableName, const std::string& text) {
    try {
        AppDataPtr doc = MiniJsonData::Deserialize(text);
        // Valid JSON can still be no table: a bare 42 parses, but is neither map nor array.
        if (!doc || (!doc->isMap() && !doc->isArray())) {
            ForgetDamagedTable(tableName, "it holds no table document");
            return nullptr;
        }
        return doc;
    } catch (const JsonParseError& e) {
        // Only parse errors count as damage here; another exception leaves the file in place and
        // reaches the caller.
        ForgetDamagedTable(tableName, e.what());
        return nullptr;
    }
}

// Each step has its own try block, so a failure in one does not stop the next. Even when the file
// cannot be deleted, the revision is still dropped and the table is due for a new fetch.
void DataPack::ForgetDamagedTable(const std::string& tableName, const std::string& reason) {
    const std::string path = TablePath(tableName);
    try {
        AppFile::DeleteFile(path);
    } catch (const std::exception& del) {
        AppDebug::LogError("damaged master table " + path + " could not be removed: " + del.what(), "File");
    }
    try {
        // The MD5 entry named the damaged bytes; the next copy gets its own.
        AppKvsLocal::instance().RemoveMd5(DEFINE_APP::FILE::GetFilePath(
            DEFINE_APP::FILE::RESOURCE_TYPE::MASTER, DEFINE_APP::FILE::GetMasterPath(tableName), false));
    } catch (const std::exception& kvs) {
        AppDebug::LogError("MD5 entry of master table " + tableName + " not dropped: " + kvs.what(), "File");
    }
    DropStoredRevision(tableName, "damaged, removed: " + reason);
}

void DataPack::DropStoredRevision(const std::string& tableName, const std::string& reason) {
    // Logged before the store is touched, so the reason is on record even if the update below
    // fails.
    AppDebug::LogError("master table " + tableName + " " + reason + "; fetched again with the next table update",
                       "File");
    try {
        // -1 is the revision of a table never fetched: it differs from any
        // the server names.
        AppKvsLocal& local = AppKvsLocal::instance();
        local.SetTableVersion(tableName, -1);
        // Saved at once: the line above changes only memory, and a restart would otherwise bring
        // back the old revision.
        local.SaveTableVersion();
    } catch (const std::exception& kvs) {
        AppDebug::LogError("revision of master table " + tableName + " not dropped: " + kvs.what(), "File");
    }
}

std::string DataPack::GetDummyDataPath(const std::string& tableName) const {
    std::string path = dummyDataPathFormat;
    size_t at = path.find("{0}");
    // Replaces the three characters of the first "{0}". A format without it is returned unchanged,
    // which would give every table the same path.
    if (at != std::string::npos) path.replace(at, 3, tableName);
    return path;
}

std::optional<std::string> DataPack::JsonTextFromCsv(const std::string& tableName) const {
    std::string path = GetDummyDataPath(tableName);
    if (!AppFile::FileExists(path)) return std::nullopt;
    std::string text = AppFile::ReadAllText(path);
    if (text.empty()) return std::nullopt;
    std::vector<CSVReader::Record> rows = CSVReader().ParseCSV(text);
    if (rows.empty()) return std::nullopt;
    // Row 0 names the columns and row 1 is skipped, which is why the loops below start at 2: a
    // file of five rows gives three records. A file with only a header gives a document with no
    // records, not a missing one.
    const CSVReader::Record& header = rows[0];
    auto rowObject = [&](const CSVReader::Record& r) {
        AppValue obj = AppValue::NewMap();
        // The header sets the width. With the header id,name a row holding just 7 becomes id "7"
        // and name "", and cells beyond the header are ignored.
        for (size_t c = 0; c < header.size(); ++c)
            obj.map()->set(header[c], AppValue(c < r.size() ? r[c] : std::string()));
        return obj;
    };
    AppValue doc = AppValue::NewMap();
    AppValue list = AppValue::NewList();
    switch (jsonParseType()) {
        case JsonParseType::TABLE_KEYED:
        case JsonParseType::ROW_LIST:
            for (size_t i = 2; i < rows.size(); ++i) list.list()->push_back(rowObject(rows[i]));
            doc.map()->set(jsonParseType() == JsonParseType::ROW_LIST ? std::string("list") : tableName, list);
            break;
        case JsonParseType::COLUMNS_ROWS: {
            AppValue cols = AppValue::NewList();
            for (const std::string& h : header) cols.list()->push_back(AppValue(h));
            for (size_t i = 2; i < rows.size(); ++i) {
                AppValue cells = AppValue::NewList();
                // Cells are copied as they stand, so unlike rowObject a short row stays short
                // here.
                for (const std::string& cell : rows[i]) cells.list()->push_back(AppValue(cell));
                list.list()->push_back(cells);
            }
            doc.map()->set("cols", cols);
            doc.map()->set("rows", list);
            break;
        }
        // An unknown form gives an empty text, not an empty optional, so a caller has to check for
        // both.
        default: return std::string();
    }
    // The writer escapes quotes, backslashes and line breaks, so the text is
    // valid JSON and every value stays on one line.
    return AppJson::Serialize(doc);
}

void DataPack::ForEachRow(const AppDataPtr& doc, const UtilAppData::Simple::RowAction& action) {
    // LoadData and the keyed LoadDataList get their rows here, already as maps, so they can look
    // up key columns by name.
    UtilAppData::Simple::ReShape(UtilAppData::Simple::GetRows(doc), UtilAppData::Simple::GetColumn(doc), action);
}

std::string DataPack::CellText(const TreeDataPtr& row, const std::string& column) {
    // A missing row, a missing column and a null value all read as empty text. With text keys,
    // LoadDataList therefore gathers rows that lack the key column under the empty key.
    if (!row || !row->ContainsKey(column)) return std::string();
    return row->Item(column)->String().value_or("");
}
