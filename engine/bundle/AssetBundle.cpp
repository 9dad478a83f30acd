/*
 * Opens zip bundles, builds their assets on demand and packs new archives. OpenArchive checks the
 * manifest and its references up front using plain data, which lets it run on a worker thread;
 * assets are made later, in LoadEntry and by whoever polls a request. LoadEntry calls itself for
 * dependencies and keeps results in loaded_, so entries share textures and sprites. Opening and
 * packing report trouble by throwing AssetBundleError, while loading logs it, stores it in
 * lastError_ and returns an empty handle. Unload drops the archive, after which nothing more can
 * be loaded.
 */
#include "engine/bundle/AssetBundle.h"

#include <zip.h>

#include <simdjson.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/bundle/DataAsset.h"
#include "engine/core/EngineLog.h"
#include "engine/platform/AppFile.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace {

// Limits against hostile archives: a manifest is small, an entry is at most a
// large texture.
constexpr uint64_t kMaxManifestBytes = 16u << 20;
// In bytes: 256u << 20 is 268,435,456, or 256 MiB, which fits 32 bits before it is widened.
constexpr uint64_t kMaxEntryBytes = 256u << 20;
// The requested asset is depth 0, and LoadEntry refuses depth 5. The longest chain the manifest
// checks admit is atlas 0, sprite 1, texture 2.
constexpr int kMaxDepth = 4;

struct NamedType {
    const char* name;
    AssetType type;
};
// The spelling a manifest must use, case included; a type not listed is rejected by ParseEntry. A
// type added here needs its own case in LoadEntry or a place in IsDataType, otherwise its assets
// open but fail to load.
constexpr NamedType kTypes[] = {
    {"texture", AssetType::Texture},
    {"sprite", AssetType::Sprite},
    {"atlas", AssetType::SpriteAtlas},
    {"material", AssetType::Material},
    {"template", AssetType::Template},
    {"animatorController", AssetType::AnimatorController},
    {"animationClip", AssetType::AnimationClip},
    {"record", AssetType::Record},
    {"skeletonData", AssetType::SkeletonData},
    {"animationReference", AssetType::AnimationReference},
};

bool IsDataType(AssetType t) {
    return t == AssetType::Template || t == AssetType::AnimatorController || t == AssetType::AnimationClip ||
           t == AssetType::Record || t == AssetType::SkeletonData || t == AssetType::AnimationReference;
}

}  // namespace

// One flat record serves all types. ParseEntry fills the group that belongs to the entry's type
// and the rest keep their defaults, so the checks in OpenArchive can run over any entry: an empty
// file or list means there is nothing to check.
struct ManifestEntry {
    std::string name;
    AssetType type = AssetType::Texture;
    std::string file;
    // texture
    TextureWrapMode wrap = TextureWrapMode::Clamp;
    FilterMode filter = FilterMode::Bilinear;
    bool readable = true;
    // sprite
    std::string texture;
    RectF rect;
    // Without a rect the sprite covers its whole texture, whose size is not known until LoadEntry
    // has decoded the image.
    bool hasRect = false;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    std::vector<std::vector<Vector2>> outline;
    // atlas
    std::vector<std::string> sprites;
    // material
    std::string effect = "Default";
    std::vector<std::pair<std::string, Color>> colors;
    std::vector<std::pair<std::string, float>> floats;
    std::vector<std::pair<std::string, std::string>> textures;
    // record
    std::string recordType;
};

// The zip handle reads straight from the bytes vector, so the two must live and die together. The
// destructor body runs before the members go, which closes the zip while its bytes still exist.
// Copying is barred because two copies would discard the same handle.
struct BundleArchive {
    std::vector<uint8_t> bytes;
    zip_t* zip = nullptr;
    std::string name;
    std::vector<ManifestEntry> entries;
    // Asset name to position in entries, which keeps the manifest's order.
    std::map<std::string, size_t> index;

    BundleArchive() = default;
    BundleArchive(const BundleArchive&) = delete;
    BundleArchive& operator=(const BundleArchive&) = delete;
    ~BundleArchive() {
        if (zip) zip_discard(zip);
    }

