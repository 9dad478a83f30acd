/*
 * Runs the room page as a chain of callbacks in which each phase ends by calling a Base step on
 * the host. Prep sends the status request, whose success queues the downloads; Instantiate runs
 * two preload passes and then Build; WillAppear creates what needs the loaded room and sets
 * isLaunched. Update does its per-frame work only once that flag is set. The callbacks capture
 * this flow, so it has to stay alive while a request or a preload is pending.
 */
#include "room/life/RoomPageFlow.h"

#include <algorithm>

#include "base/AppDebug.h"
#include "data/define/DefineApp.h"
#include "data/define/DefineAppFile.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserRoomData.h"
#include "net/resource/ResourceFileData.h"
#include "room/life/RoomPageSeams.h"
#include "room/space/RoomContent.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomDefine.h"
#include "room/space/RoomFurnitureHistory.h"
#include "room/space/RoomResourcesCache.h"
#include "story/player/StoryNames.h"

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<std::string>& RoomPageFlow::STATUS_USER_TABLES() {
    static const std::vector<std::string> tables{"user_room", "user_room_status", "user_room_item", "user_room_deck",
                                                 "user_chara_costume"};
    return tables;
}

// Stores references only, so all four objects must outlive the flow.
RoomPageFlow::RoomPageFlow(RoomContext& context, RoomResourcesCache& cache, IRoomPageHost& host,
                           IRoomPageAvatars& avatars)
    : context_(context), cache_(cache), host_(host), avatars_(avatars) {}

// Keeps the order of the accepted paths. The label in what goes into the log text and has no part
// in the check.
std::vector<std::string> RoomPageFlow::SafePaths(std::vector<std::string> paths, const char* what) {
    std::vector<std::string> out;
    out.reserve(paths.size());
    for (auto& p : paths) {
        // Names reach the store's joins; only plain relative names may.
        if (StoryNames::IsSafeRelativeName(p)) out.push_back(std::move(p));
        else AppDebug::LogWarning(std::string("room: ") + what + " refused (not a relative name): " + p);
    }
    return out;
}

std::vector<std::string> RoomPageFlow::RoomBundleNames(const std::vector<std::shared_ptr<ResourceFileData>>& files) {
    using DEFINE_APP::FILE::RESOURCE_TYPE;
    const std::string dir(DEFINE_APP::FILE::GetResourceDir(RESOURCE_TYPE::UNITY_ASSET));
    const int32_t os = static_cast<int32_t>(DEFINE_APP::currentOSType);
    std::vector<std::string> names;
    for (const auto& f : files) {
        // Null rows are skipped here, before any field is read.
        if (!f || f->resourceType() != RESOURCE_TYPE::UNITY_ASSET) continue;
        // A row with os_type 0 passes on every platform. With os at 2, rows of type 0 and 2 stay
        // and a row of type 1 is dropped.
        if (f->os_type != 0 && f->os_type != os) continue;
        const std::string& name = f->file_name;
        // The search covers the full name, before the directory is cut off below, and one matching
        // word is enough.
        const bool roomWord = std::any_of(DEFINE_APP::ROOM::ASSET_BUNDLE::NEED_WORDS.begin(),
                                          DEFINE_APP::ROOM::ASSET_BUNDLE::NEED_WORDS.end(),
                                          [&](std::string_view w) { return name.find(w) != std::string::npos; });
        if (!roomWord) continue;
        std::string relative = name;
        // Removes the first occurrence only: with a dir of "abc/", the name "abc/room_x" becomes
        // "room_x", and a name without it stays as it is.
        if (const auto at = relative.find(dir); at != std::string::npos) relative.erase(at, dir.size());
        names.push_back(std::move(relative));
    }
    return SafePaths(std::move(names), "room bundle");
}

// The result can be shorter than the deck, so an index in it is not a slot number. A deck of 5, 0,
// 9 where 9 is not held gives one entry, the costume of 5. An unknown room gives an empty list.
std::vector<int32_t> RoomPageFlow::DeckCostumeIds(int32_t roomId) {
    UserDataPack& pack = UserDataPack::instance();
    std::vector<int32_t> costumes;
    const auto& decks = pack.room().userRoomDeckData();
    const auto deck = decks.find(roomId);
    if (deck == decks.end() || !deck->second) return costumes;
    for (int32_t charaId : *deck->second) {
        if (charaId == 0) continue;
        const auto held = pack.chara().find(charaId);
        if (held == pack.chara().end() || !held->second) continue;
        costumes.push_back(held->second->chara_costume_id());
    }
    return costumes;
}

std::vector<std::string> RoomPageFlow::DeckAvatarPaths() {
    std::vector<std::string> paths;
    const auto& status = UserDataPack::instance().room().userRoomStatusData();
    // Without a status there is no main room to look up; Instantiate then preloads an empty list.
    if (!status) return paths;
    for (int32_t costume : DeckCostumeIds(status->main_room_id()))
        for (auto& p : RoomResourcesCache::GetPreloadPathsOfAvatar(costume)) paths.push_back(std::move(p));
    return SafePaths(std::move(paths), "avatar bundle");
}

// ---- start-up ----

void RoomPageFlow::Prep(const std::string& ownerUserId) {
    context_.ownerUserId = ownerUserId;
    // Cleared at once so that Update leaves the device and the characters alone until WillAppear
    // has run.
    context_.isLaunched = false;
    host_.PrepareThumbnail();
    // The tables are always the player's own: the owner id only decides
    // whether the room may be edited.
    host_.SendRoomRequest(API_STATUS, STATUS_USER_TABLES(), [this] { Downloads(); });
}

