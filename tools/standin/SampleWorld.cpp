/*
 * Builds a game world in memory from a directory of fixtures and hands out its master files,
 * resources, players and prepared answers. The constructor loads the parts in a fixed order,
 * because some bundles are drawn from masters read earlier, and then generates the table registry
 * and the resource list from the result. Files are held both plain and encrypted, so serving one
 * is only a choice between two copies. Later reads and changes of this state hold one mutex, and a
 * changed revision or checksum raises a version and regenerates both lists. Players are copied
 * from a template at their first login and are afterwards reached through the auth key of their
 * latest login.
 */
#include "tools/standin/SampleWorld.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "data/tree/AppJson.h"
#include "tools/standin/AvatarBundles.h"
#include "tools/standin/RoomBundles.h"
#include "tools/standin/RoomLifeBundles.h"
#include "tools/standin/RoomSceneryBundles.h"
#include "tools/standin/StandinRows.h"

namespace fs = std::filesystem;

namespace {

// Both tables are generated by RebuildLists and kept in masters_ beside the ordinary ones, so they
// are served and exported the same way. The registry's fixture supplies only the names, revisions,
// flags and cache dates; the sizes are computed.
const char* const kRegistryTable = "admin_table_management";
const char* const kResourceTable = "admin_resource";

// The content server's directories: resource type and whether files of the
// type are published encrypted by a production server.
struct TypeDir {
    // Matched against the start of a resource's name. The closing slash keeps a directory such as
    // "image2/" from passing as "image/".
    const char* dir;
    int32_t type;
    // When false, the encrypted copy of a resource is simply its plain bytes, and the export
    // leaves the file out.
    bool aes;
};
const TypeDir kTypeDirs[] = {
    {"db/", 10, false},        {"image/", 20, true},      {"asset/android/", 30, true}, {"atlas_zip/", 40, false},
    {"cri_cpk/", 50, false},   {"cri_acf/", 51, false},   {"cri_acb/", 52, false},      {"cri_usm/", 53, false},
    {"music_json/", 60, true}, {"music_clip/", 70, true}, {"text/", 90, true},          {"dev_patch/", 900, false},
};

// Read in binary mode, because sizes, checksums and encrypted copies are computed from these exact
// bytes.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("stand-in fixtures: cannot read " + p.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("stand-in export: cannot write " + p.string());
}

// Adds the path to a syntax error, which would otherwise not say which fixture is broken. A file
// that cannot be read passes through with ReadFile's own message.
AppValue ParseFixture(const fs::path& p) {
    try {
        return AppJson::Parse(ReadFile(p));
    } catch (const JsonParseError& e) {
        throw std::runtime_error("stand-in fixtures: " + p.string() + " is not valid JSON: " + e.what());
    }
}

using StandinRows::Member;

// Accepts both integer widths and a null pointer, so a looked-up member can be passed straight in.
// A number written as text gives nothing.
std::optional<int64_t> IntOf(const AppValue* v) {
    if (!v) return std::nullopt;
    if (auto p = v->int64()) return *p;
    if (auto p = v->int32()) return *p;
    return std::nullopt;
}

std::string TextOf(const AppValue* v, std::string fallback = "") {
    if (v && v->text()) return *v->text();
    return fallback;
}

// Among integers only 1 is true: a 2 gives false and not the fallback. The fallback serves missing
// values and those that are neither boolean nor integer.
bool FlagOf(const AppValue* v, bool fallback) {
    if (!v) return fallback;
    if (auto p = v->boolean()) return *p;
    if (auto i = IntOf(v)) return *i == 1;
    return fallback;
}

// Going through text builds a wholly new tree, so changes to the copy cannot reach the original.
// The player template and the prepared answers rely on this.
AppValue DeepCopy(const AppValue& v) { return AppJson::Parse(AppJson::Serialize(v)); }

