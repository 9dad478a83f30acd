/*
 * Provides versions of the character and menu interfaces that only log a develop message, and two
 * factories that return RoomAvatarPageBridge and RoomMenuEntries instead. Callers see just the
 * interfaces, so either kind can stand behind them.
 */
#include "room/life/RoomPageSeams.h"

#include "room/life/RoomAvatarPageBridge.h"
#include "room/life/RoomMenuEntries.h"

#include "base/AppDebug.h"

namespace {
void NotThere(const std::string& what) {
    AppDebug::Log("room: " + what + " is not connected yet; nothing opens", AppDebug::LogType::Develop);
}
}  // namespace

// Neither callback is called, so a caller gets no choice and no cancel from this version.
void RoomPageAvatarsNotConnected::StartSelectMode(const std::string&, bool, std::function<void(int32_t)>,
                                                  std::function<void()>) {
    NotThere("character select mode");
}

void RoomPageAvatarsNotConnected::SetShown(bool isShown) {
    NotThere(isShown ? "showing the characters" : "hiding the characters");
}

void RoomMenuEntriesNotConnected::OpenShop(RoomContext&) { NotThere("the furniture shop"); }
void RoomMenuEntriesNotConnected::OpenStorage(RoomContext&) { NotThere("the furniture storage"); }
// The completion callback is dropped here, as it is for the costume change and the gift.
void RoomMenuEntriesNotConnected::OpenCharaSelect(RoomContext&, int32_t, std::function<void()>) {
    NotThere("the room character select");
}
void RoomMenuEntriesNotConnected::OpenCostumeChange(RoomContext&, int32_t, std::function<void(int32_t)>) {
    NotThere("the room costume change");
}
void RoomMenuEntriesNotConnected::OpenGift(int32_t, std::function<void()>) { NotThere("the character gift"); }
void RoomMenuEntriesNotConnected::BeginClipping(RoomContext&) { NotThere("the cut-away view"); }
void RoomMenuEntriesNotConnected::Share(const AssetRef<Texture2D>&, const std::string&, std::function<void()> onDone) {
    NotThere("the share sheet");
    // Unlike the entries above, this one reports completion, so a caller waiting for the share to
    // end can go on. An empty callback is allowed.
    if (onDone) onDone();
}

// The caller owns the returned object.
std::unique_ptr<IRoomPageAvatars> MakeRoomPageAvatars() { return std::make_unique<RoomAvatarPageBridge>(); }
std::unique_ptr<IRoomMenuEntries> MakeRoomMenuEntries() { return std::make_unique<RoomMenuEntries>(); }
