/*
 * Builds the textured floor and the two walls of the room, with the strips along their edges, and
 * swaps their coverings. Setting an item only records it on the surface. A trial then loads the
 * changed bundles, packs the edge pictures into one shared atlas and rebuilds the changed surfaces
 * in a callback. Applying runs the trial first and then commits the items, with their history and
 * cache upkeep. An entry previews one new item while a menu is open and ends by confirming it or
 * by bringing the former one back.
 */
#include "room/space/RoomPlane.h"

#include <algorithm>
#include <cmath>

#include "base/AppDebug.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialEffect.h"
#include "engine/render/Renderers.h"
#include "engine/render/Texture2D.h"
#include "engine/template/TemplateRegistry.h"
#include "model/master/room/MstRoomData.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserRoomData.h"
#include "net/atlas/ImagePacker.h"
#include "room/space/RoomAssets.h"
#include "room/space/RoomBackground.h"
#include "room/space/RoomContentMenu.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomCoveringEntry.h"
#include "room/space/RoomFurnitureHistory.h"
#include "room/space/RoomGrid.h"
#include "room/space/RoomGridFloorManager.h"
#include "room/space/RoomGridWallManager.h"
#include "room/space/RoomResourcesCache.h"
#include "room/space/RoomUtility.h"

using RoomCoveringEntry::FindUserItem;
using RoomCoveringEntry::NameOf;
using HISTORY = DEFINE_APP::ROOM::HISTORY_TYPE;

namespace {

// The name has no file suffix: the cache is asked with it as it is, while Trial adds the suffix
// for the preload.
std::string BundleOf(const std::string& roomItemId) { return DEFINE_APP::ROOM::ASSET_BUNDLE::GetRoomItem(roomItemId); }

}  // namespace

RoomPlaneData::RoomPlaneData(std::string meshName) : mesh(Mesh::Create(std::move(meshName))) {}

// Pictures and meshes.

namespace RoomPlaneMath {

// Repeats the pattern once per two cells and blends the overlap picture over it. The result is a
// new texture that the caller must destroy: a size of 10 with a 128-pixel pattern gives five
// copies, 640 pixels wide.
AssetRef<Texture2D> CreateMixedWallTexture(const Texture2D& pattern, const Texture2D* overlap, int roomSizeX,
                                           int roomSizeMinX) {
    const int w = pattern.width(), h = pattern.height();
    const int n = roomSizeX / 2;
    // A room narrower than two cells still shows its pattern once.
    const int copies = std::max(1, n);
    auto mixed = Texture2D::Create(w * copies, h);
    PixelBuffer& out = mixed->mutableBuffer();
    const PixelBuffer& in = pattern.buffer();
    // Pixels are stored row by row, so each copy is written one row at a time, shifted right by
    // its index times the pattern width.
    for (int i = 0; i < copies; ++i)
        for (int y = 0; y < h; ++y)
            std::copy_n(&in.pixels[static_cast<size_t>(y) * w], w,
                        &out.pixels[static_cast<size_t>(y) * out.width + i * w]);
    if (overlap && n >= 1) {
        // The overlap is inset by half the cells beyond the minimum size, at half a pattern per
        // cell. For size 10, minimum 6 and a 128-pixel pattern, the offset is 2 * 64 = 128 and the
        // width at most 640 - 256 = 384, the three patterns of the smallest room.
        const int offset = ((roomSizeX - roomSizeMinX) / 2) * (w / 2);
        const int width = std::min(overlap->width(), w * n - 2 * offset);
        const int height = std::min(overlap->height(), h);
        const PixelBuffer& o = overlap->buffer();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int tx = offset + x;
                // A room below the minimum size has a negative offset, so columns that fall
                // outside the picture are dropped.
                if (tx < 0 || tx >= out.width) continue;
                Color32& c = out.at(tx, y);
                const Color32 s = o.at(x, y);
                const float a = s.a / 255.0f;
                // Moves a channel toward the overlap by its alpha: 100 toward 200 at alpha 128
                // gives 150 after rounding.
                auto mix = [a](uint8_t l, uint8_t r) {
                    return static_cast<uint8_t>(std::lround(std::clamp(l + (r - l) * a, 0.0f, 255.0f)));
                };
                // The pattern's own alpha is kept, so the overlap changes the colour but not the
                // transparency.
                c = {mix(c.r, s.r), mix(c.g, s.g), mix(c.b, s.b), c.a};
            }
        }
    }
    mixed->Apply();
    return mixed;
}

