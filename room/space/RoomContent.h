#pragma once
// The base of everything that stands in the room (furniture, characters):
// what the grids, the placement rules and the depth sorting know of it. And
// the depth sorting itself: the room is drawn as a flat scene, so each
// content gets a draw order that puts whatever stands in front of it above it.

#include <bit>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "room/space/RoomDefine.h"
#include "room/space/RoomRect.h"

class RoomContext;
class RoomGridBase;
class RoomActionPoint;
class SceneObject;

class RoomContentBase {
public:
    using CONTENT_TYPE = DEFINE_APP::ROOM::CONTENT_TYPE;
    using RIDE_TYPE = DEFINE_APP::ROOM::RIDE_TYPE;
    using ROTATION_TYPE = DEFINE_APP::ROOM::ROTATION_TYPE;

    virtual ~RoomContentBase() = default;

    // Contents are compared by identity: the grids and the draw order hold
    // borrowed pointers.
    RoomContentBase() = default;
    RoomContentBase(const RoomContentBase&) = delete;
    RoomContentBase& operator=(const RoomContentBase&) = delete;

    virtual bool isPrepared() const { return isPrepared_; }
    virtual void setPrepared(bool value) { isPrepared_ = value; }
    virtual RoomGridBase* activeGrid() const { return activeGrid_; }
    virtual RoomGridBase* beforeGrid() const { return beforeGrid_; }
    virtual void setBeforeGrid(RoomGridBase* grid) { beforeGrid_ = grid; }
    // The content that stands for this one in stacks and action points: a
    // floor item inside a group answers its group.
    virtual RoomContentBase* entity() { return this; }
    virtual int drawOrderRange() const { return 1; }
    virtual float displayHeight() const { return 1.0f; }
    virtual std::string contentName() const { return {}; }
    virtual void Prepare(RoomContext* context);
    virtual void SetObjectName() {}
    virtual void UpdateRect() {}
    virtual void Alignment(Vector2 /*pos*/, bool /*isIgnoreOutside*/) {}
    virtual void Alignment(RoomGridBase* /*grid*/) {}
    virtual void SetDrawOrder(int baseOrder);
    virtual void ResetDrawOrder();
    virtual void ForceForeground();
    virtual void LinkToGrid(bool /*isAttach*/) {}
    virtual const std::vector<RoomGridBase*>& GetGridsFromRect(bool isForDrawing);
    virtual void SetRotation(int rotation) { rotation_ = rotation; }
    virtual void OnStartClippingMode() {}
    virtual void OnEndClippingMode() {}

    // Hooks the later kinds fill. Characters answer their state machine's
    // ACTION and MOVE states; furniture says whether it takes part in stacks,
    // marks its cells while it is placed, and offers its link action's points.
    virtual bool isActing() const { return false; }
    virtual bool isWalking() const { return false; }
    virtual bool isEnabledRelation() const { return false; }
    virtual bool isMoving() const { return false; }
    virtual void OnUpdateFloorGrid() {}
    virtual void OnUpdateWallGrid() {}
    virtual const std::vector<RoomActionPoint*>* actionPoints() const { return nullptr; }
    // Whether the content's drawn object is shown (a content without one
    // counts as shown).
    bool isActiveInScene() const { return isActiveInScene_; }
    void setActiveInScene(bool shown) { isActiveInScene_ = shown; }
    // The drawn object, set by the content's view; the cut-away hides and
    // shows it. Null for a content without one (or once it is gone).
    SceneObject* viewObject() const;
    void setViewObject(SceneObject* o);

    void SetActiveGrid(RoomGridBase* grid);
    void SaveCurrentState();
    int GetFrontDrawOrder() const { return drawOrder_ + drawOrderRange() + 1; }
    int topHeight() const { return cell.y + size.y; }
    int area() const { return size.x * size.z; }
    bool isExistActionPoint() const {
        auto* points = actionPoints();
        return points && !points->empty();
    }

    CONTENT_TYPE contentType() const { return contentType_; }
    void setContentType(CONTENT_TYPE type) { contentType_ = type; }
    RIDE_TYPE rideType() const { return rideType_; }
    void setRideType(RIDE_TYPE type) { rideType_ = type; }
    ROTATION_TYPE rotationType() const { return rotationType_; }
    void setRotationType(ROTATION_TYPE type) { rotationType_ = type; }
    int drawOrder() const { return drawOrder_; }
    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    int rotation() const { return rotation_; }
    int beforeRotation() const { return beforeRotation_; }
    int beforeCellY() const { return beforeCellY_; }
    RoomContext* context() const { return context_; }