    // With flags 0 the name must match exactly, case and folder included.
    bool HasFile(const std::string& file) const { return zip_name_locate(zip, file.c_str(), 0) >= 0; }

    // The declared size is tested against the limit before the buffer is allocated, so an
    // oversized entry costs no memory. Failures throw AssetBundleError; an empty file is valid and
    // gives an empty vector.
    std::vector<uint8_t> Read(const std::string& file, uint64_t limit) const {
        zip_int64_t idx = zip_name_locate(zip, file.c_str(), 0);
        if (idx < 0) throw AssetBundleError("bundle: no file \"" + file + "\" in the archive");
        zip_stat_t st;
        zip_stat_init(&st);
        // libzip fills in the fields it knows and flags them in valid, so the size may be used
        // only when its bit is set.
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(idx), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            throw AssetBundleError("bundle: cannot read the size of \"" + file + "\"");
        if (st.size > limit) throw AssetBundleError("bundle: \"" + file + "\" is too large");
        zip_file_t* f = zip_fopen_index(zip, static_cast<zip_uint64_t>(idx), 0);
        if (!f) throw AssetBundleError("bundle: cannot open \"" + file + "\": " + zip_strerror(zip));
        std::vector<uint8_t> out(static_cast<size_t>(st.size));
        // For a declared size of 5, five bytes followed by a read of 0 pass. A sixth byte makes
        // the second read return 1, and a shorter stream makes the first count fall short; both
        // are rejected below.
        zip_int64_t got = out.empty() ? 0 : zip_fread(f, out.data(), out.size());
        // One more read must hit the end: a size field that lies is corrupt.
        uint8_t extra;
        zip_int64_t more = zip_fread(f, &extra, 1);
        // The text belongs to the open file, so it is copied before zip_fclose releases it.
        std::string ferr = got < 0 || more < 0 ? zip_file_strerror(f) : "";
        zip_fclose(f);
        if (got < 0 || more < 0) throw AssetBundleError("bundle: \"" + file + "\" is corrupt: " + ferr);
        if (static_cast<uint64_t>(got) != st.size || more != 0)
            throw AssetBundleError("bundle: \"" + file + "\" has the wrong size");
        return out;
    }
};