// Four corners for the first picture, then four for the second, each clockwise from the upper
// left. The one-pixel inset keeps filtering from picking up neighbours in the atlas: a picture 64
// wide at x 0 in a 256-wide atlas spans 1/256 to 63/256.
std::array<Vector2, 8> CreateEdgeUvs(int W, int H, const RectInt& e1, const RectInt& e2) {
    std::array<Vector2, 8> uv{};
    const float fw = static_cast<float>(W), fh = static_cast<float>(H);
    for (int k = 0; k < 2; ++k) {
        const RectInt& r = k == 0 ? e1 : e2;
        const float x = static_cast<float>(r.x), y = static_cast<float>(r.y);
        const float w = static_cast<float>(r.width), h = static_cast<float>(r.height);
        uv[k * 4 + 0] = {(x + 1) / fw, (y + h - 1) / fh};
        uv[k * 4 + 1] = {(x + w - 1) / fw, (y + h - 1) / fh};
        uv[k * 4 + 2] = {(x + w - 1) / fw, (y + 1) / fh};
        uv[k * 4 + 3] = {(x + 1) / fw, (y + 1) / fh};
    }
    return uv;
}

// Returns two strips of four vertices each, in the order that CreateEdgeUvs and EdgeTriangles
// expect. The corners must come as the surfaces' Prepare methods store them: left, top, right,
// bottom for the floor, and clockwise from the upper left for a wall.
std::array<Vector3, 8> CreateEdgeVertices(Surface surface, const std::array<Vector3, 4>& c, float t, Vector2 d) {
    auto P = [&](int i) { return Vector3{c[static_cast<size_t>(i)].x, c[static_cast<size_t>(i)].y, 0}; };
    auto lowered = [t](Vector3 p) { return Vector3{p.x, p.y - t, 0}; };
    auto raised = [t](Vector3 p) { return Vector3{p.x, p.y + t, 0}; };
    std::array<Vector3, 8> v{};
    switch (surface) {
        case Surface::FLOOR:
            // The strips hang below the two front sides, left to bottom and bottom to right.
            v = {P(0), P(3), lowered(P(3)), lowered(P(0)), P(3), P(2), lowered(P(2)), lowered(P(3))};
            break;
        case Surface::LWALL:
            v[0] = P(0);
            // The outer strip starts one thickness below the wall's corner, so that it also covers
            // the end of the floor's strip.
            v[1] = lowered(P(3));
            v[2] = {v[1].x - t * d.x, v[1].y + t * d.y, 0};
            v[3] = {P(0).x - t * d.x, P(0).y + t * d.y, 0};
            v[4] = P(1);
            v[5] = P(0);
            // The top strip reuses the outer strip's upper corner, which joins the two without a
            // gap.
            v[6] = v[3];
            v[7] = raised(P(1));
            break;
        // The mirror image of the left wall: the outer strip runs down the right side and is
        // pushed the other way in x.
        case Surface::RWALL:
            v[0] = P(1);
            v[1] = lowered(P(2));
            v[2] = {v[1].x + t * d.x, v[1].y + t * d.y, 0};
            v[3] = {P(1).x + t * d.x, P(1).y + t * d.y, 0};
            v[4] = P(0);
            v[5] = P(1);
            v[6] = v[3];
            v[7] = raised(P(0));
            break;
    }
    return v;
}

// Mirroring the right wall's vertices reverses their winding, so its triangles are listed the
// other way round to face the same side as the others.
std::array<int32_t, 12> EdgeTriangles(Surface surface) {
    if (surface == Surface::RWALL) return {2, 1, 0, 2, 0, 3, 6, 5, 4, 6, 4, 7};
    return {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4};
}

}  // namespace RoomPlaneMath

// Drawers.

MeshRenderer* RoomPlaneDrawer::meshRenderer() { return object()->GetOrAddComponent<MeshRenderer>(); }
MeshFilter* RoomPlaneDrawer::meshFilter() { return object()->GetOrAddComponent<MeshFilter>(); }

