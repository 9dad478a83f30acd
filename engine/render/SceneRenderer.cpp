#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <numeric>
#include <type_traits>
#include <unordered_map>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/render/MaterialEffect.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"

namespace {

void CollectRenderers(SceneObject* o, std::vector<Renderer*>& out) {
    if (!o || o->isDestroyed() || !o->activeInHierarchy()) return;
    for (Renderer* r : o->GetComponents<Renderer>())
        if (r->isActiveAndEnabled()) out.push_back(r);
    for (SceneObject* c : o->children()) CollectRenderers(c, out);
}

void CollectCameras(SceneObject* o, std::vector<Camera*>& out) {
    if (!o || o->isDestroyed() || !o->activeInHierarchy()) return;
    for (Camera* c : o->GetComponents<Camera>())
        if (c->isActiveAndEnabled()) out.push_back(c);
    for (SceneObject* c : o->children()) CollectCameras(c, out);
}

// Where a sorting group puts its items among the others: the group's own
// layer, order and the depth of its origin in the view.
struct GroupKey {
    const SortingGroup* group = nullptr;
    int layer = 0;
    int order = 0;
    float depth = 0;
};

// The key for the items a renderer has just emitted, if it has a group.
void TagGroup(const Renderer& r, const RenderView& view, const std::vector<DrawItem>& items, size_t first,
              std::vector<GroupKey>& keys) {
    keys.resize(items.size());
    if (first >= items.size()) return;
    const SortingGroup* g = SortingGroup::Of(r);
    if (g == nullptr) return;
    Vector3 p;
    GroupKey key{g, SortingLayers::ValueOf(g->sortingLayerName()), g->sortingOrder(),
                 view.project(g->transform()->position(), p) ? p.z : items[first].depth};
    for (size_t i = first; i < items.size(); ++i) keys[i] = key;
}

// The order in which items are drawn: by layer, order, farther first, then
// the order found; a group sorts as one item by its key (ties by its first
// item's place) and its items by their own keys inside it.
std::vector<size_t> DrawOrder(std::vector<DrawItem>& items, const std::vector<GroupKey>& groups) {
    for (size_t i = 0; i < items.size(); ++i) items[i].sequence = i;
    struct Key {
        int layer, order;
        float depth;
        uint64_t sequence;
        bool operator<(const Key& o) const {
            if (layer != o.layer) return layer < o.layer;
            if (order != o.order) return order < o.order;
            if (depth != o.depth) return depth > o.depth;
            return sequence < o.sequence;
        }
    };
    std::unordered_map<const SortingGroup*, uint64_t> first;
    for (size_t i = 0; i < groups.size() && i < items.size(); ++i)
        if (groups[i].group != nullptr) first.try_emplace(groups[i].group, i);
    std::vector<Key> outer(items.size()), inner(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& d = items[i];
        inner[i] = {d.sortingLayer, d.sortingOrder, d.depth, d.sequence};
        const GroupKey* g = i < groups.size() && groups[i].group != nullptr ? &groups[i] : nullptr;
        outer[i] = g != nullptr ? Key{g->layer, g->order, g->depth, first.at(g->group)} : inner[i];
    }
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (outer[a] < outer[b]) return true;
        if (outer[b] < outer[a]) return false;
        return inner[a] < inner[b];
    });
    return order;
}

DrawState StateOf(const DrawItem& item) {
    DrawState state;
    state.texture = item.texture.Get();
    state.material = item.material.Get();
    if (item.clip) {
        state.clipEnabled = true;
        state.clip = *item.clip;
    }
    state.masks = item.masks;
    state.blend = item.blend;
    return state;
}

// Draws on `rows` of the target only.
void DrawInOrder(const std::vector<DrawItem>& items, std::span<const size_t> order, PixelBuffer& target,
                 std::span<const RowSpan> rows) {
    // Every item holds what it draws with until the loop ends, and nothing
    // reads the target in between: the frame is drawn as one batch.
    Rasterizer raster(target);
    raster.BeginBatch(rows);
    for (size_t index : order) {
        const DrawItem& item = items[index];
        raster.DrawTriangles(item.vertices, item.indices, StateOf(item));
    }
    raster.EndBatch();
}

void SortAndDraw(std::vector<DrawItem>& items, const std::vector<GroupKey>& groups, PixelBuffer& target) {
    const RowSpan whole{0, target.height - 1};
    DrawInOrder(items, DrawOrder(items, groups), target, std::span<const RowSpan>(&whole, 1));
}