    RoomAxis offset;
    RoomAxis cell;
    RoomSize size;
    RoomRect rect;
    RoomRect drawRect;
    // The transform's local position; z carries the depth of the draw order.
    Vector3 localPosition;

protected:
    RoomContext* context_ = nullptr;
    std::vector<RoomGridBase*> tempGridList_;
    bool isPrepared_ = false;
    CONTENT_TYPE contentType_ = CONTENT_TYPE::NONE;
    RIDE_TYPE rideType_ = RIDE_TYPE::NONE;
    ROTATION_TYPE rotationType_ = ROTATION_TYPE::NONE;
    int drawOrder_ = 0;
    Color color_ = Color::white();
    int rotation_ = 0;
    int beforeRotation_ = 0;
    int beforeCellY_ = 0;
    RoomGridBase* beforeGrid_ = nullptr;
    RoomGridBase* activeGrid_ = nullptr;
    bool isActiveInScene_ = true;
    Handle<SceneObject> viewObject_;
};

class RoomContentDrawOrder {
public:
    enum class LAYER_TYPE { NORMAL = 1, FOREGROUND = 2 };

    struct DrawLayer {
        // Front-most first. Kept in one block: a repair reads and rewrites
        // the whole order, and insertions move only pointers.
        std::vector<RoomContentBase*> sortingList;
        int baseOrder = 0;
        bool isExecute = false;
    };

    RoomContentDrawOrder();

    void SetPrecisely(bool isPrecisely) { isPrecisely_ = isPrecisely; }
    bool isPrecisely() const { return isPrecisely_; }
    static LAYER_TYPE GetLayerType(bool isForeground) {
        return isForeground ? LAYER_TYPE::FOREGROUND : LAYER_TYPE::NORMAL;
    }

    void Register(RoomContentBase* content, bool isForeground);
    void Register(const std::vector<RoomContentBase*>& contents, bool isForeground);
    void Remove(RoomContentBase* content);
    void Remove(const std::vector<RoomContentBase*>& contents);
    void AddTarget(LAYER_TYPE layerType, RoomContentBase* content, bool isIntegrity);
    void Integrity(LAYER_TYPE layerType);
    void ApplyDrawOrder(LAYER_TYPE layerType);
    // Once per frame after all other work: repairs and applies the normal
    // layer when it changed. The foreground layer is applied on registration.
    void LateUpdate();

    // Whether c1 is drawn in front of c2. Not a total order: the layers are
    // kept by insertion and repair, never sorted.
    static bool IsDepthFront(const RoomContentBase& c1, const RoomContentBase& c2);

    // What the front-of relation reads of a content.
    struct Depth {
        bool avatar = false;
        // Read only between two characters.
        bool hasGrid = false;
        bool acting = false;
        int gridIndex = 0;
        float screenY = 0;
        RoomSize size;
        RoomRect rect;
        int cellY = 0;
        static Depth Of(const RoomContentBase& content);
        // Equal when every answer taken with one holds for the other; the
        // screen height by its bits.
        bool Same(const Depth& o) const {
            return avatar == o.avatar && hasGrid == o.hasGrid && acting == o.acting && gridIndex == o.gridIndex &&
                   std::bit_cast<uint32_t>(screenY) == std::bit_cast<uint32_t>(o.screenY) && size == o.size &&
                   rect == o.rect && cellY == o.cellY;
        }
    };
    static bool IsDepthFront(const Depth& c1, const Depth& c2);