void RoomPlaneDrawer::Prepare(RoomPlaneData& data) {
    meshRenderer()->SetSharedMaterial(data.material);
    Mesh& mesh = *data.mesh.Get();
    mesh.vertices.clear();
    // Vertices stay flat, since SetDrawOrder gives the whole object its depth.
    for (Vector3 v : data.vertices) mesh.vertices.push_back({v.x, v.y, 0});
    mesh.uv = data.uvs;
    mesh.triangles = data.triangles;
    meshFilter()->SetSharedMesh(data.mesh);
    SetDrawOrder(data.drawOrder);
}

// Sorting order and depth are set together here; changing one alone would let them disagree.
void RoomPlaneDrawer::SetDrawOrder(int drawOrder) {
    meshRenderer()->SetSortingOrder(drawOrder);
    Vector3 p = transform()->localPosition();
    p.z = RoomUtility::DrawOrderToDepth(drawOrder);
    transform()->SetLocalPosition(p);
}

// Surfaces.

std::string RoomPlaneBase::shaderPath() const { return MaterialEffects::kRoomPlane; }
std::string RoomPlaneFloor::shaderPath() const { return MaterialEffects::kRoomPlaneFloor; }

void RoomPlaneBase::Prepare(RoomContext* context) {
    context_ = context;
    beforeItemData_.reset();
}

void RoomPlaneFloor::Prepare(RoomContext* context) {
    RoomPlaneBase::Prepare(context);
    if (auto* floor = context->gridFloorManager; floor && floor->isPrepared()) {
        // This order matters: CreatePlane pairs the corners with its texture coordinates by index.
        // Without a prepared grid the stored corners stay as they were.
        planeVertices_ = {floor->GetLeft()->GetLeft(), floor->GetTop()->GetTop(), floor->GetRight()->GetRight(),
                          floor->GetBottom()->GetBottom()};
    }
}

void RoomPlaneWall::Prepare(RoomContext* context) {
    RoomPlaneBase::Prepare(context);
    auto* wall = context->gridWallManager;
    if (!wall || !wall->isPrepared()) return;
    const bool left = surface() == RoomPlaneMath::Surface::LWALL;
    RoomGridWall* lt = left ? wall->GetLSideLeftTop() : wall->GetRSideLeftTop();
    RoomGridWall* rt = left ? wall->GetLSideRightTop() : wall->GetRSideRightTop();
    RoomGridWall* rb = left ? wall->GetLSideRightBottom() : wall->GetRSideRightBottom();
    RoomGridWall* lb = left ? wall->GetLSideLeftBottom() : wall->GetRSideLeftBottom();
    // Clockwise from the upper left, the order CreatePlane and CreateEdgeVertices index by.
    planeVertices_ = {lt->GetLeftTop(), rt->GetRightTop(), rb->GetRightBottom(), lb->GetLeftBottom()};
}

std::string RoomPlaneBase::itemId() const { return itemData_ ? itemData_->room_item_id() : std::string(); }

// The changed flag is taken afresh on each call, so the last item set decides whether the next
// trial rebuilds this surface.
void RoomPlaneBase::SetItemData(const std::shared_ptr<UserRoomItemData>& itemData) {
    isChanged_ = RoomCoveringEntry::Replace(itemData_, beforeItemData_, itemData);
}

// Swapping makes the rejected item the former one, so that CompleteSurface can drop its bundle.
// The changed flag is left alone, which lets a trial rebuild the surface with the restored item.
void RoomPlaneBase::RevertItemData() {
    if (beforeItemData_) std::swap(itemData_, beforeItemData_);
}

// Forgets the former item, so CompleteSurface has to run before this.
void RoomPlaneBase::Complete() {
    beforeItemData_.reset();
    isChanged_ = false;
    if (itemData_) object()->SetName(planeName() + "_" + itemData_->id().value_or("") + "_" + itemId());
}

const RoomAssets* RoomPlaneBase::assets() const {
    return itemData_ ? context_->cache().GetRoomAssets(BundleOf(itemId())) : nullptr;
}

void RoomPlaneBase::CreatePlane() {
    // A new material is created on each rebuild, so the previous one is released first.
    if (planeMaterial_) planeMaterial_->Destroy();
    RoomPlaneData data("Plane");
    data.drawOrder = DEFINE_APP::ROOM::DRAW_ORDER_PLANE;
    data.vertices.assign(planeVertices_.begin(), planeVertices_.end());
    data.uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    data.triangles = {0, 1, 2, 2, 3, 0};
    planeMaterial_ = Material::Create(shaderPath());
    // The record is null without an item; the material then simply gets no textures.
    SetTextures(*planeMaterial_.Get(), assets());
    data.material = planeMaterial_;
    if (planeDrawer) planeDrawer->Prepare(data);
}