std::vector<Renderer*> AllRenderers(Engine& engine) {
    std::vector<Renderer*> out;
    for (SceneObject* root : engine.roots()) CollectRenderers(root, out);
    return out;
}

}  // namespace

namespace SceneRenderer {

void DrawItems(std::vector<DrawItem>& items, PixelBuffer& target) { SortAndDraw(items, {}, target); }

void BlitThroughMaterial(PixelBuffer& target, RectInt region, const Material& material) {
    region = region.Intersect({0, 0, target.width, target.height});
    if (region.empty() || material.isDestroyed()) return;
    Texture2D source(region.width, region.height, TextureFormat::RGBA32, "post pass");
    ReadPixels(target, region, source, 0, 0);
    source.setWrapMode(TextureWrapMode::Clamp);
    source.setFilterMode(FilterMode::Point);
    const float x0 = static_cast<float>(region.x), y0 = static_cast<float>(region.y);
    const float x1 = static_cast<float>(region.xMax()), y1 = static_cast<float>(region.yMax());
    const Color32 white{255, 255, 255, 255};
    RasterVertex q[4] = {{x0, y0, 0, 0, white}, {x1, y0, 1, 0, white}, {x1, y1, 1, 1, white}, {x0, y1, 0, 1, white}};
    DrawState state;
    state.texture = &source;
    state.material = &material;
    state.blend = BlendMode::Opaque;
    Rasterizer(target).DrawQuad(q, state);
}

namespace {

uint64_t gatheredEpoch = 0;

// One camera's (or the overlay's) items for one target, gathered and put in
// drawing order.
struct Pass {
    const Camera* camera = nullptr;  // null: the screen overlay
    RectInt viewport;
    bool clears = false;
    Color32 background;
    std::vector<DrawItem> items;
    std::vector<GroupKey> groups;
    std::vector<size_t> order;
    uint64_t epoch = 0;  // gatheredEpoch once gathered
};

// Gathers a pass's items, and again while a texture they point into was
// rewritten meanwhile (the rebuilt items then point at its new contents). A
// pass whose items cannot all fit at once draws its last gathering.
template <typename Gather>
void GatherUntilSettled(Pass& pass, Gather gather) {
    constexpr int kMaxGatherings = 3;
    for (int i = 0; i < kMaxGatherings; ++i) {
        pass.items.clear();
        pass.groups.clear();
        const uint64_t before = gatheredEpoch;
        gather();
        if (gatheredEpoch == before) break;
    }
    pass.epoch = gatheredEpoch;
}

void GatherCamera(Engine& engine, const Camera& camera, int tw, int th, Pass& pass) {
    pass = Pass();
    pass.camera = &camera;
    pass.epoch = gatheredEpoch;
    pass.viewport = camera.pixelRect(tw, th);
    if (pass.viewport.empty()) return;
    pass.clears = camera.clearFlags() == CameraClearFlags::SolidColor;
    pass.background = camera.backgroundColor().ToColor32();
    const float nearZ = camera.nearClipPlane(), farZ = camera.farClipPlane();
    RenderView view;
    view.camera = &camera;
    view.viewport = pass.viewport;
    const Affine toView = camera.transform()->worldToLocal();
    view.project = [&camera, toView, tw, th, nearZ, farZ](Vector3 world, Vector3& out) {
        out = camera.ViewToScreenPoint(toView.MultiplyPoint(world), tw, th);
        return out.z >= nearZ && out.z <= farZ && std::isfinite(out.x) && std::isfinite(out.y);
    };
    const uint32_t mask = camera.cullingMask();
    GatherUntilSettled(pass, [&] {
        for (Renderer* r : AllRenderers(engine)) {
            if (r->isScreenOverlay()) continue;
            int layer = r->object()->layer();
            if (layer < 0 || layer > 31 || !(mask & (1u << layer))) continue;
            const size_t first = pass.items.size();
            r->Emit(view, pass.items);
            TagGroup(*r, view, pass.items, first, pass.groups);
        }
    });
    // Nothing outside the viewport.
    for (DrawItem& item : pass.items) item.clip = item.clip ? item.clip->Intersect(pass.viewport) : pass.viewport;
    pass.order = DrawOrder(pass.items, pass.groups);
}

void GatherOverlay(Engine& engine, int width, int height, Pass& pass) {
    pass = Pass();
    RenderView overlay;
    overlay.viewport = pass.viewport = {0, 0, width, height};
    overlay.project = [](Vector3 world, Vector3& out) {
        out = world;
        return true;
    };
    GatherUntilSettled(pass, [&] {
        for (Renderer* r : AllRenderers(engine)) {
            if (!r->isScreenOverlay()) continue;
            const size_t first = pass.items.size();
            r->Emit(overlay, pass.items);
            TagGroup(*r, overlay, pass.items, first, pass.groups);
        }
    });
    // Overlays go by order and hierarchy only.
    for (DrawItem& item : pass.items) item.depth = 0;
    for (GroupKey& g : pass.groups) g.depth = 0;
    pass.order = DrawOrder(pass.items, pass.groups);
}

// Draws the pass on `rows` of the target only (sorted and apart): its
// clear and its items in drawing order, or only those from item `first` to
// before `end` (from `first` on, over what the target holds there: the
// clear and the items before them; no clear).
void DrawPass(const Pass& pass, PixelBuffer& target, std::span<const RowSpan> rows, size_t first = 0,
              size_t end = SIZE_MAX) {
    const RectInt& vp = pass.viewport;
    if (vp.empty()) return;
    if (pass.clears && first == 0)
        for (const RowSpan& r : rows)
            for (int y = std::max(vp.y, r.lo); y <= std::min(vp.yMax() - 1, r.hi); ++y)
                std::fill(&target.at(vp.x, y), &target.at(vp.x, y) + vp.width, pass.background);
    end = std::min(end, pass.order.size());
    if (first < end)
        DrawInOrder(pass.items, std::span<const size_t>(pass.order).subspan(first, end - first), target, rows);
}

// Whether the pass clears the whole screen before drawing (then nothing
// under it needs to be black).
bool ClearsWholeScreen(const Pass& pass, const PixelBuffer& screen) {
    return pass.clears && pass.viewport == RectInt{0, 0, screen.width, screen.height};
}

void DrawPass(const Pass& pass, PixelBuffer& target) {
    const RowSpan whole{0, target.height - 1};
    DrawPass(pass, target, std::span<const RowSpan>(&whole, 1));
}

// The rows of the target an item may draw on: those its vertices span (a
// pixel row more each way, for the snapping), within its clip. Vertices
// that are not finite are left out, as their triangles are not drawn.
RowSpan RowsOf(const DrawItem& item, int height) {
    float lo = std::numeric_limits<float>::infinity(), hi = -lo;
    for (const RasterVertex& v : item.vertices)
        if (std::isfinite(v.x) && std::isfinite(v.y)) {
            lo = std::min(lo, v.y);
            hi = std::max(hi, v.y);
        }
    if (lo > hi) return {};
    double top = height - 1, bottom = 0;
    if (item.clip) {
        top = std::min(top, static_cast<double>(item.clip->yMax()) - 1);
        bottom = std::max(bottom, static_cast<double>(item.clip->y));
    }
    const double first = std::max(bottom, std::floor(static_cast<double>(lo)) - 1);
    const double last = std::min(top, std::ceil(static_cast<double>(hi)) + 1);
    if (first > last) return {};
    return {static_cast<int>(first), static_cast<int>(last)};
}

// Everything of a frame's passes that reaches a pixel, as bytes: two frames
// with equal records draw equal pixels. Textures count by identity, size,
// sampling and version (every write of their pixels moves it on, Apply()
// included, which writers through mutableBuffer() call), materials by their
// effect and every property it reads, written once per frame each. Each
// item's part is kept apart, with the rows it may draw on, so that two
// frames' records tell which rows may differ (ChangedRows).
class FrameRecord {
public:
    void Begin(int width, int height) {
        bytes_.clear();
        materials_.clear();
        materialIndex_.clear();
        materialParts_.assign(1, Part{});  // index 0: no material
        items_.clear();
        passes_.clear();
        height_ = height;
        Put(bytes_, width);
        Put(bytes_, height);
        header_ = bytes_.size();
    }
    void Add(const Pass& pass) {
        PassPart part{{bytes_.size(), 0, 0}, items_.size(), pass.order.size()};
        Put(bytes_, pass.camera != nullptr);
        Put(bytes_, pass.viewport);
        Put(bytes_, pass.clears);
        if (pass.clears) Put(bytes_, pass.background);
        part.head.end = bytes_.size();
        passes_.push_back(part);
        Put(bytes_, pass.order.size());
        for (size_t index : pass.order) AddItem(pass.items[index]);
    }
    bool operator==(const FrameRecord& o) const { return bytes_ == o.bytes_ && materials_ == o.materials_; }

