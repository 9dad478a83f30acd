#pragma once
// The cut-away mode: while it is on, a marker stays fixed on the screen and
// every piece of floor or wall furniture standing in front of the room point
// under the marker is hidden, with the cells it covers tinted in the clip
// colour. Panning the room moves the room under the marker and the cut-away
// follows.
//
// The main menu drives it:
//  - switching on:  Begin(), then the furniture manager's SetClippingMode(true);
//  - switching off: End(), then SetClippingMode(false);
//  - before the room picture is taken: switched off first;
//  - after furniture was stored while it is on: Refresh().
// Prepare() binds it to the room before the first Begin().

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "frame/core/ContentsBehaviour.h"

class RoomContext;
class RoomContentBase;
class RoomGridBase;

class RoomClipping : public ContentsBehaviour {
public:
    // Clears the mode, keeps the room, empties the hidden list and hides the
    // marker.
    void Prepare(RoomContext* context);
    // Marker shown, floor grid at height 0, both grids shown (which asks for
    // the first cut-away), characters hidden.
    void Begin();
    // Everything shown again, grids hidden, characters shown; one frame
    // later the selected piece gets its grid back and the marker follows the
    // mode.
    void End();
    // Everything shown again and one recomputation asked for.
    void Refresh();

    bool isEnabled() const { return isEnabled_; }
    // A recomputation is asked for the next frame.
    bool isUpdate = false;
    // The room point under the marker when the cut-away was last computed.
    Vector2 beforeClipPoint;

    // Shows or hides the room's characters for the whole mode; the room page
    // connects it to its character manager (nothing happens while empty).
    std::function<void(bool isShown)> setAvatarsShown;

    // The per-frame step: the marker's point in room space, a recomputation
    // when it moved by 2 units or more, a grid changed or one was asked for.
    void UpdateClipping();
    // Shows everything, then hides and tints what stands in front of `point`
    // (room space). Public for the measures.
    void Recompute(Vector2 point);

    const std::vector<RoomContentBase*>& clippingContentList() const { return clippingContentList_; }

protected:
    void OnUpdate() override { UpdateClipping(); }

private:
    void ShowAll();
    void Collect(RoomGridBase* cell);
    void CollectFloorCell(int z, int x);
    void CollectWallColumn(int column);
    void Execute();
    void Close();

    RoomContext* context_ = nullptr;
    std::vector<RoomContentBase*> clippingContentList_;
    bool isEnabled_ = false;
};