void RoomPlaneFloor::SetTextures(Material& material, const RoomAssets* record) {
    if (!record) return;
    if (Texture2D* pattern = record->GetTexture(patternName())) {
        pattern->setWrapMode(TextureWrapMode::Repeat);
        material.SetTexture(PATTERN_PROPERTY_NAME, pattern);
        // One pattern covers two by two cells, so a floor of 10 by 8 repeats it 5 by 4 times. The
        // floor leaves the repeating to the material, while the walls have it drawn into their
        // picture.
        material.SetTextureScale(PATTERN_PROPERTY_NAME, {context_->roomSize.x * 0.5f, context_->roomSize.z * 0.5f});
    }
    if (Texture2D* overlap = record->GetTexture(overlapName())) material.SetTexture(OVERLAP_PROPERTY_NAME, overlap);
}

void RoomPlaneWall::SetTextures(Material& material, const RoomAssets* record) {
    Texture2D* pattern = record ? record->GetTexture(patternName()) : nullptr;
    if (!pattern) return;
    // The surface owns its mixed picture and releases the old one only once a new pattern is known
    // to exist.
    if (mixed_) mixed_->Destroy();
    mixed_ = RoomPlaneMath::CreateMixedWallTexture(*pattern, record->GetTexture(overlapName()), context_->roomSize.x,
                                                   context_->roomSizeMin.x);
    material.SetTexture("_MainTex", mixed_);
}

void RoomPlaneBase::CreateEdge(const AssetRef<Material>& edgeMaterial, const std::map<std::string, RectInt>& edgeInfo,
                               int atlasWidth, int atlasHeight) {
    if (!edgeDrawer) return;
    const float t = context_->displayScale.planeEdgeThick;
    const Vector2 half{context_->gridUnit.imageSize.x * 0.5f, context_->gridUnit.imageSize.y * 0.5f};
    const float len = std::sqrt(half.x * half.x + half.y * half.y);
    // The unit direction along half a cell picture: halves of 40 and 30 have length 50 and give
    // (0.8, 0.6). A zero size gives no direction instead of a division by zero.
    const Vector2 d = len > 0 ? Vector2{half.x / len, half.y / len} : Vector2{0, 0};
    RoomPlaneData data("Edge");
    const auto v = RoomPlaneMath::CreateEdgeVertices(surface(), planeVertices_, t, d);
    data.vertices.assign(v.begin(), v.end());
    const auto tri = RoomPlaneMath::EdgeTriangles(surface());
    data.triangles.assign(tri.begin(), tri.end());
    auto e1 = edgeInfo.find(edge1Name()), e2 = edgeInfo.find(edge2Name());
    // Both pictures must be in the atlas. Otherwise eight zero coordinates keep the count equal to
    // that of the vertices.
    if (e1 != edgeInfo.end() && e2 != edgeInfo.end() && atlasWidth > 0 && atlasHeight > 0) {
        const auto uv = RoomPlaneMath::CreateEdgeUvs(atlasWidth, atlasHeight, e1->second, e2->second);
        data.uvs.assign(uv.begin(), uv.end());
    } else {
        data.uvs.assign(8, Vector2{0, 0});
    }
    data.material = edgeMaterial;
    edgeDrawer->Prepare(data);
}

// The edge material is left alone because the manager owns it and shares it among the surfaces.
void RoomPlaneBase::OnDestroyed() {
    if (planeMaterial_) planeMaterial_->Destroy();
}

// The manager.

namespace {

// The layer is set after both drawers have been added, since the recursive call can only reach
// children that exist by then.
template <class T>
T* BuildSurface(SceneObject* parent, const char* name) {
    SceneObject* root = SceneObject::Create(name, parent);
    T* surface = root->AddComponent<T>();
    surface->planeDrawer = SceneObject::Create("Plane", root)->AddComponent<RoomPlaneDrawer>();
    surface->edgeDrawer = SceneObject::Create("Edge", root)->AddComponent<RoomPlaneDrawer>();
    // On the room's layer with the furniture, so the room picture, which
    // leaves the interface's layers out, shows the floor and the walls.
    root->SetLayerRecursively(static_cast<int32_t>(DEFINE_APP::LAYERS::ROOM));
    return surface;
}

}  // namespace