namespace {

using simdjson::dom::element;

[[noreturn]] void Bad(const std::string& what) { throw AssetBundleError("bundle manifest: " + what); }

// Optional means the key may be absent, which gives an empty string. A key that is present with
// something other than text fails either way.
std::string Str(element e, const char* key, const std::string& entry, bool required = true) {
    auto v = e[key];
    if (v.error()) {
        if (required) Bad("asset \"" + entry + "\" lacks \"" + key + "\"");
        return {};
    }
    std::string_view s;
    if (v.get(s)) Bad("\"" + std::string(key) + "\" of \"" + entry + "\" is not a text");
    return std::string(s);
}

float Num(element e, const std::string& what) {
    double d;
    if (e.get(d)) {
        int64_t i;
        if (e.get(i)) Bad(what + " is not a number");
        d = static_cast<double>(i);
    }
    if (!std::isfinite(d)) Bad(what + " is not finite");
    return static_cast<float>(d);
}

// The exact count is enforced here, so callers may index the result up to count - 1 without a test
// of their own.
std::vector<float> Nums(element e, size_t count, const std::string& what) {
    simdjson::dom::array a;
    if (e.get(a) || a.size() != count) Bad(what + " must be a list of " + std::to_string(count) + " numbers");
    std::vector<float> out;
    for (element x : a) out.push_back(Num(x, what));
    return out;
}

// Judges an entry on its own. Whether the files and assets it names exist is settled in
// OpenArchive after the whole list is read, so entries may come in any order. The name is read
// first because the later messages quote it.
ManifestEntry ParseEntry(element e) {
    ManifestEntry m;
    simdjson::dom::object obj;
    if (e.get(obj)) Bad("an asset entry is not an object");
    m.name = Str(e, "name", "?");
    if (m.name.empty()) Bad("an asset has an empty name");
    std::string type = Str(e, "type", m.name);
    auto it = std::find_if(std::begin(kTypes), std::end(kTypes), [&](const NamedType& t) { return type == t.name; });
    if (it == std::end(kTypes)) Bad("asset \"" + m.name + "\" has unknown type \"" + type + "\"");
    m.type = it->type;
    switch (m.type) {
        case AssetType::Texture: {
            m.file = Str(e, "file", m.name);
            // A missing key comes back empty and takes the same branch as the written default. An
            // unknown word is an error, so a misspelling does not quietly become clamp.
            std::string wrap = Str(e, "wrap", m.name, false);
            if (wrap == "repeat") m.wrap = TextureWrapMode::Repeat;
            else if (wrap == "mirror") m.wrap = TextureWrapMode::Mirror;
            else if (wrap.empty() || wrap == "clamp") m.wrap = TextureWrapMode::Clamp;
            else Bad("asset \"" + m.name + "\" has unknown wrap \"" + wrap + "\"");
            std::string filter = Str(e, "filter", m.name, false);
            if (filter == "point") m.filter = FilterMode::Point;
            else if (filter.empty() || filter == "bilinear") m.filter = FilterMode::Bilinear;
            else Bad("asset \"" + m.name + "\" has unknown filter \"" + filter + "\"");
            if (auto r = e["readable"]; !r.error()) {
                bool b;
                if (r.get(b)) Bad("\"readable\" of \"" + m.name + "\" is not true or false");
                m.readable = b;
            }
            break;
        }
        case AssetType::Sprite: {
            m.texture = Str(e, "texture", m.name);
            // The four numbers are x, y, width and height. Just the size can be judged here;
            // whether the rect lies within the texture is tested in LoadEntry.
            if (auto r = e["rect"]; !r.error()) {
                auto v = Nums(r.value(), 4, "\"rect\" of \"" + m.name + "\"");
                if (v[2] < 0 || v[3] < 0) Bad("\"rect\" of \"" + m.name + "\" has a negative size");
                m.rect = {v[0], v[1], v[2], v[3]};
                m.hasRect = true;
            }
            if (auto p = e["pivot"]; !p.error()) {
                auto v = Nums(p.value(), 2, "\"pivot\" of \"" + m.name + "\"");
                m.pivot = {v[0], v[1]};
            }
            if (auto p = e["pixelsPerUnit"]; !p.error()) {
                m.pixelsPerUnit = Num(p.value(), "\"pixelsPerUnit\" of \"" + m.name + "\"");
                if (m.pixelsPerUnit <= 0) Bad("\"pixelsPerUnit\" of \"" + m.name + "\" must be positive");
            }
            // Three levels of lists: paths, points, coordinates. [[[0,0],[1,0],[1,1]]] is one path
            // of three points.
            if (auto o = e["outline"]; !o.error()) {
                simdjson::dom::array paths;
                if (o.get(paths)) Bad("\"outline\" of \"" + m.name + "\" is not a list of paths");
                for (element path : paths) {
                    simdjson::dom::array pts;
                    if (path.get(pts)) Bad("an outline path of \"" + m.name + "\" is not a list");
                    std::vector<Vector2> poly;
                    for (element pt : pts) {
                        auto v = Nums(pt, 2, "an outline point of \"" + m.name + "\"");
                        poly.push_back({v[0], v[1]});
                    }
                    m.outline.push_back(std::move(poly));
                }
            }
            break;
        }
        case AssetType::SpriteAtlas: {
            simdjson::dom::array list;
            // An error from the key lookup carries through get, so an absent list and a value of
            // the wrong kind share this message.
            if (e["sprites"].get(list)) Bad("atlas \"" + m.name + "\" lacks a \"sprites\" list");
            for (element s : list) {
                std::string_view sv;
                if (s.get(sv)) Bad("a sprite name of atlas \"" + m.name + "\" is not a text");
                m.sprites.emplace_back(sv);
            }
            break;
        }
        case AssetType::Material: {
            std::string effect = Str(e, "effect", m.name, false);
            // A missing or empty effect leaves the "Default" of the record in place.
            if (!effect.empty()) m.effect = effect;
            simdjson::dom::object group;
            // The three groups are optional: one that is absent or not an object is passed over,
            // but a bad value inside a group fails the manifest.
            if (!e["colors"].get(group))
                for (auto [k, v] : group) {
                    auto c = Nums(v, 4, "colour \"" + std::string(k) + "\" of \"" + m.name + "\"");
                    m.colors.emplace_back(std::string(k), Color(c[0], c[1], c[2], c[3]));
                }
            if (!e["floats"].get(group))
                for (auto [k, v] : group)
                    m.floats.emplace_back(std::string(k), Num(v, "float \"" + std::string(k) + "\""));
            if (!e["textures"].get(group))
                for (auto [k, v] : group) {
                    std::string_view sv;
                    if (v.get(sv)) Bad("texture \"" + std::string(k) + "\" of \"" + m.name + "\" is not a name");
                    m.textures.emplace_back(std::string(k), std::string(sv));
                }
            break;
        }
        // The data types end up here. Their files are not looked into at this stage; the content
        // is first read in LoadEntry.
        default:
            m.file = Str(e, "file", m.name);
            if (m.type == AssetType::Record) m.recordType = Str(e, "recordType", m.name, false);
            break;
    }
    return m;
}

// Once this has passed for the whole manifest, LoadEntry can look up a dependency by name without
// a miss. Fixing the target's type also rules out cycles, since sprites lead to textures and
// textures refer to nothing.
void CheckReference(const BundleArchive& a, const std::string& from, const std::string& target, AssetType want) {
    auto it = a.index.find(target);
    if (it == a.index.end()) Bad("\"" + from + "\" refers to missing asset \"" + target + "\"");
    if (a.entries[it->second].type != want)
        Bad("\"" + from + "\" refers to \"" + target + "\", which is not a " + AssetTypeName(want));
}

// The archive object is created first so that a throw further down still closes the zip and frees
// the bytes through its destructor.
std::shared_ptr<BundleArchive> OpenArchive(std::vector<uint8_t> bytes) {
    auto a = std::make_shared<BundleArchive>();
    a->bytes = std::move(bytes);
    if (a->bytes.empty()) throw AssetBundleError("bundle: no bytes");
    zip_error_t err;
    zip_error_init(&err);
    // The 0 tells libzip not to free the buffer: it borrows a->bytes, which must already be in its
    // final place and must not be resized while the zip is open.
    zip_source_t* src = zip_source_buffer_create(a->bytes.data(), a->bytes.size(), 0, &err);
    if (!src) {
        std::string msg = zip_error_strerror(&err);
        zip_error_fini(&err);
        throw AssetBundleError("bundle: " + msg);
    }
    a->zip = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!a->zip) {
        // A successful open hands the source over to the zip handle. After a failed one it is
        // still ours to free.
        zip_source_free(src);
        std::string msg = zip_error_strerror(&err);
        zip_error_fini(&err);
        throw AssetBundleError("bundle: not a readable archive: " + msg);
    }
    zip_error_fini(&err);