    // The rows on which a frame recorded as `next` may differ from one
    // recorded as `last` (sorted, apart, merged where close), drawn on
    // the same target: those that any item found in only one of them
    // reaches. Items are matched in order, so an item that moved among
    // the others counts as found in one only. False where the frames
    // differ everywhere: the screen's size, the passes, or a pass's
    // viewport or clear.
    // `firstSame`: how many of the first pass's items lead unchanged.
    static bool ChangedRows(const FrameRecord& last, const FrameRecord& next, std::vector<RowSpan>& rows,
                            size_t& firstSame) {
        rows.clear();
        firstSame = 0;
        if (last.passes_.size() != next.passes_.size() || !SameHeader(last, next)) return false;
        std::vector<RowSpan> found;
        for (size_t p = 0; p < last.passes_.size(); ++p) {
            const PassPart &a = last.passes_[p], &b = next.passes_[p];
            if (!SameBytes(last, a.head, next, b.head)) return false;
            const size_t same = MatchItems(last, a, next, b, found);
            if (p == 0) firstSame = same;
        }
        // Spans a few rows apart become one, as drawing the rows between
        // costs less than visiting every draw once more.
        JoinRowSpans(found, 7);
        rows = std::move(found);
        return true;
    }

    // Whether two frames begin alike: the screen, the first pass's camera,
    // viewport and clear, and its first `count` items.
    static bool SameStart(const FrameRecord& a, const FrameRecord& b, size_t count) {
        if (a.passes_.empty() || b.passes_.empty() || !SameHeader(a, b)) return false;
        const PassPart &x = a.passes_.front(), &y = b.passes_.front();
        if (!SameBytes(a, x.head, b, y.head) || x.count < count || y.count < count) return false;
        for (size_t i = 0; i < count; ++i)
            if (!SameItem(a, x.first + i, b, y.first + i)) return false;
        return true;
    }

private:
    using Bytes = std::vector<unsigned char>;
    // Bytes [begin, end) of the record, and a hash of them.
    struct Part {
        size_t begin = 0, end = 0;
        uint64_t hash = 0;
    };
    struct ItemPart {
        Part bytes;
        uint32_t material = 0;  // its part in materialParts_
        RowSpan rows;
    };
    struct PassPart {
        Part head;
        size_t first = 0, count = 0;  // its items in items_
    };

