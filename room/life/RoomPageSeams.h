#pragma once
// What the room page and its main menu ask of room parts that are built
// beside them: the characters (avatar manager, speech, select mode) and the
// menu's entries (shop, storage, character and costume choice, cut-away,
// share, gifts). Each sits behind one small interface so the page can be
// driven by fakes in tests; the running client gets the plainly named
// stand-ins below until the real parts are connected in
// MakeRoomPageAvatars / MakeRoomMenuEntries.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/LayerServices.h"
#include "engine/asset/Asset.h"

class RoomContext;
class Texture2D;

// The room's characters as the page and the menu drive them.
class IRoomPageAvatars {
public:
    virtual ~IRoomPageAvatars() = default;
    // Readies the speech table and answers the voice cue sheets of the
    // room's characters, to be downloaded with the room.
    virtual std::vector<std::string> PrepareSpeech(RoomContext& context) = 0;
    virtual void Prepare(RoomContext& context) = 0;
    // Makes the avatars match the main room's deck (new ones appear, gone
    // ones leave).
    virtual void CreateAvatars() = 0;
    // The per-frame step of the characters' state machines.
    virtual void Update() = 0;
    // A speech order ("in", "out") to one character the manager picks; none
    // when no character may speak now.
    virtual void Speech(const std::string& voiceActionType) = 0;

    // Select mode: a prompt over the room; a tapped character is reported
    // with its chara id. Only CloseSelectMode calls the cancel callback.
    virtual bool isAvatarSelectMode() const = 0;
    virtual void StartSelectMode(const std::string& detailText, bool isEndOnSelect,
                                 std::function<void(int32_t charaId)> onSelect, std::function<void()> onCancel) = 0;
    virtual void CloseSelectMode() = 0;

    // The costume the room's avatar of that character wears; none when the
    // character has no avatar in the room.
    virtual std::optional<int32_t> AvatarCostumeOf(int32_t charaId) const = 0;
    virtual void ChangeCostume(int32_t charaId, int32_t costumeId) = 0;
    // A pose order ("SHY" after a gift).
    virtual void Pose(int32_t charaId, const std::string& pose) = 0;
    // Shows or hides every character (hidden for the whole cut-away).
    virtual void SetShown(bool isShown) = 0;
};

// The menu entries other room parts provide.
class IRoomMenuEntries {
public:
    virtual ~IRoomMenuEntries() = default;
    // The furniture shop flow, made the context's item entry handler.
    virtual void OpenShop(RoomContext& context) = 0;
    // The storage flow, made the context's item entry handler (the menu has
    // saved a changed layout first).
    virtual void OpenStorage(RoomContext& context) = 0;
    // The room character select modal; onSelected runs after its done
    // button (a cancel does not call it).
    virtual void OpenCharaSelect(RoomContext& context, int32_t roomId, std::function<void()> onSelected) = 0;
    // The costume modal; onChange gets the character whose costume changed.
    virtual void OpenCostumeChange(RoomContext& context, int32_t roomId,
                                   std::function<void(int32_t charaId)> onChange) = 0;
    // The character gift modal; onSuccess runs after a gift was given.
    virtual void OpenGift(int32_t charaId, std::function<void()> onSuccess) = 0;

    // The cut-away view of the room.
    virtual void BeginClipping(RoomContext& context) = 0;
    virtual void EndClipping() = 0;
    virtual void RefreshClipping() = 0;
    // The characters the cut-away hides while it is on.
    virtual void SetAvatars(IRoomPageAvatars* /*avatars*/) {}
    // Hands the room picture and its message to the share sheet; onDone
    // runs once whatever happens.
    virtual void Share(const AssetRef<Texture2D>& picture, const std::string& message,
                       std::function<void()> onDone) = 0;
};

// No characters yet: the room stays empty, nobody speaks, select mode never
// starts.
class RoomPageAvatarsNotConnected final : public IRoomPageAvatars, public IStandin {
public:
    std::string_view standinReplacedBy() const override { return "room characters (RoomAvatarManager)"; }
    std::vector<std::string> PrepareSpeech(RoomContext&) override { return {}; }
    void Prepare(RoomContext&) override {}
    void CreateAvatars() override {}
    void Update() override {}
    void Speech(const std::string&) override {}
    bool isAvatarSelectMode() const override { return false; }
    void StartSelectMode(const std::string&, bool, std::function<void(int32_t)>, std::function<void()>) override;
    void CloseSelectMode() override {}
    std::optional<int32_t> AvatarCostumeOf(int32_t) const override { return std::nullopt; }
    void ChangeCostume(int32_t, int32_t) override {}
    void Pose(int32_t, const std::string&) override {}
    void SetShown(bool isShown) override;
};

// The entries whose screens are not connected: each logs that it is not
// there and does nothing else; a share still reports back so the menu frees
// itself.
class RoomMenuEntriesNotConnected final : public IRoomMenuEntries, public IStandin {
public:
    std::string_view standinReplacedBy() const override {
        return "room shop, storage, character and costume choice, gifts, cut-away and share";
    }
    void OpenShop(RoomContext&) override;
    void OpenStorage(RoomContext&) override;
    void OpenCharaSelect(RoomContext&, int32_t, std::function<void()>) override;
    void OpenCostumeChange(RoomContext&, int32_t, std::function<void(int32_t)>) override;
    void OpenGift(int32_t, std::function<void()>) override;
    void BeginClipping(RoomContext&) override;
    void EndClipping() override {}
    void RefreshClipping() override {}
    void Share(const AssetRef<Texture2D>&, const std::string& message, std::function<void()> onDone) override;
};

// What a room page gets; the real parts replace the stand-ins here.
std::unique_ptr<IRoomPageAvatars> MakeRoomPageAvatars();
std::unique_ptr<IRoomMenuEntries> MakeRoomMenuEntries();
