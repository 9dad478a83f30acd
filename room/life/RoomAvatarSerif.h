#pragma once
// Room characters speak: a voice line of an action type ("in", "out",
// "tap", "up", "down", "tweet") is chosen from the character voice master,
// played, and its words shown in the room's one speech balloon over the
// speaking avatar. Only one avatar speaks at a time; a caller may ask to
// overwrite a line of the same character (SELF) or any line (FORCE).
//
// The balloon here is the state the drawn indicator shows (who, what, until
// when); it hides itself on real time through the manager's timers.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frame/sound/AppVoiceManager.h"
#include "room/life/RoomAvatar.h"

class RoomAvatarSerifIndicator {
public:
    explicit RoomAvatarSerifIndicator(RoomRealTimers* timers) : timers_(timers) {}
    ~RoomAvatarSerifIndicator();
    // Shows the words over the avatar for `seconds` (real time); no avatar or
    // no words hides the balloon.
    void Set(RoomContentAvatar* avatar, const std::string& words, float seconds);
    void Clear();
    bool IsPlaying(const RoomContentAvatar* avatar) const;

    bool isUsing() const { return isUsing_; }
    RoomContentAvatar* avatar() const { return avatar_; }
    const std::string& serif() const { return serif_; }
    float shownSeconds() const { return seconds_; }
    // Told whenever the balloon shows or hides (the drawn view).
    std::function<void(const RoomAvatarSerifIndicator&)> onChanged;

private:
    RoomRealTimers* timers_;
    RoomContentAvatar* avatar_ = nullptr;
    std::string serif_;
    float seconds_ = 0;
    bool isUsing_ = false;
    RoomRealTimers::Id waitTween_ = 0;
};

class RoomAvatarSerifManager {
public:
    enum class OVERWRITE_TYPE { FALSE = 0, SELF = 1, FORCE = 2 };
    static constexpr float SERIF_DISPLAY_MIN_TIME = 4;
    static constexpr const char* kNoctaWords = "・・・";

    // What speaking needs of the rest of the client; the defaults use the
    // frame's managers (the modal stack, the tutorial, the voice source).
    struct Hooks {
        std::function<bool()> isModalOpen;
        std::function<bool()> isTutorial;
        // Plays the cue and answers its length in milliseconds as the voice
        // source reports it for the cue sheet (0 when unknown).
        std::function<int64_t(const std::string& cueName, const std::string& cueSheet)> playVoice;
    };

    explicit RoomAvatarSerifManager(RoomAvatarManager* manager);
    // Builds the voice table of the deck's characters for the room's play
    // type and answers the cue sheets to download.
    std::vector<std::string> Prepare(RoomContext* context, const std::vector<int32_t>& deckCharaIds);
    bool IsPlay(const RoomContentAvatar* avatar, OVERWRITE_TYPE overwriteType);
    bool Play(RoomContentAvatar* avatar, const std::string& actionType, OVERWRITE_TYPE overwriteType);

    // "avatar" in the owner's room, "avatar_visit" in a visited one.
    std::string playType() const;
    RoomAvatarSerifIndicator& serifIndicator() { return indicator_; }
    const VoiceRecordPtr& beforeVoice() const { return beforeVoice_; }
    const VoiceMap& charaVoiceHash() const { return charaVoiceHash_; }
    Hooks hooks;

private:
    RoomAvatarManager* manager_;
    RoomContext* context_ = nullptr;
    VoiceMap charaVoiceHash_;
    VoiceRecordPtr beforeVoice_;
    RoomAvatarSerifIndicator indicator_;
};