    template <class T>
    static void Put(Bytes& out, const T& v) {
        static_assert(std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>);
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        out.insert(out.end(), p, p + sizeof v);
    }
    static void Put(Bytes& out, const std::string& text) {
        Put(out, text.size());
        out.insert(out.end(), text.begin(), text.end());
    }
    static void Put(Bytes& out, const RectInt& r) { Put(out, std::array<int, 4>{r.x, r.y, r.width, r.height}); }
    static void Put(Bytes& out, const RectF& r) { Put(out, std::array<float, 4>{r.x, r.y, r.width, r.height}); }
    static void Put(Bytes& out, Color32 c) { Put(out, std::array<uint8_t, 4>{c.r, c.g, c.b, c.a}); }
    static void Put(Bytes& out, Color c) { Put(out, std::array<float, 4>{c.r, c.g, c.b, c.a}); }
    static void Put(Bytes& out, Vec4f v) { Put(out, std::array<float, 4>{v.x, v.y, v.z, v.w}); }
    static void Put(Bytes& out, Vector2 v) { Put(out, std::array<float, 2>{v.x, v.y}); }
    static void PutTexture(Bytes& out, const Texture2D* t) {
        Put(out, t != nullptr ? t->instanceId() : 0);
        if (t == nullptr) return;
        Put(out, t->version());
        Put(out, std::array<int, 4>{t->width(), t->height(), static_cast<int>(t->wrapMode()),
                                    static_cast<int>(t->filterMode())});
    }
    static uint64_t Hash(const Bytes& bytes, size_t begin, size_t end) {
        return std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(bytes.data()) + begin, end - begin));
    }
    static bool SameBytes(const FrameRecord& a, const Part& pa, const FrameRecord& b, const Part& pb) {
        return pa.end - pa.begin == pb.end - pb.begin &&
               std::equal(a.bytes_.begin() + pa.begin, a.bytes_.begin() + pa.end, b.bytes_.begin() + pb.begin);
    }
    // Whether two records were made for the same screen size.
    static bool SameHeader(const FrameRecord& a, const FrameRecord& b) {
        return SameBytes(a, {0, a.header_, 0}, b, {0, b.header_, 0});
    }
    // Whether item i of a and item j of b draw the same: their bytes, and
    // their materials' (whose places among each frame's materials may differ).
    static bool SameItem(const FrameRecord& a, size_t i, const FrameRecord& b, size_t j) {
        const ItemPart &x = a.items_[i], &y = b.items_[j];
        if (x.bytes.hash != y.bytes.hash || !SameBytes(a, x.bytes, b, y.bytes)) return false;
        if ((x.material == 0) != (y.material == 0)) return false;
        if (x.material == 0) return true;
        const Part &mx = a.materialParts_[x.material], &my = b.materialParts_[y.material];
        return mx.end - mx.begin == my.end - my.begin &&
               std::equal(a.materials_.begin() + mx.begin, a.materials_.begin() + mx.end,
                          b.materials_.begin() + my.begin);
    }