std::string Md5(const std::string& bytes) {
    auto md5 = UtilSecurity::GetMD5Value(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    return md5.value_or("");
}

// "image/card/x.png" style names only: no absolute paths, no "." or ".."
// components, no back-slashes.
bool IsCleanRelative(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    size_t start = 0;
    // The bound includes the size itself, so that a closing slash is seen as an empty last part.
    // For "image/" the second round starts at 6, finds nothing there and refuses the name; for
    // "a/b" the start moves to 4 after the last part and the loop ends.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

// The order matters: LoadResources draws bundles from the texts LoadMasters has stored, and
// RebuildLists needs both along with the date from LoadServer.
SampleWorld::SampleWorld(Options options) : options_(std::move(options)) {
    // Sixteen one-byte characters make the 128 bits of the key.
    if (options_.secrets.fileKey.size() != 16) throw std::runtime_error("stand-in: the file key must be 16 characters");
    // In ECB mode the same key and bytes give the same result on each run, which lets StaleExports
    // compare exported files byte by byte.
    cipher_ = UtilSecurity::MakeRijindaelManaged(CipherMode::ECB, 128, options_.secrets.fileKey, "");
    if (!fs::is_directory(options_.fixturesDir))
        throw std::runtime_error("stand-in fixtures: no directory " + options_.fixturesDir);
    LoadServer();
    LoadMasters();
    LoadResources();
    LoadPlayer();
    LoadCanned();
    std::lock_guard lock(mutex_);
    RebuildLists();
}

// Fills up to the next multiple of 16 with bytes whose value is the length of the fill: 20 bytes
// get twelve bytes of value 12. A length that is already a multiple, zero included, gets nothing,
// where PKCS#7 would add a whole block.
std::string SampleWorld::PadToBlocks(std::string plain) {
    size_t fill = (16 - plain.size() % 16) % 16;
    plain.append(fill, static_cast<char>(fill));
    return plain;
}

std::string SampleWorld::Encrypt(const std::string& plain) const {
    std::string padded = PadToBlocks(plain);
    Bytes out = UtilSecurity::EncryptionBytes(Bytes(padded.begin(), padded.end()), cipher_);
    return std::string(out.begin(), out.end());
}

// Takes no fill off itself, so a caller must not count on getting back the exact length that went
// into Encrypt.
std::string SampleWorld::Decrypt(const std::string& cipher) const {
    Bytes out = UtilSecurity::DecryptionBytes(Bytes(cipher.begin(), cipher.end()), cipher_);
    return std::string(out.begin(), out.end());
}

void SampleWorld::LoadServer() {
    fs::path p = fs::path(options_.fixturesDir) / "world" / "server.json";
    AppValue doc = ParseFixture(p);
    // A name that is absent or no integer leaves the member at its initial value; a value below 1
    // stops the loading.
    auto version = [&](const char* name, int32_t& out) {
        if (auto v = IntOf(Member(doc, name))) {
            if (*v < 1)
                throw std::runtime_error("stand-in fixtures: " + p.string() + ": " + name + " must be positive");
            out = static_cast<int32_t>(*v);
        }
    };
    version("master_version", masterVersion_);
    version("resource_version", resourceVersion_);
    version("terms_version", termsVersion_);
    version("policy_version", policyVersion_);
    // Also the date of each resource row that has none of its own.
    updatedAt_ = TextOf(Member(doc, "updated_at"), "2026-12-01 00:00:00");
}

// Reads the registry first, because every table file must have a row there. The reverse is not
// required: a registry row without a file is kept and listed with sizes of 0.
void SampleWorld::LoadMasters() {
    fs::path dir = fs::path(options_.fixturesDir) / "master";
    fs::path registryPath = dir / (std::string(kRegistryTable) + ".json");
    AppValue registry = ParseFixture(registryPath);
    const AppValue* list = Member(registry, "list");
    if (!list || !list->list())
        throw std::runtime_error("stand-in fixtures: " + registryPath.string() + " has no \"list\" array");
    for (const AppValue& row : *list->list()) {
        RegistryRow r;
        r.tableName = TextOf(Member(row, "table_name"));
        if (r.tableName.empty())
            throw std::runtime_error("stand-in fixtures: " + registryPath.string() + ": a row without table_name");
        if (auto rev = IntOf(Member(row, "revision"))) r.revision = static_cast<int32_t>(*rev);
        // A table counts as needed unless its row says otherwise.
        r.frontNeed = FlagOf(Member(row, "front_need_flg"), true);
        r.cacheCreateDate = TextOf(Member(row, "cache_create_date"));
        // BumpMasterRevision changes the first row it finds for a name, so a second row would keep
        // an outdated revision.
        if (std::any_of(registry_.begin(), registry_.end(),
                        [&](const RegistryRow& o) { return o.tableName == r.tableName; }))
            throw std::runtime_error("stand-in fixtures: " + registryPath.string() + ": " + r.tableName +
                                     " is listed twice");
        registry_.push_back(std::move(r));
    }
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::string table = entry.path().stem().string();
        // Already read above; its served text is generated later.
        if (table == kRegistryTable) continue;
        // RebuildLists would overwrite such a file, so it is refused here and not silently
        // ignored.
        if (table == kResourceTable)
            throw std::runtime_error("stand-in fixtures: " + entry.path().string() +
                                     ": the resource list is generated from fixtures/resources");
        // The raw text is kept beside the parsed document, so that a table without extra parts is
        // served exactly as its file is written.
        std::string text = ReadFile(entry.path());
        AppValue doc = ParseFixture(entry.path());
        AppValue* rows = Member(doc, "list");
        if (!rows || !rows->list())
            throw std::runtime_error("stand-in fixtures: " + entry.path().string() + " has no \"list\" array");
        // Rows kept apart from the table's file (one file per subject) are
        // appended in file-name order.
        if (fs::path extra = dir / (table + ".d"); fs::is_directory(extra)) {
            std::vector<fs::path> parts;
            for (const auto& part : fs::directory_iterator(extra))
                if (part.is_regular_file() && part.path().extension() == ".json") parts.push_back(part.path());
            // Directory iteration has no fixed order. Without sorting, the joined text and its
            // encrypted copy could differ between machines.
            std::sort(parts.begin(), parts.end());
            for (const fs::path& part : parts) {
                AppValue more = ParseFixture(part);
                const AppValue* added = Member(more, "list");
                if (!added || !added->list())
                    throw std::runtime_error("stand-in fixtures: " + part.string() + " has no \"list\" array");
                rows->list()->insert(rows->list()->end(), added->list()->begin(), added->list()->end());
            }
            // Only a table that gained parts is written anew from the document; an empty parts
            // directory leaves the file's own text in place.
            if (!parts.empty()) text = AppJson::Serialize(doc);
        }
        // Without a registry row the table would be missing from the generated list and its
        // revision could not be raised.
        if (std::none_of(registry_.begin(), registry_.end(),
                         [&](const RegistryRow& r) { return r.tableName == table; }))
            throw std::runtime_error("stand-in fixtures: " + table + " has no row in " + registryPath.string());
        masters_[table] = Table{text, Encrypt(text)};
    }
}

// Later steps assign by name, so a drawn bundle replaces a fixture file or an earlier bundle of
// the same name.
void SampleWorld::LoadResources() {
    fs::path root = fs::path(options_.fixturesDir) / "resources";
    if (fs::is_directory(root)) {
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            // The path below the root with forward slashes on every platform, which is the form
            // the directory table and the resource list use.
            std::string name = fs::relative(entry.path(), root).generic_string();
            const TypeDir* td = nullptr;
            for (const TypeDir& t : kTypeDirs)
                if (name.rfind(t.dir, 0) == 0) {
                    td = &t;
                    break;
                }
            if (!td || !IsCleanRelative(name))
                throw std::runtime_error("stand-in fixtures: " + entry.path().string() +
                                         " is not under a resource directory");
            Resource r;
            r.resourceType = td->type;
            r.aesType = td->aes;
            r.plain = ReadFile(entry.path());
            // Types that are not encrypted store their plain bytes twice, which spares
            // ResourceFile and RebuildLists a special case.
            r.encrypted = td->aes ? Encrypt(r.plain) : r.plain;
            resources_[name] = std::move(r);
        }
    }
    // The room item bundles are drawn from the room master, never stored.
    if (auto room = masters_.find("m_room_item"); room != masters_.end())
        for (const auto& make : {StandinRoomBundles::Make, StandinRoomScenery::Make})
            for (auto& [name, bytes] : make(room->second.text))
                resources_[name] = Resource{30, true, bytes, Encrypt(bytes)};
    // The puppet's costume bundles, dressed in the sample rig's costume pictures.
    if (auto costumes = masters_.find("m_chara_costume"); costumes != masters_.end())
        for (auto& [name, bytes] : StandinAvatarBundles::Make(
                 costumes->second.text, (fs::path(options_.fixturesDir) / "generated/rig/avatar").string()))
            resources_[name] = Resource{30, true, bytes, Encrypt(bytes)};
    // Rigged furniture (over its flat picture), its characters' link animation and the series' own motions.
    auto masterText = [this](const char* t) {
        // A missing table is passed on as an empty text and does not stop the loading.
        auto m = masters_.find(t);
        return m == masters_.end() ? "" : m->second.text;
    };
    // Has to follow the flat furniture bundles: it replaces those with the same name, and in the
    // other order the flat picture would win.
    for (auto& [name, bytes] :
         StandinRoomLifeBundles::Make(masterText("m_room_item"), masterText("m_chara_costume"),
                                      (fs::path(options_.fixturesDir) / "generated/rig").string()))
        resources_[name] = Resource{30, true, bytes, Encrypt(bytes)};
    // Optional rows that add an os type, a removal mark or a date to a resource, or that list a
    // name with no file behind it.
    fs::path extra = fs::path(options_.fixturesDir) / "world" / "resource_rows.json";
    if (fs::exists(extra)) {
        AppValue doc = ParseFixture(extra);
        const AppValue* list = Member(doc, "list");
        if (!list || !list->list())
            throw std::runtime_error("stand-in fixtures: " + extra.string() + " has no \"list\" array");
        for (const AppValue& row : *list->list()) {
            std::string name = TextOf(Member(row, "file_name"));
            if (!IsCleanRelative(name))
                throw std::runtime_error("stand-in fixtures: " + extra.string() + ": bad file_name \"" + name + "\"");
            ExtraRow x;
            x.osType = static_cast<int32_t>(IntOf(Member(row, "os_type")).value_or(0));
            x.frontRemove = FlagOf(Member(row, "front_remove_flg"), false);
            // Left unset when absent, so that RebuildLists can tell it apart and use the world's
            // date.
            if (const AppValue* u = Member(row, "updated_at"); u && u->text()) x.updatedAt = *u->text();
            extraRows_[name] = x;
        }
    }
}

