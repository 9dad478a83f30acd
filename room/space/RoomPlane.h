#pragma once
// The floor and the two back walls: each a textured quad fitted to the outer
// corners of its grid, with a thin edge strip along its outer border whose
// pictures share one small atlas. A covering (a room item of content type
// floor or wall; one wall item covers both walls) is loaded before it shows;
// one tried from the shop or the storage is swapped in and out through the
// entry menu, and a completed swap goes into the layout history.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderMath.h"
#include "room/space/RoomFurnitureManager.h"

class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class RoomAssets;
class Texture2D;
class UserRoomItemData;
class IRoomContentMenu;

// One mesh to draw: corners, texture coordinates, triangles, material and
// draw order.
struct RoomPlaneData {
    explicit RoomPlaneData(std::string meshName);
    AssetRef<Mesh> mesh;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<int32_t> triangles;
    AssetRef<Material> material;
    int drawOrder = 0;
};

namespace RoomPlaneMath {
// The wall's picture for a room of `roomSizeX` (its minimum `roomSizeMinX`):
// the pattern n = X / 2 times side by side, the overlap blended over it by
// its alpha, kept centred as the room grows. n below 1 draws the pattern once
// without the overlap.
AssetRef<Texture2D> CreateMixedWallTexture(const Texture2D& pattern, const Texture2D* overlap, int roomSizeX,
                                           int roomSizeMinX);
// The eight texture coordinates of an edge strip: edge1's rectangle for
// vertices 0 to 3, edge2's for 4 to 7, each inset by a pixel.
std::array<Vector2, 8> CreateEdgeUvs(int atlasWidth, int atlasHeight, const RectInt& edge1, const RectInt& edge2);
enum class Surface { FLOOR, LWALL, RWALL };
// The strip's eight vertices from the surface's corners, the thickness t and
// (for the walls) the unit slope d of the floor's edges.
std::array<Vector3, 8> CreateEdgeVertices(Surface surface, const std::array<Vector3, 4>& corners, float t, Vector2 d);
std::array<int32_t, 12> EdgeTriangles(Surface surface);
}  // namespace RoomPlaneMath

// Draws one mesh on its object.
class RoomPlaneDrawer : public Component {
public:
    void Prepare(RoomPlaneData& data);
    void SetDrawOrder(int drawOrder);
    MeshRenderer* meshRenderer();
    MeshFilter* meshFilter();
};

class RoomPlaneBase : public Component {
public:
    RoomPlaneDrawer* planeDrawer = nullptr;
    RoomPlaneDrawer* edgeDrawer = nullptr;

    virtual std::string shaderPath() const;
    virtual std::string planeName() const { return {}; }
    virtual RoomPlaneMath::Surface surface() const = 0;
    virtual const char* patternName() const = 0;
    virtual const char* overlapName() const = 0;
    virtual const char* edge1Name() const = 0;
    virtual const char* edge2Name() const = 0;
    virtual void Prepare(RoomContext* context);
    virtual void CreatePlane();
    void CreateEdge(const AssetRef<Material>& edgeMaterial, const std::map<std::string, RectInt>& edgeInfo,
                    int atlasWidth, int atlasHeight);

    std::string itemId() const;
    void SetItemData(const std::shared_ptr<UserRoomItemData>& itemData);
    void RevertItemData();
    void Complete();
    const RoomAssets* assets() const;

    const std::shared_ptr<UserRoomItemData>& itemData() const { return itemData_; }
    const std::shared_ptr<UserRoomItemData>& beforeItemData() const { return beforeItemData_; }
    bool isChanged() const { return isChanged_; }
    const std::array<Vector3, 4>& planeVertices() const { return planeVertices_; }
    const AssetRef<Material>& planeMaterial() const { return planeMaterial_; }

protected:
    void OnDestroyed() override;
    virtual void SetTextures(Material& material, const RoomAssets* record) = 0;

    RoomContext* context_ = nullptr;
    std::array<Vector3, 4> planeVertices_{};
    AssetRef<Material> planeMaterial_;
    bool isChanged_ = false;
    std::shared_ptr<UserRoomItemData> itemData_;
    std::shared_ptr<UserRoomItemData> beforeItemData_;
};

class RoomPlaneFloor : public RoomPlaneBase {
public:
    static constexpr const char* PATTERN_PROPERTY_NAME = "_Pattern";
    static constexpr const char* OVERLAP_PROPERTY_NAME = "_Overlap";
    std::string shaderPath() const override;
    std::string planeName() const override { return "PlaneFloor"; }
    RoomPlaneMath::Surface surface() const override { return RoomPlaneMath::Surface::FLOOR; }
    const char* patternName() const override { return "floor_pattern"; }
    const char* overlapName() const override { return "floor_overlap"; }
    const char* edge1Name() const override { return "floor_edge1"; }
    const char* edge2Name() const override { return "floor_edge2"; }
    void Prepare(RoomContext* context) override;

protected:
    void SetTextures(Material& material, const RoomAssets* record) override;
};