void RoomPlaneManager::RegisterTemplates(TemplateRegistry& templates) {
    templates.Register(FLOOR_TEMPLATE,
                       [](SceneObject* p) { return BuildSurface<RoomPlaneFloor>(p, "RoomPlaneFloor")->object(); });
    templates.Register(LWALL_TEMPLATE,
                       [](SceneObject* p) { return BuildSurface<RoomPlaneLWall>(p, "RoomPlaneLWall")->object(); });
    templates.Register(RWALL_TEMPLATE,
                       [](SceneObject* p) { return BuildSurface<RoomPlaneRWall>(p, "RoomPlaneRWall")->object(); });
}

void RoomPlaneManager::Prepare(RoomContext* context) {
    context_ = context;
    edgeMaterial_ = Material::Create(MaterialEffects::kRoomPlane);
    TemplateRegistry& templates = object()->engine()->templates();
    // The three templates are registered together, so finding the floor's stands for all of them.
    if (!templates.Contains(FLOOR_TEMPLATE)) RegisterTemplates(templates);
    auto load = [&](const char* path) {
        SceneObject* made = templates.Instantiate(path, object());
        made->SetActive(true);
        auto* surface = made->GetComponent<RoomPlaneBase>();
        surface->Prepare(context);
        return surface;
    };
    // These casts hold because each template path builds the matching surface type.
    planeFloor_ = static_cast<RoomPlaneFloor*>(load(FLOOR_TEMPLATE));
    planeLWall_ = static_cast<RoomPlaneLWall*>(load(LWALL_TEMPLATE));
    planeRWall_ = static_cast<RoomPlaneRWall*>(load(RWALL_TEMPLATE));
    // A preload function set before this call is kept; the default hands the work to the shared
    // loader.
    if (!preload) {
        preload = [](std::vector<std::string> paths, std::function<void()> onEnded, bool isShowLoader) {
            RoomResourcesPreload::instance().Set(paths, std::move(onEnded), isShowLoader);
        };
    }
}

void RoomPlaneManager::SetFloor(const std::shared_ptr<UserRoomItemData>& item) {
    planeFloor_->SetItemData(item);
    // The flag is raised but not lowered here, so an unchanged floor does not cancel a pending
    // wall.
    if (planeFloor_->isChanged()) isTrial_ = true;
}

// Both walls take the same item, which is why the left one can stand for the pair in later checks.
void RoomPlaneManager::SetWall(const std::shared_ptr<UserRoomItemData>& item) {
    planeLWall_->SetItemData(item);
    planeRWall_->SetItemData(item);
    if (planeLWall_->isChanged()) isTrial_ = true;
}

void RoomPlaneManager::Trial(std::function<void()> onEnded) {
    if (!isTrial_) {
        // With nothing pending the callback runs at once, so Apply can go through here whether or
        // not a preview came before.
        RoomUtility::CallAction(onEnded);
        return;
    }
    isTrial_ = false;
    std::vector<std::string> paths;
    const std::string suffix(AssetBundleFiles::FILE_SUFFIX);
    if (planeFloor_->isChanged()) paths.push_back(BundleOf(planeFloor_->itemId()) + suffix);
    // One path serves both walls, as they share their item.
    if (planeLWall_->isChanged()) paths.push_back(BundleOf(planeLWall_->itemId()) + suffix);
    Handle<RoomPlaneManager> self(this);
    preload(
        paths,
        [self, onEnded] {
            // The load can outlast the manager; in that case nothing is built and the caller's
            // callback is not run.
            RoomPlaneManager* m = self.Get();
            if (!m) return;
            // The atlas comes first, because CreateEdge reads its rectangles and size. Without an
            // atlas the size is zero and the edges get zero coordinates.
            m->CreateEdgeMaterial();
            const int W = m->edgeTexture_ ? m->edgeTexture_->width() : 0;
            const int H = m->edgeTexture_ ? m->edgeTexture_->height() : 0;
            for (RoomPlaneBase* s :
                 {static_cast<RoomPlaneBase*>(m->planeFloor_), static_cast<RoomPlaneBase*>(m->planeLWall_),
                  static_cast<RoomPlaneBase*>(m->planeRWall_)}) {
                if (!s->isChanged()) continue;
                s->CreatePlane();
                s->CreateEdge(m->edgeMaterial_, m->edgeInfoHash_, W, H);
            }
            RoomUtility::CallAction(onEnded);
        },
        context_->isLaunched);
}