void SampleWorld::LoadPlayer() {
    fs::path p = fs::path(options_.fixturesDir) / "world" / "player.json";
    playerTemplate_ = ParseFixture(p);
    const AppValue* param = Member(playerTemplate_, "user_param");
    const AppValue* tables = Member(playerTemplate_, "user_table");
    if (!param || !param->map() || !tables || !tables->map())
        throw std::runtime_error("stand-in fixtures: " + p.string() +
                                 " needs a \"user_param\" object and a \"user_table\" object");
    for (const auto& [name, rows] : *tables->map()) {
        // A misspelt table name stops the loading here instead of giving players a table that
        // nothing reads.
        const auto& known = UserTableNames();
        if (std::find(known.begin(), known.end(), name) == known.end())
            throw std::runtime_error("stand-in fixtures: " + p.string() + ": unknown user table " + name);
        if (!rows.list())
            throw std::runtime_error("stand-in fixtures: " + p.string() + ": " + name + " is not an array");
    }
    // Further rows of the sample player, one file per subject
    // (world/player.d/*.json, each with a "user_table" object), appended in
    // file-name order.
    std::vector<fs::path> extras;
    if (fs::path extra = p.parent_path() / "player.d"; fs::is_directory(extra))
        for (const auto& part : fs::directory_iterator(extra))
            if (part.is_regular_file() && part.path().extension() == ".json") extras.push_back(part.path());
    std::sort(extras.begin(), extras.end());
    for (const fs::path& extra : extras) {
        AppValue doc = ParseFixture(extra);
        const AppValue* more = Member(doc, "user_table");
        if (!more || !more->map())
            throw std::runtime_error("stand-in fixtures: " + extra.string() + " needs a \"user_table\" object");
        for (const auto& [name, rows] : *more->map()) {
            // A further file can only extend a table that player.json already has, even if only as
            // an empty array; it cannot bring in a new one.
            AppValue* into = playerTemplate_.map()->find("user_table")->map()->find(name);
            if (!into || !into->list() || !rows.list())
                throw std::runtime_error("stand-in fixtures: " + extra.string() + ": " + name +
                                         " is not an array of a table of player.json");
            // Copied so that the template shares no row with the document, which is dropped after
            // this round.
            for (const AppValue& row : *rows.list()) into->list()->push_back(DeepCopy(row));
        }
    }
}