class RoomPlaneWall : public RoomPlaneBase {
public:
    void Prepare(RoomContext* context) override;

protected:
    void SetTextures(Material& material, const RoomAssets* record) override;
    AssetRef<Texture2D> mixed_;
};

class RoomPlaneLWall : public RoomPlaneWall {
public:
    std::string planeName() const override { return "PlaneLWall"; }
    RoomPlaneMath::Surface surface() const override { return RoomPlaneMath::Surface::LWALL; }
    const char* patternName() const override { return "lwall_pattern"; }
    const char* overlapName() const override { return "lwall_overlap"; }
    const char* edge1Name() const override { return "lwall_edge1"; }
    const char* edge2Name() const override { return "lwall_edge2"; }
};

class RoomPlaneRWall : public RoomPlaneWall {
public:
    std::string planeName() const override { return "PlaneRWall"; }
    RoomPlaneMath::Surface surface() const override { return RoomPlaneMath::Surface::RWALL; }
    const char* patternName() const override { return "rwall_pattern"; }
    const char* overlapName() const override { return "rwall_overlap"; }
    const char* edge1Name() const override { return "rwall_edge1"; }
    const char* edge2Name() const override { return "rwall_edge2"; }
};

class RoomPlaneManager : public Component {
public:
    static constexpr const char* FLOOR_TEMPLATE = "Prefabs/Parts/Room/RoomPlaneFloor";
    static constexpr const char* LWALL_TEMPLATE = "Prefabs/Parts/Room/RoomPlaneLWall";
    static constexpr const char* RWALL_TEMPLATE = "Prefabs/Parts/Room/RoomPlaneRWall";
    static constexpr int EDGE_ATLAS_WIDTH = 256;
    // The atlas may be 10 pixels taller than wide; the packer's square
    // power-of-two rule decides the final size.
    static constexpr int EDGE_ATLAS_HEIGHT = 266;
    static void RegisterTemplates(class TemplateRegistry& templates);

    void Prepare(RoomContext* context);
    void SetFloor(const std::shared_ptr<UserRoomItemData>& item);
    void SetWall(const std::shared_ptr<UserRoomItemData>& item);
    void Trial(std::function<void()> onEnded);
    void Apply(std::function<void()> onEnded);
    void Entry(const std::shared_ptr<UserRoomItemData>& entryItem);
    bool isEntry() const { return isEntry_; }
    bool isTrial() const { return isTrial_; }

    RoomPlaneFloor* planeFloor() const { return planeFloor_; }
    RoomPlaneLWall* planeLWall() const { return planeLWall_; }
    RoomPlaneRWall* planeRWall() const { return planeRWall_; }
    const AssetRef<Texture2D>& edgeTexture() const { return edgeTexture_; }
    const std::map<std::string, RectInt>& edgeInfoHash() const { return edgeInfoHash_; }
    IRoomContentMenu* contentMenu() const { return contentMenu_; }
    // Loads bundles before a covering is built; the room gives the room
    // preloader, tests answer at once.
    std::function<void(std::vector<std::string> paths, std::function<void()> onEnded, bool isShowLoader)> preload;

protected:
    void OnDestroyed() override;

private:
    void CreateEdgeMaterial();
    void CompleteSurface(RoomPlaneBase& surface);
    void OpenEntryMenu();
    void EntryConfirm(const std::string& userItemId);
    void EntryStorage();
    void EntryComplete();
    std::shared_ptr<UserRoomItemData> changedItem() const;

    RoomContext* context_ = nullptr;
    RoomPlaneFloor* planeFloor_ = nullptr;
    RoomPlaneLWall* planeLWall_ = nullptr;
    RoomPlaneRWall* planeRWall_ = nullptr;
    AssetRef<Texture2D> edgeTexture_;
    AssetRef<Material> edgeMaterial_;
    std::map<std::string, RectInt> edgeInfoHash_;
    bool isTrial_ = false;
    bool isEntry_ = false;
    IRoomContentMenu* contentMenu_ = nullptr;
};

// The coverings as the furniture manager hands them over: the plane manager
// and the background of the room.
class RoomCoverings : public IRoomCoverings {
public:
    explicit RoomCoverings(RoomContext* context) : context_(context) {}
    void SetBackground(const UserRoomItemData& record) override;
    void SetWall(const UserRoomItemData& record) override;
    void SetFloor(const UserRoomItemData& record) override;
    void ApplyBackground(std::function<void()> onEnded) override;
    void ApplyPlanes(std::function<void()> onEnded) override;
    void Entry(const std::shared_ptr<UserRoomItemData>& record, DEFINE_APP::ROOM::CONTENT_TYPE type) override;
    bool isEntry() const override;

private:
    RoomContext* context_;
};