// Pictures from all three surfaces go into one atlas because their edges share a single material.
void RoomPlaneManager::CreateEdgeMaterial() {
    std::vector<ImagePack::PackerInfo> list;
    for (RoomPlaneBase* s : {static_cast<RoomPlaneBase*>(planeFloor_), static_cast<RoomPlaneBase*>(planeLWall_),
                             static_cast<RoomPlaneBase*>(planeRWall_)}) {
        const RoomAssets* record = s->itemData() ? s->assets() : nullptr;
        if (!record) continue;
        for (const char* name : {s->edge1Name(), s->edge2Name()}) {
            // The picture's name becomes its key, by which CreateEdge later looks up the
            // rectangle.
            if (Texture2D* t = record->GetTexture(name)) list.emplace_back(t, name, 0, 0, t->width(), t->height());
        }
    }
    // With no picture to pack, the atlas and rectangles from before stay in use.
    if (list.empty()) return;
    ImagePack::ImagePacker packer;
    AssetRef<Texture2D> atlas;
    ImagePack::RectangleMap map;
    const int result = packer.PackImage(list, true, true, EDGE_ATLAS_WIDTH, EDGE_ATLAS_HEIGHT, 0, atlas, map);
    if (result != 0 || !atlas) {
        AppDebug::LogError("[RoomPlaneManager] the edge pictures do not fit one atlas (" + std::to_string(result) + ")",
                           AppDebug::LogType::Develop);
        return;
    }
    // Texture and rectangles are replaced together and only after a successful packing, so they
    // describe the same atlas.
    if (edgeTexture_) edgeTexture_->Destroy();
    edgeTexture_ = atlas;
    edgeInfoHash_.clear();
    for (const auto& [name, r] : map) edgeInfoHash_[name] = {r.x, r.y, r.width, r.height};
    edgeMaterial_->SetTexture("_MainTex", edgeTexture_);
}

void RoomPlaneManager::CompleteSurface(RoomPlaneBase& surface) {
    const auto& before = surface.beforeItemData();
    const auto& now = surface.itemData();
    // History is written only when two different records change places: the former one goes to
    // storage and the new one enters the room.
    if (surface.isChanged() && before && now && before->id() != now->id()) {
        context_->history().Add(before->id().value_or(""), HISTORY::STORAGE);
        context_->history().Add(now->id().value_or(""), HISTORY::ENTRY);
    }
    if (before) context_->cache().Remove(BundleOf(before->room_item_id()), true);
}

// The commit sits in the trial's callback, so a surface keeps its changed flag until it has been
// rebuilt.
void RoomPlaneManager::Apply(std::function<void()> onEnded) {
    Handle<RoomPlaneManager> self(this);
    Trial([self, onEnded] {
        RoomPlaneManager* m = self.Get();
        if (!m) return;
        m->CompleteSurface(*m->planeFloor_);
        // The right wall is left out here, since it holds the left wall's item and would record
        // the same change twice.
        m->CompleteSurface(*m->planeLWall_);
        m->planeFloor_->Complete();
        m->planeLWall_->Complete();
        m->planeRWall_->Complete();
        RoomUtility::CallAction(onEnded);
    });
}

// A changed wall takes precedence; in every other case, even with nothing changed, the floor's
// item is returned.
std::shared_ptr<UserRoomItemData> RoomPlaneManager::changedItem() const {
    return planeLWall_->isChanged() ? planeLWall_->itemData() : planeFloor_->itemData();
}

void RoomPlaneManager::Entry(const std::shared_ptr<UserRoomItemData>& entryItem) {
    isEntry_ = true;
    bool isWall = false;
    // If looking up the item's kind throws or finds nothing, the item is treated as a floor.
    try {
        auto kind = entryItem->mstItem();
        isWall = kind && kind->content_type == DEFINE_APP::ROOM::CONTENT_TYPE::PLANE_WALL;
    } catch (const std::exception&) {}
    if (isWall) {
        SetWall(entryItem);
    } else {
        SetFloor(entryItem);
    }
    // The preview has no callback: the menu opens without waiting for the load to finish.
    Trial({});
    RoomCoveringEntry::Begin(*context_);
    OpenEntryMenu();
}