void SampleWorld::LoadCanned() {
    fs::path root = fs::path(options_.fixturesDir) / "api";
    // Prepared answers are optional, so a missing directory is no error.
    if (!fs::is_directory(root)) return;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        fs::path rel = fs::relative(entry.path(), root);
        // The path without its extension is the command: "api/room/enter.json" answers
        // "room/enter".
        rel.replace_extension();
        AppValue action = ParseFixture(entry.path());
        if (!action.map())
            throw std::runtime_error("stand-in fixtures: " + entry.path().string() + " is not an object");
        canned_[rel.generic_string()] = std::move(action);
    }
}

// Regenerates both lists from scratch. The caller must hold mutex_, since this reads and writes
// the guarded state without locking.
void SampleWorld::RebuildLists() {
    AppValue registry = AppValue::NewMap();
    AppValue regRows = AppValue::NewList();
    for (const RegistryRow& r : registry_) {
        AppValue row = AppValue::NewMap();
        auto it = masters_.find(r.tableName);
        // A table with a registry row but no content is listed with both sizes 0.
        int32_t plainSize = it == masters_.end() ? 0 : static_cast<int32_t>(it->second.text.size());
        int32_t encSize = it == masters_.end() ? 0 : static_cast<int32_t>(it->second.encrypted.size());
        row.map()->set("table_name", r.tableName);
        row.map()->set("revision", r.revision);
        row.map()->set("front_need_flg", r.frontNeed ? 1 : 0);
        row.map()->set("cache_create_date", r.cacheCreateDate);
        row.map()->set("file_size", plainSize);
        row.map()->set("file_size_encrypt", encSize);
        regRows.list()->push_back(row);
    }
    registry.map()->set("list", regRows);
    std::string regText = AppJson::Serialize(registry);
    masters_[kRegistryTable] = Table{regText, Encrypt(regText)};

    // The union of real files and extra rows. A name found in both gives a single row, and the
    // set's sorted order keeps the generated text stable.
    std::set<std::string> names;
    for (const auto& [name, r] : resources_) names.insert(name);
    for (const auto& [name, x] : extraRows_) names.insert(name);
    AppValue list = AppValue::NewMap();
    AppValue rows = AppValue::NewList();
    for (const std::string& name : names) {
        AppValue row = AppValue::NewMap();
        auto res = resources_.find(name);
        auto extra = extraRows_.find(name);
        int32_t type = 0;
        if (res != resources_.end()) {
            type = res->second.resourceType;
        } else {
            // A name without a file takes its type from its directory, or 0 when no directory
            // matches. No two prefixes overlap, so at most one can match.
            for (const TypeDir& t : kTypeDirs)
                if (name.rfind(t.dir, 0) == 0) type = t.type;
        }
        std::string md5 = res == resources_.end() ? "" : Md5(res->second.plain);
        std::string md5Enc = res == resources_.end() ? "" : Md5(res->second.encrypted);
        // Hashing the true checksum with a prefix gives a value that looks like any other digest
        // and is the same each time, but does not fit the file. The file's own bytes stay as they
        // are.
        if (wrongMd5_.count(name)) {
            md5 = Md5("wrong:" + md5);
            md5Enc = Md5("wrong:" + md5Enc);
        }
        row.map()->set("file_name", name);
        row.map()->set("resource_type", type);
        row.map()->set("file_size", res == resources_.end() ? 0 : static_cast<int32_t>(res->second.plain.size()));
        row.map()->set("file_size_encrypt",
                       res == resources_.end() ? 0 : static_cast<int32_t>(res->second.encrypted.size()));
        row.map()->set("md5_value", md5);
        row.map()->set("md5_value_encrypt", md5Enc);
        row.map()->set("os_type", extra == extraRows_.end() ? 0 : extra->second.osType);
        row.map()->set("front_remove_flg", extra != extraRows_.end() && extra->second.frontRemove ? 1 : 0);
        row.map()->set("updated_at",
                       extra != extraRows_.end() && extra->second.updatedAt ? *extra->second.updatedAt : updatedAt_);
        rows.list()->push_back(row);
    }
    list.map()->set("list", rows);
    std::string listText = AppJson::Serialize(list);
    masters_[kResourceTable] = Table{listText, Encrypt(listText)};
}