    std::vector<uint8_t> manifest = a->Read("manifest.json", kMaxManifestBytes);
    // The parsed elements and their string views point into this parser, which ends with the
    // function. What outlives it has to be copied out, as Str does by returning std::string.
    simdjson::dom::parser parser;
    element root;
    if (auto e = parser.parse(reinterpret_cast<const char*>(manifest.data()), manifest.size()).get(root))
        Bad(std::string("not valid JSON: ") + simdjson::error_message(e));
    a->name = Str(root, "name", "manifest", false);
    simdjson::dom::array assets;
    if (root["assets"].get(assets)) Bad("no \"assets\" list");
    for (element e : assets) {
        ManifestEntry m = ParseEntry(e);
        // Loading, caching and references go by name, so a name may stand for one entry only. The
        // position stored is the list size before the push: 0 for the first entry, 1 for the
        // second.
        if (a->index.count(m.name)) Bad("asset name \"" + m.name + "\" occurs twice");
        a->index.emplace(m.name, a->entries.size());
        a->entries.push_back(std::move(m));
    }
    // A second pass, because an atlas may be listed before its sprites; the index has to be
    // complete before references are followed.
    for (const ManifestEntry& m : a->entries) {
        if (!m.file.empty() && !a->HasFile(m.file))
            Bad("asset \"" + m.name + "\" names missing file \"" + m.file + "\"");
        if (m.type == AssetType::Sprite) CheckReference(*a, m.name, m.texture, AssetType::Texture);
        for (const auto& s : m.sprites) CheckReference(*a, m.name, s, AssetType::Sprite);
        for (const auto& [prop, tex] : m.textures) CheckReference(*a, m.name, tex, AssetType::Texture);
    }
    return a;
}

}  // namespace