void RoomPlaneManager::OpenEntryMenu() {
    std::string title = planeFloor_->isChanged() && planeFloor_->itemData() ? NameOf(*planeFloor_->itemData()) : "";
    // A changed wall's name replaces the floor's, matching the precedence in changedItem.
    if (planeLWall_->isChanged() && planeLWall_->itemData()) title = NameOf(*planeLWall_->itemData());
    contentMenu_ = RoomCoveringEntry::OpenMenu(
        *context_, title,
        {[this] { return changedItem(); }, [this](const std::string& id) { EntryConfirm(id); },
         [this] { EntryStorage(); }, [this] { OpenEntryMenu(); }});
}

void RoomPlaneManager::EntryConfirm(const std::string& userItemId) {
    // An empty or unknown id keeps the item being previewed.
    if (!userItemId.empty()) {
        if (auto shared = FindUserItem(userItemId)) {
            if (planeFloor_->isChanged()) {
                // Set on the surface directly, which leaves the trial flag down, so Apply commits
                // the preview without asking for another load.
                planeFloor_->SetItemData(shared);
            } else if (planeLWall_->isChanged()) {
                planeLWall_->SetItemData(shared);
                planeRWall_->SetItemData(shared);
            }
        }
    }
    Apply({});
    EntryComplete();
}

void RoomPlaneManager::EntryStorage() {
    if (planeFloor_->isChanged()) {
        planeFloor_->RevertItemData();
        // The trial flag is raised by hand because reverting does not go through SetFloor. Apply
        // then loads the former item again and rebuilds the surface before committing.
        isTrial_ = true;
    }
    if (planeLWall_->isChanged()) {
        planeLWall_->RevertItemData();
        planeRWall_->RevertItemData();
        isTrial_ = true;
    }
    Apply({});
    EntryComplete();
}

void RoomPlaneManager::EntryComplete() {
    RoomCoveringEntry::Complete(*context_, contentMenu_);
    isEntry_ = false;
}

// Atlas and edge material are shared by the surfaces, so they are released here and not by any one
// of them.
void RoomPlaneManager::OnDestroyed() {
    if (edgeTexture_) edgeTexture_->Destroy();
    if (edgeMaterial_) edgeMaterial_->Destroy();
}

// Coverings.

namespace {
// The player's own record when it is known, so later edits reach it.
std::shared_ptr<UserRoomItemData> Copy(const UserRoomItemData& r) {
    if (r.id())
        if (auto known = FindUserItem(*r.id())) return known;
    // A record without an id, or one the player's data does not know, is copied, so the surface
    // does not depend on the caller's object.
    return std::make_shared<UserRoomItemData>(r);
}
}  // namespace

void RoomCoverings::SetBackground(const UserRoomItemData& r) {
    if (context_->background) context_->background->SetBackground(Copy(r));
}
void RoomCoverings::SetWall(const UserRoomItemData& r) {
    if (context_->planeManager) context_->planeManager->SetWall(Copy(r));
}
void RoomCoverings::SetFloor(const UserRoomItemData& r) {
    if (context_->planeManager) context_->planeManager->SetFloor(Copy(r));
}
void RoomCoverings::ApplyBackground(std::function<void()> onEnded) {
    if (context_->background) {
        context_->background->Apply(std::move(onEnded));
    } else {
        // The callback still runs without a background, so a caller waiting for it can go on.
        RoomUtility::CallAction(onEnded);
    }
}
void RoomCoverings::ApplyPlanes(std::function<void()> onEnded) {
    if (context_->planeManager) {
        context_->planeManager->Apply(std::move(onEnded));
    } else {
        RoomUtility::CallAction(onEnded);
    }
}
void RoomCoverings::Entry(const std::shared_ptr<UserRoomItemData>& record, DEFINE_APP::ROOM::CONTENT_TYPE type) {
    if (type == DEFINE_APP::ROOM::CONTENT_TYPE::BACKGROUND) {
        if (context_->background) context_->background->Entry(record);
    } else if (context_->planeManager) {
        context_->planeManager->Entry(record);
    }
}
bool RoomCoverings::isEntry() const {
    return (context_->planeManager && context_->planeManager->isEntry()) ||
           (context_->background && context_->background->isEntry());
}