// The four version getters lock because BumpMasterRevision and SetWrongMd5 can change versions
// while another thread is asking.
int32_t SampleWorld::masterVersion() const {
    std::lock_guard lock(mutex_);
    return masterVersion_;
}
int32_t SampleWorld::resourceVersion() const {
    std::lock_guard lock(mutex_);
    return resourceVersion_;
}
int32_t SampleWorld::termsVersion() const {
    std::lock_guard lock(mutex_);
    return termsVersion_;
}
int32_t SampleWorld::policyVersion() const {
    std::lock_guard lock(mutex_);
    return policyVersion_;
}

// Gives the table in the form this world is set to publish, encrypted or plain, while MasterText
// gives the plain text in either case.
std::optional<std::string> SampleWorld::MasterFile(const std::string& table) const {
    std::lock_guard lock(mutex_);
    auto it = masters_.find(table);
    if (it == masters_.end()) return std::nullopt;
    return options_.encrypted ? it->second.encrypted : it->second.text;
}

std::optional<std::string> SampleWorld::MasterText(const std::string& table) const {
    std::lock_guard lock(mutex_);
    auto it = masters_.find(table);
    if (it == masters_.end()) return std::nullopt;
    return it->second.text;
}

std::vector<std::string> SampleWorld::MasterTableNames() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [name, t] : masters_) out.push_back(name);
    return out;
}