    // Pairs the items of pass a of `last` with equal ones of pass b of
    // `next`, in order (the common start and end, then each later item of
    // `next` with the first equal one of `last` after the last pair), and
    // adds the rows of every item left without a pair.
    // The common start's length is returned.
    static size_t MatchItems(const FrameRecord& last, const PassPart& a, const FrameRecord& next, const PassPart& b,
                             std::vector<RowSpan>& rows) {
        const size_t n = a.count, m = b.count;
        size_t start = 0, end = 0;
        while (start < n && start < m && SameItem(last, a.first + start, next, b.first + start)) ++start;
        while (end < n - start && end < m - start && SameItem(last, a.first + n - 1 - end, next, b.first + m - 1 - end))
            ++end;
        if (start + end == n && start + end == m) return start;
        // The middle of `last`, by hash and then place.
        std::vector<std::pair<uint64_t, size_t>> candidates;
        for (size_t i = start; i < n - end; ++i) candidates.emplace_back(last.items_[a.first + i].bytes.hash, i);
        std::sort(candidates.begin(), candidates.end());
        std::vector<bool> paired(n, false);
        size_t after = start;  // places of `last` from here on may still pair
        for (size_t j = start; j < m - end; ++j) {
            const uint64_t hash = next.items_[b.first + j].bytes.hash;
            auto it = std::lower_bound(candidates.begin(), candidates.end(), std::make_pair(hash, after));
            for (; it != candidates.end() && it->first == hash; ++it)
                if (SameItem(last, a.first + it->second, next, b.first + j)) break;
            if (it != candidates.end() && it->first == hash) {
                paired[it->second] = true;
                after = it->second + 1;
            } else {
                rows.push_back(next.items_[b.first + j].rows);
            }
        }
        for (size_t i = start; i < n - end; ++i)
            if (!paired[i]) rows.push_back(last.items_[a.first + i].rows);
        return start;
    }

    void AddItem(const DrawItem& item) {
        const DrawState state = StateOf(item);
        ItemPart part;
        part.material = MaterialIndex(state.material);
        Put(bytes_, part.material);
        part.bytes.begin = bytes_.size();
        PutTexture(bytes_, state.texture);
        Put(bytes_, state.clipEnabled);
        Put(bytes_, state.clip);
        Put(bytes_, static_cast<int>(state.blend));
        Put(bytes_, item.masks.size());
        for (const AlphaMaskLayer& m : item.masks) {
            PutTexture(bytes_, m.texture);
            Put(bytes_, m.textureRect);
            Put(bytes_, m.targetRect);
        }
        Put(bytes_, item.vertices.size());
        for (const RasterVertex& v : item.vertices) {
            Put(bytes_, std::array<float, 4>{v.x, v.y, v.u, v.v});
            Put(bytes_, v.color);
        }
        Put(bytes_, item.indices.size());
        const auto* p = reinterpret_cast<const unsigned char*>(item.indices.data());
        bytes_.insert(bytes_.end(), p, p + item.indices.size() * sizeof(uint32_t));
        part.bytes.end = bytes_.size();
        part.bytes.hash = Hash(bytes_, part.bytes.begin, part.bytes.end);
        part.rows = RowsOf(item, height_);
        items_.push_back(part);
    }