// The base class reads the name before archive_ takes the pointer over. The separate bundleName_
// lets messages name the bundle after Unload has dropped the archive. A null archive gives a
// bundle without a name or assets.
AssetBundle::AssetBundle(std::shared_ptr<BundleArchive> archive)
    : Asset(AssetType::Bundle, archive ? archive->name : std::string()), archive_(std::move(archive)) {
    if (archive_) bundleName_ = archive_->name;
}

AssetBundle::~AssetBundle() = default;

// Copies the bytes, so the caller's buffer may go once this returns. Errors are thrown;
// LoadFromMemory is the variant that logs an AssetBundleError and returns an empty handle.
AssetRef<AssetBundle> AssetBundle::Open(std::span<const uint8_t> bytes) {
    auto archive = OpenArchive(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    return MakeAsset<AssetBundle>(std::move(archive));
}

AssetRef<AssetBundle> AssetBundle::LoadFromMemory(std::span<const uint8_t> bytes) {
    try {
        return Open(bytes);
    } catch (const AssetBundleError& e) {
        EngineLog::Error(e.what());
        return {};
    }
}

const std::string& AssetBundle::bundleName() const { return bundleName_; }

bool AssetBundle::Contains(const std::string& assetName) const {
    return archive_ && !isDestroyed() && archive_->index.count(assetName) != 0;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    if (!archive_ || isDestroyed()) return names;
    for (const auto& e : archive_->entries) names.push_back(e.name);
    return names;
}

// Contains covers the unloaded and destroyed cases, so archive_ is known to be set when it is used
// below.
std::optional<AssetType> AssetBundle::GetAssetType(const std::string& assetName) const {
    if (!Contains(assetName)) return std::nullopt;
    return archive_->entries[archive_->index.at(assetName)].type;
}

AssetRef<Asset> AssetBundle::Fail(std::string message) {
    lastError_ = std::move(message);
    EngineLog::Error(lastError_);
    return {};
}

// A destroyed bundle and an unloaded one are separate cases: Unload leaves the object alive but
// without an archive.
AssetRef<Asset> AssetBundle::LoadAsset(const std::string& assetName) {
    if (DeadCall("LoadAsset")) return {};
    if (!archive_) return Fail("bundle \"" + bundleName_ + "\" is unloaded: cannot load \"" + assetName + "\"");
    auto it = archive_->index.find(assetName);
    if (it == archive_->index.end()) return Fail("bundle \"" + bundleName_ + "\" has no asset \"" + assetName + "\"");
    return LoadEntry(it->second, 0);
}

// An unknown name leaves t empty and falls through, so the caller gets the message about a missing
// asset and not one about its type.
AssetRef<Asset> AssetBundle::LoadAsset(const std::string& assetName, AssetType type) {
    auto t = GetAssetType(assetName);
    if (t && *t != type)
        return Fail("asset \"" + assetName + "\" of bundle \"" + bundleName_ + "\" is a " + AssetTypeName(*t) +
                    ", not a " + AssetTypeName(type));
    return LoadAsset(assetName);
}

std::unique_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(const std::string& assetName,
                                                                std::optional<AssetType> type) {
    return std::make_unique<AssetBundleRequest>(AssetRef<AssetBundle>(this), assetName, type);
}

// The load runs in full inside the first call, on the calling thread; creating the request did no
// work. done_ is set whatever the outcome, so a failed load is not tried again, and a bundle that
// is gone leaves asset_ empty.
bool AssetBundleRequest::isDone() {
    if (done_) return true;
    done_ = true;
    if (AssetBundle* b = bundle_.Get()) asset_ = type_ ? b->LoadAsset(name_, *type_) : b->LoadAsset(name_);
    return true;
}

// Entries that fail are logged and left out, so the result can be shorter than the list of names.
// Textures already loaded for an earlier sprite are taken from loaded_ when their own turn comes.
std::vector<AssetRef<Asset>> AssetBundle::LoadAllAssets() {
    std::vector<AssetRef<Asset>> out;
    if (!archive_ || isDestroyed()) return out;
    for (size_t i = 0; i < archive_->entries.size(); ++i)
        if (auto a = LoadEntry(i, 0)) out.push_back(a);
    return out;
}

// Needs a loaded archive and a valid index, which the callers check. Results are shared by name,
// so two sprites on one texture get the same texture asset.
AssetRef<Asset> AssetBundle::LoadEntry(size_t index, int depth) {
    const ManifestEntry& m = archive_->entries[index];
    // A cached asset that someone has destroyed since is not returned; it is built anew and
    // replaces the old handle below.
    if (auto it = loaded_.find(m.name); it != loaded_.end() && it->second.IsAlive()) return it->second;
    if (depth > kMaxDepth)
        return Fail("bundle \"" + bundleName_ + "\": references nest too deep at \"" + m.name + "\"");
    auto dependency = [&](const std::string& name) -> AssetRef<Asset> {
        return LoadEntry(archive_->index.at(name), depth + 1);
    };
    AssetRef<Asset> result;
    try {
        switch (m.type) {
            case AssetType::Texture: {
                auto bytes = archive_->Read(m.file, kMaxEntryBytes);
                auto tex = MakeAsset<Texture2D>(ImageCodec::Decode(bytes), m.name);
                tex->setWrapMode(m.wrap);
                tex->setFilterMode(m.filter);
                tex->setReadable(m.readable);
                result = tex;
                break;
            }
            case AssetType::Sprite: {
                auto tex = dependency(m.texture).Cast<Texture2D>();
                // The failed texture has already logged its own cause. This second Fail overwrites
                // lastError_, which therefore ends with the outermost message.
                if (!tex) return Fail("bundle \"" + bundleName_ + "\": sprite \"" + m.name + "\" has no texture");
                RectF rect = m.hasRect
                                 ? m.rect
                                 : RectF{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
                // Touching the far edge is allowed: on a 64 by 64 texture a rect at x 32 with
                // width 32 ends at 64 and passes, while width 33 ends at 65 and fails.
                if (rect.x < 0 || rect.y < 0 || rect.xMax() > tex->width() || rect.yMax() > tex->height())
                    return Fail("bundle \"" + bundleName_ + "\": sprite \"" + m.name + "\" lies outside its texture");
                auto sprite = MakeAsset<Sprite>(tex, rect, m.pivot, m.pixelsPerUnit, m.name);
                sprite->setOutlines(m.outline);
                result = sprite;
                break;
            }
            case AssetType::SpriteAtlas: {
                std::vector<AssetRef<Sprite>> sprites;
                for (const auto& s : m.sprites) {
                    auto sp = dependency(s).Cast<Sprite>();
                    // One sprite that cannot be loaded fails the whole atlas; a partial one is not
                    // returned.
                    if (!sp)
                        return Fail("bundle \"" + bundleName_ + "\": atlas \"" + m.name + "\" lost sprite \"" + s +
                                    "\"");
                    sprites.push_back(sp);
                }
                result = MakeAsset<SpriteAtlasAsset>(m.name, std::move(sprites));
                break;
            }
            case AssetType::Material: {
                // The material exists before its textures are loaded. If one of them fails, the
                // return drops this handle and the unfinished material is left to the unload pass.
                auto mat = MakeAsset<Material>(m.effect, m.name);
                for (const auto& [k, c] : m.colors) mat->SetColor(k, c);
                for (const auto& [k, f] : m.floats) mat->SetFloat(k, f);
                for (const auto& [k, t] : m.textures) {
                    auto tex = dependency(t).Cast<Texture2D>();
                    if (!tex)
                        return Fail("bundle \"" + bundleName_ + "\": material \"" + m.name + "\" has no texture \"" +
                                    t + "\"");
                    mat->SetTexture(k, tex);
                }
                result = mat;
                break;
            }
            default: {
                if (!IsDataType(m.type)) return Fail("bundle: unsupported asset type");
                // The text is kept as it is, without being parsed here; just its encoding is
                // checked.
                auto bytes = archive_->Read(m.file, kMaxEntryBytes);
                std::string text(bytes.begin(), bytes.end());
                if (!simdjson::validate_utf8(text.data(), text.size()))
                    return Fail("bundle \"" + bundleName_ + "\": \"" + m.name + "\" is not UTF-8 text");
                result = MakeAsset<DataAsset>(m.type, m.name, std::move(text), m.recordType);
                break;
            }
        }
    } catch (const std::exception& e) {
        // Reading and decoding report errors by throwing. Turning them into Fail here gives
        // callers one way to see a failed load, and gives a parent entry an empty handle it can
        // test.
        return Fail("bundle \"" + bundleName_ + "\": cannot load \"" + m.name + "\": " + e.what());
    }
    // Reached on success alone, so a failed entry is tried again at the next request. The stored
    // handle counts as a holder: the unload pass will not take the asset until Unload clears this
    // map.
    loaded_[m.name] = result;
    return result;
}

// With false, the assets live on for whoever still holds them; with true, they are destroyed under
// every holder. That has to happen before the map is cleared, because the map is how they are
// found. The bundle object itself survives both.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (unloadAllLoadedObjects)
        for (auto& [name, asset] : loaded_) DestroyAsset(asset);
    loaded_.clear();
    archive_.reset();
}

// Destroying a bundle does not destroy what was loaded from it.
void AssetBundle::OnDestroy() { Unload(false); }

// The bytes are moved into the task and on into the archive, so a large bundle is not copied;
// moving them on is why the lambda is mutable. The future comes from std::async, so destroying a
// request early waits for the worker to finish.
AssetBundleCreateRequest::AssetBundleCreateRequest(std::vector<uint8_t> bytes)
    : work_(std::async(std::launch::async, [b = std::move(bytes)]() mutable { return OpenArchive(std::move(b)); })) {}

// Polls without blocking. The worker delivers a plain archive, and the bundle asset is made here,
// so this belongs on the main thread like other asset creation.
bool AssetBundleCreateRequest::isDone() {
    if (done_) return true;
    if (work_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    // Set before get, which may be called once only and rethrows what OpenArchive threw. A failure
    // thus counts as done too, with error_ filled and bundle_ left empty.
    done_ = true;
    try {
        bundle_ = MakeAsset<AssetBundle>(work_.get());
    } catch (const AssetBundleError& e) {
        error_ = e.what();
        EngineLog::Error(error_);
    } catch (const std::exception& e) {
        error_ = std::string("bundle: ") + e.what();
        EngineLog::Error(error_);
    }
    return true;
}

std::unique_ptr<AssetBundleCreateRequest> LoadAssetBundleFromMemoryAsync(std::vector<uint8_t> bytes) {
    return std::make_unique<AssetBundleCreateRequest>(std::move(bytes));
}

// Writes the zip to memory and reads it back. The map hands over its names in sorted order, which
// together with the fixed time makes the order of insertion irrelevant to the result.
std::vector<uint8_t> PackBundle(const std::map<std::string, std::vector<uint8_t>>& entries) {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (!src) throw AssetBundleError(std::string("bundle pack: ") + zip_error_strerror(&err));
    // zip_close gives up the archive's hold on the source. This extra reference keeps the finished
    // bytes reachable for the read below.
    zip_source_keep(src);
    zip_t* za = zip_open_from_source(src, ZIP_TRUNCATE, &err);
    if (!za) {
        zip_source_free(src);
        throw AssetBundleError(std::string("bundle pack: ") + zip_error_strerror(&err));
    }
    // Every entry gets one fixed time, so that the same entries always pack
    // to the same bytes (generated fixtures are checked byte for byte).
    constexpr time_t kEntryTime = 1767225600;  // 2026-01-01 00:00:00 UTC
    for (const auto& [name, data] : entries) {
        // The data is borrowed, not copied, and libzip reads it during zip_close, so the entries
        // must stay unchanged until then.
        zip_source_t* s = zip_source_buffer(za, data.data(), data.size(), 0);
        const zip_int64_t index = s ? zip_file_add(za, name.c_str(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (index < 0 || zip_file_set_mtime(za, static_cast<zip_uint64_t>(index), kEntryTime, 0) < 0) {
            // A successful add hands the source to the archive. It is freed here only if the add
            // itself failed; after a failed time change it goes with zip_discard.
            if (s && index < 0) zip_source_free(s);
            // Copied first, because the text belongs to the archive that the next line releases.
            std::string msg = zip_strerror(za);
            zip_discard(za);
            zip_source_free(src);
            throw AssetBundleError("bundle pack: cannot add \"" + name + "\": " + msg);
        }
    }
    // The entries are compressed and written here, so most write errors show up now. After a
    // failure the archive is still open and has to be discarded.
    if (zip_close(za) != 0) {
        std::string msg = zip_strerror(za);
        zip_discard(za);
        zip_source_free(src);
        throw AssetBundleError("bundle pack: " + msg);
    }
    std::vector<uint8_t> out;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(src, &st) == 0 && zip_source_open(src) == 0) {
        out.resize(static_cast<size_t>(st.size));
        zip_int64_t got = out.empty() ? 0 : zip_source_read(src, out.data(), out.size());
        zip_source_close(src);
        // A short read empties the result, so it ends in the same error as a source that could not
        // be opened.
        if (got < 0 || static_cast<size_t>(got) != out.size()) out.clear();
    }
    zip_source_free(src);
    if (out.empty()) throw AssetBundleError("bundle pack: cannot read the archive back");
    return out;
}

// Packs the regular files of a folder tree and skips symbolic links. Just the presence of
// manifest.json is required; its content is checked when the bundle is opened.
std::vector<uint8_t> PackBundle(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) throw AssetBundleError("bundle pack: \"" + folder + "\" is not a folder");
    std::map<std::string, std::vector<uint8_t>> entries;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        // Entry names are relative and use forward slashes on any platform: "art/tex/a.png" packed
        // from "art" becomes "tex/a.png", the form in which the manifest has to name it.
        std::string rel = fs::relative(it->path(), folder, ec).generic_string();
        entries[rel] = AppFile::ReadAllBytes(it->path().string());
    }
    // An error while walking ends the loop early, so it has to be caught here or a partial folder
    // would be packed.
    if (ec) throw AssetBundleError("bundle pack: " + ec.message());
    if (!entries.count("manifest.json")) throw AssetBundleError("bundle pack: \"" + folder + "\" has no manifest.json");
    return PackBundle(entries);
}

// Removes the suffix wherever it occurs, not just at the end: with S for the suffix, "aSbS"
// becomes "ab". The search resumes at the point of removal, so two in a row both go.
std::string AssetBundleFiles::StripFileSuffix(std::string_view path) {
    std::string result(path);
    for (size_t at = result.find(FILE_SUFFIX); at != std::string::npos; at = result.find(FILE_SUFFIX, at))
        result.erase(at, FILE_SUFFIX.size());
    return result;
}