// Even in encrypted mode the types marked as unencrypted come out plain, because their second copy
// holds the plain bytes.
std::optional<std::string> SampleWorld::ResourceFile(const std::string& fileName) const {
    std::lock_guard lock(mutex_);
    auto it = resources_.find(fileName);
    if (it == resources_.end()) return std::nullopt;
    return options_.encrypted ? it->second.encrypted : it->second.plain;
}

std::optional<std::string> SampleWorld::ResourcePlain(const std::string& fileName) const {
    std::lock_guard lock(mutex_);
    auto it = resources_.find(fileName);
    if (it == resources_.end()) return std::nullopt;
    return it->second.plain;
}

std::vector<std::string> SampleWorld::ResourceFileNames() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [name, r] : resources_) out.push_back(name);
    return out;
}

// Raises the table's revision and, if a text is given, replaces its content. The text is checked
// before the lock is taken, so a bad one leaves the world untouched.
void SampleWorld::BumpMasterRevision(const std::string& table, std::optional<std::string> newText) {
    if (newText) {
        AppValue doc;
        try {
            doc = AppJson::Parse(*newText);
        } catch (const JsonParseError& e) {
            throw std::invalid_argument("stand-in: new content of " + table + " is not JSON: " + e.what());
        }
        const AppValue* rows = Member(doc, "list");
        if (!rows || !rows->list())
            throw std::invalid_argument("stand-in: new content of " + table + " has no \"list\"");
    }
    std::lock_guard lock(mutex_);
    // Looked up in the registry and not among the loaded tables, so a table listed without a file
    // can receive its first content here.
    auto row =
        std::find_if(registry_.begin(), registry_.end(), [&](const RegistryRow& r) { return r.tableName == table; });
    if (row == registry_.end()) throw std::invalid_argument("stand-in: no master table " + table);
    ++row->revision;
    if (newText) masters_[table] = Table{*newText, Encrypt(*newText)};
    // The table's revision and the overall version rise together, and the rebuild writes the new
    // revision and sizes into the registry text. Without it the registry would still show the old
    // values.
    ++masterVersion_;
    RebuildLists();
}