    // The material's place among this frame's materials, its state written
    // there the first time it is met: its effect, every colour, float and
    // texture set on it, and each property its effect reads as the effect
    // sees it (an effect names what it reads).
    uint32_t MaterialIndex(const Material* m) {
        if (m == nullptr) return 0;
        auto [it, added] = materialIndex_.try_emplace(m, static_cast<uint32_t>(materialIndex_.size() + 1));
        if (!added) return it->second;
        Bytes& out = materials_;
        const MaterialEffect& effect = MaterialEffects::Find(m->effectName());
        Put(out, it->second);
        Part part{out.size(), 0, 0};
        Put(out, reinterpret_cast<uintptr_t>(&effect));
        Put(out, m->colors().size());
        for (const auto& [name, c] : m->colors()) Put(out, name), Put(out, c);
        Put(out, m->floats().size());
        for (const auto& [name, f] : m->floats()) Put(out, name), Put(out, f);
        Put(out, m->textures().size());
        for (const auto& [name, t] : m->textures()) Put(out, name), PutTexture(out, t.Get());
        for (const std::string& name : effect.properties()) {
            Put(out, name);
            Put(out, m->GetColor(name));
            Put(out, m->GetFloat(name));
            Put(out, m->GetVector(name));
            PutTexture(out, m->GetTexture(name).Get());
            Put(out, m->GetTextureScale(name));
            Put(out, m->GetTextureOffset(name));
        }
        part.end = out.size();
        materialParts_.push_back(part);
        return it->second;
    }

    std::vector<unsigned char> bytes_;
    std::vector<unsigned char> materials_;
    std::unordered_map<const Material*, uint32_t> materialIndex_;
    std::vector<Part> materialParts_;
    std::vector<ItemPart> items_;
    std::vector<PassPart> passes_;
    size_t header_ = 0;
    int height_ = 0;
};

bool RenderFrame(Engine& engine, PixelBuffer* screen, FrameMemo* memo);

}  // namespace

struct FrameMemo::State {
    FrameRecord last, next;
    bool valid = false;
    std::vector<RowSpan> rowsDrawn;
    size_t itemsKept = 0;
    // The screen as it stood after its first pass's first `count` items in
    // the frame `record` holds (black or cleared before them). A frame that
    // begins alike starts from these pixels on the rows it draws, and its
    // first pass draws from item `count` on.
    struct KeptStart {
        PixelBuffer pixels;
        FrameRecord record;
        size_t count = 0;
        bool valid = false;
        std::array<size_t, 8> firstSame{};  // the last frames' unchanged leading items
        uint64_t frames = 0;
        uint64_t takenAt = 0;  // the frame it was taken in
    } start;
    // What each camera drawing into a texture drew there last, and the
    // texture's version right after.
    struct TexturePass {
        FrameRecord last, next;
        bool valid = false;
        int32_t texture = 0;
        uint64_t version = 0;
        uint64_t frame = 0;
    };
    std::unordered_map<int32_t, TexturePass> textures;
    uint64_t frame = 0;
};

FrameMemo::FrameMemo() : state_(std::make_unique<State>()) {}
FrameMemo::~FrameMemo() = default;
void FrameMemo::Forget() { state_->valid = false; }
const std::vector<RowSpan>& FrameMemo::rowsDrawn() const { return state_->rowsDrawn; }
size_t FrameMemo::itemsKept() const { return state_->itemsKept; }

void InvalidateGathered() { ++gatheredEpoch; }

void RenderCamera(Engine& engine, const Camera& camera, PixelBuffer& target) {
    Pass pass;
    GatherCamera(engine, camera, target.width, target.height, pass);
    DrawPass(pass, target);
}

void Render(Engine& engine, PixelBuffer* screen) { RenderFrame(engine, screen, nullptr); }

bool RenderChanged(Engine& engine, PixelBuffer* screen, FrameMemo& memo) { return RenderFrame(engine, screen, &memo); }