    const DrawLayer& layer(LAYER_TYPE type) const { return layers_.at(type); }

private:
    // The front-of answers between the contents of one layer, kept from one
    // repair to the next: a repair asks every pair, and between two repairs
    // only the contents that moved or changed need asking again. An answer is
    // reused only while both contents still show the values it was taken
    // from, whoever changed them. Each content has a slot; the answers are
    // kept twice as bit rows by slot, who is in front of a content and whom
    // it is in front of, so that a repair can test a content against many
    // others a word at a time either way.
    class FrontPairs {
    public:
        using Mask = std::vector<uint64_t>;
        // Brings the answers up to date for the contents of the layer, in
        // list order. False when a content may be listed twice: slots then
        // do not tell the contents apart.
        bool Update(const std::vector<RoomContentBase*>& contents);
        // Takes a slot for a content about to join an up-to-date list, and
        // asks it against every other. It counts as moved.
        int Add(const RoomContentBase& content);
        // The slot of each place of the list (-1: not asked yet), kept in
        // step with every insertion and removal.
        std::vector<int>& order() { return order_; }
        void Inserted(size_t at, int slot = -1);
        void Erased(size_t at);
        void SetTwice() { twice_ = true; }
        // Whether every pair the list holds out of order has at its front
        // place a content marked as moved: one put back by the last repair
        // (or, for its own repair, one registered in precise mode). Only
        // those can then be in front of a content behind them, so a repair
        // need ask no other place whom it collects. A content changed in
        // place, or one that joined outside precise mode, breaks it until the
        // next repair.
        bool settled() const { return settled_; }
        bool moved(int slot) const { return Test(moved_.data(), slot); }
        // After a repair: the contents put back are the moved ones.
        void Settle(const std::vector<int>& putBack);
        // Forgets every answer, for a list of count contents.
        void Reset(size_t count, bool twice);
        // The slots whose contents are in front of the one in slot b.
        const uint64_t* inFrontOf(int b) const { return &inFront_[Row(b)]; }
        // The slots whose contents the one in slot a is in front of.
        const uint64_t* behind(int a) const { return &behind_[Row(a)]; }
        // Words of a mask over the slots in use.
        size_t words() const { return (keys_.size() + 63) / 64; }
        static bool Test(const uint64_t* mask, int slot) { return (mask[slot / 64] >> (slot % 64)) & 1u; }
        static void Mark(Mask& mask, int slot) { mask[static_cast<size_t>(slot) / 64] |= uint64_t{1} << (slot % 64); }

        // What the relation reads of a content, as numbers: the flags as 0
        // or 1, and a character's cell only for one standing on a cell.
        struct Key {
            int32_t left, right, top, bottom, cellY, area, flat, onGrid, grid, acting;
            float screenY;
            static Key Of(const Depth& d);
        };

    private:
        // The keys by slot, one array a field, so that a content is asked
        // against all others in vector lanes.
        struct LaneView {
            const int32_t *left, *right, *top, *bottom, *cellY, *area, *flat, *onGrid, *grid, *acting;
            const float* screenY;
        };
        struct Lanes {
            std::vector<int32_t> left, right, top, bottom, cellY, area, flat, onGrid, grid, acting;
            std::vector<float> screenY;
            void Resize(size_t count);
            void Set(size_t slot, const Key& k);
            LaneView View() const;
        };
        size_t Row(int slot) const { return static_cast<size_t>(slot) * stride_; }
        int Allocate();
        // Asks the content in slot against every other slot, both ways.
        void Ask(int slot);

        std::vector<int> order_;
        std::vector<Depth> keys_;
        Lanes lanes_;
        std::vector<int32_t> theirsFront_;  // scratch of Ask, by slot
        std::vector<int32_t> mineFront_;
        std::vector<int> freeSlots_;
        std::vector<uint64_t> inFront_;  // row b, bit a: slot a is in front of slot b
        std::vector<uint64_t> behind_;   // row a, bit b: the same answer
        size_t stride_ = 0;              // words per row
        size_t capacity_ = 0;            // slots per row
        std::vector<int> changed_;
        Mask moved_;
        bool settled_ = true;
        bool twice_ = false;
    };

    DrawLayer& layerOf(LAYER_TYPE type) { return layers_.at(type); }
    // The repair once the layer's answers are up to date.
    void Repair(LAYER_TYPE layerType);
    // The repair by asking every pair afresh, for a list that holds a
    // content twice.
    void IntegrityByPairs(LAYER_TYPE layerType);

    std::map<LAYER_TYPE, DrawLayer> layers_;  // normal first, then foreground
    std::map<LAYER_TYPE, FrontPairs> pairs_;
    std::vector<RoomContentBase*> retargets_;
    std::vector<RoomContentBase*> scratch_;
    // Scratch of a repair, by slot unless said otherwise.
    std::vector<int> placeOf_;
    std::vector<RoomContentBase*> contentOf_;
    FrontPairs::Mask open_;       // not passed and not collected yet
    FrontPairs::Mask waiting_;    // collected, and no kept content found behind yet
    FrontPairs::Mask placed_;     // put back already
    std::vector<int> collected_;  // in the order they are put back
    std::vector<int> kept_;       // the slots not collected, in list order
    std::vector<int> gapOf_;      // put back before this kept content (or at the end)
    std::vector<int> first_;      // by gap: the first put back there, or -1
    std::vector<int> last_;       // by gap
    std::vector<int> next_;       // the next put back into the same gap, or -1
    bool isPrecisely_ = false;
};