// Marks or unmarks a file whose listed checksums shall not match. Each call raises the resource
// version, even when the mark was already set that way.
void SampleWorld::SetWrongMd5(const std::string& fileName, bool wrong) {
    std::lock_guard lock(mutex_);
    if (!resources_.count(fileName)) throw std::invalid_argument("stand-in: no resource " + fileName);
    if (wrong) wrongMd5_.insert(fileName);
    else wrongMd5_.erase(fileName);
    ++resourceVersion_;
    RebuildLists();
}

// The names a player fixture may use. The list is built once and lives until the program ends, so
// the returned reference stays valid.
const std::vector<std::string>& SampleWorld::UserTableNames() {
    static const std::vector<std::string> names = {
        "user_chara",         "user_growboard_sheet", "user_card",          "user_story_main",
        "user_story_chara",   "user_story_event",     "user_deck",          "user_param_leader",
        "user_item",          "user_chara_costume",   "user_room",          "user_room_deck",
        "user_room_item",     "user_room_status",     "user_room_favorite", "user_passport",
        "user_favorite_deck", "user_home_bg",         "user_quest",         "user_quest_treasure",
    };
    return names;
}

// Creates the player at the device's first login, and at every login issues a new key and counts
// it in login_count.
SampleWorld::Login SampleWorld::LoginDevice(const std::string& uuid) {
    std::lock_guard lock(mutex_);
    Login result;
    auto it = users_.find(uuid);
    if (it == users_.end()) {
        StandinUser u;
        u.uuid = uuid;
        // Deep copies keep players apart: with shared rows, a purchase by one would show up for
        // the others and in the template.
        u.param = DeepCopy(*Member(playerTemplate_, "user_param"));
        u.tables = DeepCopy(*Member(playerTemplate_, "user_table"));
        int64_t id = nextUserId_++;
        u.param.map()->set("user_id", std::to_string(id));
        // Spreads consecutive ids into numbers of at most nine digits: 1000 gives 7919000 and 1001
        // gives 7926919. Since 7919 shares no factor with 1000000000, ids less than 1000000000
        // apart never get the same number.
        u.param.map()->set("my_game_id", std::to_string(id * 7919 % 1000000000));
        if (options_.newPlayerTutorialStep) u.param.map()->set("tutorial_step", *options_.newPlayerTutorialStep);
        it = users_.emplace(uuid, std::move(u)).first;
        result.created = true;
    }
    // Drops the device's earlier keys, so that only its latest login stays valid. The map leads
    // from key to device, hence the full scan; erase returns the next position, which keeps the
    // loop going after a removal.
    for (auto k = keyToUuid_.begin(); k != keyToUuid_.end();) {
        if (k->second == uuid) k = keyToUuid_.erase(k);
        else ++k;
    }
    result.authKey = UtilSecurity::CreateToken(32);
    keyToUuid_[result.authKey] = uuid;
    AppMap& param = *it->second.param.map();
    const AppValue* count = param.find("login_count");
    // A template without a count starts from 0, so the first login stores 1.
    param.set("login_count", static_cast<int64_t>(IntOf(count).value_or(0) + 1));
    return result;
}