namespace {

// Whether any item of the pass reads the texture it draws into.
bool ReadsItsTarget(const Pass& pass, const Texture2D& target) {
    for (const DrawItem& item : pass.items) {
        if (item.texture.Get() == &target) return true;
        for (const AlphaMaskLayer& m : item.masks)
            if (m.texture == &target) return true;
        if (const Material* m = item.material.Get())
            for (const auto& [name, t] : m->textures())
                if (t.Get() == &target) return true;
    }
    return false;
}

// A texture camera's pass. With a memo, a pass that clears the whole
// texture and has no post-render hook is drawn only when its record differs
// from the one it drew last, or when the texture was written since; and
// then only on the rows that may differ, unless an item reads the texture.
void DrawIntoTexture(Engine& engine, const Camera& camera, RenderTexture& texture, FrameMemo* memo) {
    Pass pass;
    const uint64_t epochBefore = gatheredEpoch;
    GatherCamera(engine, camera, texture.width(), texture.height(), pass);
    if (memo == nullptr) {
        DrawPass(pass, texture.mutableBuffer());
        texture.Apply();
        return;
    }
    FrameMemo::State& state = memo->state();
    FrameMemo::State::TexturePass& kept = state.textures[camera.instanceId()];
    kept.frame = state.frame;
    kept.next.Begin(texture.width(), texture.height());
    kept.next.Add(pass);
    // A post-render hook works on what the pass drew (a post pass would
    // go over its own last result): such a pass draws every frame.
    const bool whole =
        pass.clears && pass.viewport == RectInt{0, 0, texture.width(), texture.height()} && !camera.onPostRender;
    const bool settled = gatheredEpoch == epochBefore;
    const bool holdsLast =
        whole && settled && kept.valid && kept.texture == texture.instanceId() && kept.version == texture.version();
    if (holdsLast && kept.next == kept.last) return;
    std::vector<RowSpan> rows;
    size_t firstSame = 0;
    if (holdsLast && !ReadsItsTarget(pass, texture) &&
        FrameRecord::ChangedRows(kept.last, kept.next, rows, firstSame)) {
        // Rows that no change reaches keep their pixels, and the texture
        // its version.
        if (!rows.empty()) {
            DrawPass(pass, texture.mutableBuffer(), rows);
            texture.Apply();
        }
    } else {
        DrawPass(pass, texture.mutableBuffer());
        texture.Apply();
    }
    kept.valid = whole && settled;
    kept.texture = texture.instanceId();
    kept.version = texture.version();
    std::swap(kept.last, kept.next);
}

bool RenderFrame(Engine& engine, PixelBuffer* screen, FrameMemo* memo) {
    if (memo != nullptr) {
        // Texture cameras gone since the last frame are forgotten.
        FrameMemo::State& state = memo->state();
        std::erase_if(state.textures, [&](const auto& kept) { return kept.second.frame + 1 < state.frame; });
        ++state.frame;
    }
    std::vector<Camera*> cameras;
    for (SceneObject* root : engine.roots()) CollectCameras(root, cameras);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    // With a memo, the screen's passes are gathered first and drawn only
    // when their record differs from the last frame's. Where something must
    // see the screen between passes (a screen camera's post-render hook, a
    // later camera drawing into a texture), the passes so far are drawn and
    // the frame goes on drawing as it gathers.
    std::vector<Pass> pending;
    bool drawing = memo == nullptr || screen == nullptr;
    const uint64_t epochBefore = gatheredEpoch;
    auto drawPending = [&] {
        for (Pass& pass : pending) {
            // A later pass's gathering rewrote a texture this one's items
            // point into: gather it afresh.
            if (pass.epoch != gatheredEpoch) {
                if (pass.camera) GatherCamera(engine, *pass.camera, screen->width, screen->height, pass);
                else GatherOverlay(engine, screen->width, screen->height, pass);
            }
            DrawPass(pass, *screen);
        }
        pending.clear();
    };
    auto startDrawing = [&] {
        if (drawing) return;
        drawing = true;
        memo->Forget();
        memo->state().rowsDrawn.assign(1, RowSpan{0, screen->height - 1});
        memo->state().itemsKept = 0;
        // What no camera clears or draws is black, not the last frame's
        // pixels: a scene moved aside leaves no trails behind. (A first
        // pass that clears the whole screen leaves nothing to fill.)
        if (pending.empty() || !ClearsWholeScreen(pending.front(), *screen)) screen->Fill({0, 0, 0, 255});
        drawPending();
    };
    for (Camera* cam : cameras) {
        if (cam->isDestroyed() || !cam->isActiveAndEnabled()) continue;  // a post-render hook may turn one off
        AssetRef<RenderTexture> rt = cam->targetTexture();
        if (RenderTexture* t = rt.Get()) {
            if (!pending.empty()) startDrawing();
            DrawIntoTexture(engine, *cam, *t, memo);
        } else if (!screen) {
            continue;
        } else if (!drawing && !cam->onPostRender) {
            pending.emplace_back();
            GatherCamera(engine, *cam, screen->width, screen->height, pending.back());
        } else {
            startDrawing();
            RenderCamera(engine, *cam, *screen);
        }
        if (cam->onPostRender) {
            auto hook = cam->onPostRender;  // the hook may replace itself
            hook(*cam);
        }
    }
    if (!screen) return false;
    Pass overlay;
    GatherOverlay(engine, screen->width, screen->height, overlay);
    if (drawing) {
        DrawPass(overlay, *screen);
        return true;
    }
    pending.push_back(std::move(overlay));
    FrameMemo::State& state = memo->state();
    state.next.Begin(screen->width, screen->height);
    for (const Pass& pass : pending) state.next.Add(pass);
    // A record made while a texture was rewritten under the gathered items
    // does not tell what was drawn: the next frame draws in full.
    const bool settled = gatheredEpoch == epochBefore;
    if (state.valid && settled && state.next == state.last) {
        state.rowsDrawn.clear();
        state.itemsKept = 0;
        return false;
    }
    // An empty screen has no rows to draw in part.
    if (!settled || screen->empty()) {
        startDrawing();
        state.valid = settled;
        std::swap(state.last, state.next);
        return true;
    }
    // Only the rows that may differ are drawn, as the whole frame draws
    // them: black where no first pass clears the whole screen, then every
    // pass on those rows.
    std::vector<RowSpan> rows;
    size_t firstSame = 0;
    const RowSpan whole{0, screen->height - 1};
    if (!state.valid || !FrameRecord::ChangedRows(state.last, state.next, rows, firstSame)) rows.assign(1, whole);
    const int rowCount = static_cast<int>(RowCount(rows));
    // The kept start serves a frame that begins as its frame did. It is
    // taken again, in a frame then drawn whole, where the first change of
    // the last frames lies well past it, or where it serves no more; only
    // in a frame that draws at least half the screen anyway, and at most
    // once a second, so that a start that keeps changing costs few whole
    // frames.
    FrameMemo::State::KeptStart& kept = state.start;
    kept.firstSame[kept.frames++ % kept.firstSame.size()] = firstSame;
    const size_t steady =
        kept.frames >= kept.firstSame.size() ? *std::min_element(kept.firstSame.begin(), kept.firstSame.end()) : 0;
    constexpr size_t kFewest = 8;  // items a kept start must hold to be worth its copy
    const bool serves = kept.valid && kept.pixels.width == screen->width && kept.pixels.height == screen->height &&
                        FrameRecord::SameStart(kept.record, state.next, kept.count);
    constexpr uint64_t kFramesApart = 60;
    const bool retake = steady >= kFewest && (!serves || steady >= kept.count + kFewest) &&
                        2 * rowCount >= screen->height && (!kept.valid || kept.frames >= kept.takenAt + kFramesApart);
    if (retake) rows.assign(1, whole);
    const Pass& first = pending.front();
    state.itemsKept = serves && !retake ? kept.count : 0;
    if (serves && !retake) {
        for (const RowSpan& r : rows)
            std::copy(&kept.pixels.at(0, r.lo), &kept.pixels.at(0, r.hi) + screen->width, &screen->at(0, r.lo));
        DrawPass(first, *screen, rows, kept.count);
    } else {
        if (!ClearsWholeScreen(first, *screen))
            for (const RowSpan& r : rows)
                std::fill(&screen->at(0, r.lo), &screen->at(0, r.hi) + screen->width, Color32{0, 0, 0, 255});
        if (retake) {
            // The first items, the pixels kept, then the rest.
            DrawPass(first, *screen, std::span<const RowSpan>(&whole, 1), 0, steady);
            kept.pixels = *screen;
            kept.record = state.next;
            kept.count = steady;
            kept.valid = true;
            kept.takenAt = kept.frames;
            DrawPass(first, *screen, rows, steady);
        } else {
            DrawPass(first, *screen, rows);
        }
    }
    for (size_t p = 1; p < pending.size(); ++p) DrawPass(pending[p], *screen, rows);
    state.rowsDrawn = std::move(rows);
    state.valid = true;
    std::swap(state.last, state.next);
    return !state.rowsDrawn.empty();
}

}  // namespace

}  // namespace SceneRenderer