void RoomPageFlow::Downloads() {
    if (const auto* files = host_.resourceFiles())
        for (const auto& name : RoomBundleNames(*files)) host_.AddPreDownloadBundle(name);
    std::vector<std::string> sheets = SafePaths(avatars_.PrepareSpeech(context_), "voice sheet");
    if (!sheets.empty()) host_.AddPreDownloadCueSheets(sheets);
    // Comes last because it lets the lifecycle go on; the bundles and voice sheets are queued by
    // then.
    host_.BasePrep();
}

std::vector<std::string> RoomPageFlow::Listed(std::vector<std::string> paths) const {
    std::vector<std::string> out;
    for (auto& p : paths) {
        // A bundle the content server lacks would hold the room up for
        // good; the room opens without it.
        if (host_.isListedBundle(p)) out.push_back(std::move(p));
        else AppDebug::LogWarning("room: " + p + " is not on the content server; left out of the preload");
    }
    return out;
}

void RoomPageFlow::Instantiate() {
    // Set before GetNeedAssetBundlePaths is asked for its list, which happens only when the first
    // pass has ended.
    cache_.SetOwner(context_.isOwner());
    host_.Preload(Listed(DeckAvatarPaths()), [this] {
        host_.Preload(Listed(SafePaths(cache_.GetNeedAssetBundlePaths(), "room bundle")), [this] { Build(); });
    });
}

void RoomPageFlow::Build() {
    // Derived before any part is prepared, so the grids are not built on values from before this
    // call.
    context_.gridUnit.Derive();
    host_.PrepareRoomParts();
    host_.CreatePlaneAndBackground([this] { host_.BaseInstantiate(); });
}

void RoomPageFlow::WillAppear() {
    host_.PrepareMainMenu();
    host_.PrepareBackgroundInput();
    host_.CreatePointingDevice();
    // Precise ordering is switched on before the items are created and stays on until Update finds
    // the preloader idle.
    if (context_.drawOrder) context_.drawOrder->SetPrecisely(true);
    host_.PrepareIndicators();
    host_.CreateItems();
    avatars_.Prepare(context_);
    avatars_.CreateAvatars();
    host_.PrepareOffset();
    cache_.Unload(false);
    watchPreloader_ = true;
    launchFrame_ = true;
    // Set after the device, items and characters exist, since Update and OnResume take it as leave
    // to use them.
    context_.isLaunched = true;
    context_.isSmoothItemEntry = true;
    avatars_.Speech("in");
    host_.BaseWillAppear();
}

void RoomPageFlow::Update() {
    // Frame one after launch only clears launchFrame_, so the preloader is not asked yet. If it is
    // busy on frame two and idle on frame three, frame three prepares the chaser, ends precise
    // ordering and stops the watch for good, until the next WillAppear.
    if (watchPreloader_) {
        if (launchFrame_) launchFrame_ = false;
        else if (!host_.isPreloading()) {
            watchPreloader_ = false;
            host_.PrepareChaser();
            if (context_.drawOrder) context_.drawOrder->SetPrecisely(false);
        }
    }
    if (!context_.isLaunched) return;
    // Must be cleared before the device update: a zoom reported during that update sets it to
    // true, and a later reset would wipe it out.
    context_.isGesture = false;
    host_.UpdatePointingDevice();
    host_.CopyScreenScale();
    avatars_.Update();
}

// ---- leaving ----

void RoomPageFlow::OnBack() {
    // One press undoes one layer: select mode first, then the menu, and only with both closed does
    // it go home. While the panel is busy the press is dropped.
    if (host_.isPanelBusy()) return;
    if (avatars_.isAvatarSelectMode()) {
        avatars_.CloseSelectMode();
        return;
    }
    if (host_.isMenuOpen()) {
        host_.CloseMenu();
        return;
    }
    host_.GoHome();
}

void RoomPageFlow::OnBeforeTransition(std::function<void(bool)> proceed) {
    avatars_.Speech("out");
    // A visitor or an unchanged room goes straight on. Otherwise proceed is copied into the
    // callback, because the save finishes after this function has returned.
    if (context_.isOwner() && context_.history().isChangedItem()) {
        // The navigation waits for the save.
        host_.SendRoomRequest(API_UPDATE_ROOM, {}, [proceed] {
            if (proceed) proceed(true);
        });
        return;
    }
    if (proceed) proceed(true);
}

void RoomPageFlow::WillDisappear() {
    // If the room is still the page being shown, the preloader and the cached resources are kept.
    if (host_.isCurrentPageRoom()) return;
    host_.DestroyPreloader();
    cache_.Unload(false);
}

void RoomPageFlow::OnResume() {
    // Before launch there is nothing to renew, as WillAppear creates the device itself.
    if (context_.isLaunched) host_.CreatePointingDevice();
}

void RoomPageFlow::OnZoom(float rate) {
    // A refused zoom leaves isGesture untouched as well as the scale.
    if (host_.isAppBusy() || host_.isOffsetLocked()) return;
    context_.isGesture = true;
    const float lo = context_.displayScale.roomMin - DEFINE_APP::ROOM::MIN_ROOM_SCALE_MARGIN;
    const float hi = context_.displayScale.roomMax + DEFINE_APP::ROOM::MAX_ROOM_SCALE_MARGIN;
    // The rate adds its distance from 1 and does not multiply: a scale of 1.5 with rate 1.2 gives
    // 1.7. With hi at 1.6 the result stops at 1.6. std::clamp requires lo not to exceed hi.
    context_.roomScale = std::clamp(context_.roomScale + rate - 1, lo, hi);
}