bool SampleWorld::IsAuthKey(const std::string& authKey) const {
    std::lock_guard lock(mutex_);
    return keyToUuid_.count(authKey) > 0;
}

// Runs fn on the player that holds the key and returns false, without calling it, when the key is
// unknown. The lock is held for the whole call, so fn sees and changes the rows undisturbed; it
// should be short, have its master data read beforehand and keep no reference to the player.
bool SampleWorld::WithUser(const std::string& authKey, const std::function<void(StandinUser&)>& fn) {
    std::lock_guard lock(mutex_);
    auto k = keyToUuid_.find(authKey);
    if (k == keyToUuid_.end()) return false;
    // Keys are handed out only after their player is stored, and no player is removed here, so at
    // finds one.
    fn(users_.at(k->second));
    return true;
}

size_t SampleWorld::UserCount() const {
    std::lock_guard lock(mutex_);
    return users_.size();
}

std::optional<AppValue> SampleWorld::CannedAction(const std::string& command) const {
    std::lock_guard lock(mutex_);
    auto it = canned_.find(command);
    if (it == canned_.end()) return std::nullopt;
    // The caller gets its own tree and may fill in or change the answer without altering the
    // prepared one.
    return DeepCopy(it->second);
}

// Builds the whole export in memory as names relative to the target directory, so that Export and
// StaleExports work from the same set.
std::map<std::string, std::string> SampleWorld::ExportFiles() const {
    std::lock_guard lock(mutex_);
    std::map<std::string, std::string> files;
    for (const char* t : {kRegistryTable, kResourceTable}) {
        // Pretty enough to review in a diff: one row per line.
        std::string text = masters_.at(t).text;
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            out += text[i];
            // Breaks the line after an opening bracket and after a comma that follows a closing
            // brace, so {"list":[{"a":1},{"a":2}]} takes three lines. Only the exported plain copy
            // is laid out this way; the encrypted copies keep the original text.
            if (text[i] == '[' || (text[i] == ',' && i > 0 && text[i - 1] == '}')) out += '\n';
        }
        files[std::string(t) + ".json"] = out + "\n";
    }
    for (const auto& [name, t] : masters_) files["encrypted/json/" + name + ".json"] = t.encrypted;
    // Types that are not encrypted are left out, as their copy would only repeat the plain file.
    for (const auto& [name, r] : resources_)
        if (r.aesType) files["encrypted/" + name] = r.encrypted;
    return files;
}

void SampleWorld::Export(const std::string& dir) const {
    fs::path root(dir);
    // Clears the whole subdirectory first, so that files of dropped tables or resources do not
    // remain. Anything else kept under "encrypted" is lost as well.
    if (fs::exists(root / "encrypted")) fs::remove_all(root / "encrypted");
    for (const auto& [name, bytes] : ExportFiles()) WriteFile(root / name, bytes);
}

// Compares in both directions: expected files that are missing or differ, then files on disk that
// are no longer expected. An empty result means the export is up to date.
std::vector<std::string> SampleWorld::StaleExports(const std::string& dir) const {
    std::vector<std::string> stale;
    auto files = ExportFiles();
    for (const auto& [name, bytes] : files) {
        fs::path p = fs::path(dir) / name;
        if (!fs::exists(p) || ReadFile(p) != bytes) stale.push_back(name);
    }
    // Leftovers are searched for only below "encrypted", the part Export owns entirely; other
    // files in the directory are not reported.
    fs::path enc = fs::path(dir) / "encrypted";
    if (fs::is_directory(enc))
        for (const auto& entry : fs::recursive_directory_iterator(enc)) {
            if (!entry.is_regular_file()) continue;
            std::string name = fs::relative(entry.path(), fs::path(dir)).generic_string();
            if (!files.count(name)) stale.push_back(name);
        }
    return stale;
}
