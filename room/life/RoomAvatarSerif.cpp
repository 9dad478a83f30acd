/*
 * Picks a character's voice line, plays it and keeps the state of the room's single balloon.
 * Prepare must fill the voice table first, since Play draws its records from there. Play asks
 * IsPlay whether the balloon may be taken, then hands words and duration to the indicator, which
 * clears itself by a timer.
 */
#include "room/life/RoomAvatarSerif.h"

#include <algorithm>

#include "frame/core/AppMgrs.h"
#include "frame/core/ITutorial.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/sound/AppAudioManager.h"

// ---- the balloon -----------------------------------------------------------

RoomAvatarSerifIndicator::~RoomAvatarSerifIndicator() {
    // The timer callback holds this indicator's address, so it must not outlive it.
    if (waitTween_ != 0 && timers_) timers_->Cancel(waitTween_);
}

void RoomAvatarSerifIndicator::Set(RoomContentAvatar* avatar, const std::string& words, float seconds) {
    if (avatar == nullptr || words.empty()) {
        Clear();
        return;
    }
    avatar_ = avatar;
    serif_ = words;
    seconds_ = seconds;
    isUsing_ = true;
    // A new line replaces the old one's timer; otherwise the earlier timeout would hide the new
    // words too soon.
    if (waitTween_ != 0) timers_->Cancel(waitTween_);
    waitTween_ = timers_->After(seconds, [this] {
        // The id is zeroed first so that Clear doesn't cancel the timer that is just firing.
        waitTween_ = 0;
        Clear();
    });
    if (onChanged) onChanged(*this);
}

void RoomAvatarSerifIndicator::Clear() {
    // Remembered before the reset so that clearing an already hidden balloon notifies nobody.
    const bool wasUsing = isUsing_;
    avatar_ = nullptr;
    isUsing_ = false;
    serif_.clear();
    seconds_ = 0;
    if (waitTween_ != 0) timers_->Cancel(waitTween_);
    waitTween_ = 0;
    if (wasUsing && onChanged) onChanged(*this);
}

bool RoomAvatarSerifIndicator::IsPlaying(const RoomContentAvatar* avatar) const {
    return isUsing_ && avatar_ && avatar && avatar_->charaId() == avatar->charaId();
}

// ---- the speech manager ----------------------------------------------------

RoomAvatarSerifManager::RoomAvatarSerifManager(RoomAvatarManager* manager)
    : manager_(manager), indicator_(&manager->timers()) {
    hooks.isModalOpen = [] {
        ModalMonoManager* modal = AppMgrs::modal();
        return modal != nullptr && !modal->currentModalCtrl().empty();
    };
    hooks.isTutorial = [] { return ITutorialState::IsTutorialRunning(); };
    hooks.playVoice = [](const std::string& cueName, const std::string& cueSheet) -> int64_t {
        AppAudioManager* audio = AppMgrs::audio();
        if (audio == nullptr) return 0;
        audio->PlayVoice(cueName, {}, Cache::CACHE_TYPE::PANEL);
        AppCriAtomSourse* source = audio->sourceVoice.Get();
        return source ? source->GetCueLength(cueSheet) : 0;
    };
}

// Before Prepare there is no context, and the owner's play type is used.
std::string RoomAvatarSerifManager::playType() const {
    return context_ && !context_->isOwner() ? AppVoiceManager::ROOM::PLAY_TYPE_VISIT : AppVoiceManager::ROOM::PLAY_TYPE;
}

std::vector<std::string> RoomAvatarSerifManager::Prepare(RoomContext* context,
                                                         const std::vector<int32_t>& deckCharaIds) {
    context_ = context;
    beforeVoice_.reset();
    charaVoiceHash_.clear();
    VoiceFileList files;
    std::vector<int32_t> ids;
    for (int32_t id : deckCharaIds)
        if (id != 0) ids.push_back(id);
    AppVoiceManager::instance().GetAvailable(ids, playType(), files, charaVoiceHash_);
    return files;
}

// More than a query: SELF and FORCE may clear the current line here, even if Play then finds no
// record and shows nothing.
bool RoomAvatarSerifManager::IsPlay(const RoomContentAvatar* avatar, OVERWRITE_TYPE overwriteType) {
    if (manager_->isAvatarSelectMode()) return false;
    if (hooks.isModalOpen && hooks.isModalOpen()) return false;
    if (hooks.isTutorial && hooks.isTutorial()) return false;
    if (overwriteType == OVERWRITE_TYPE::FORCE ||
        (overwriteType == OVERWRITE_TYPE::SELF && indicator_.IsPlaying(avatar)))
        indicator_.Clear();
    return !indicator_.isUsing();
}

bool RoomAvatarSerifManager::Play(RoomContentAvatar* avatar, const std::string& actionType,
                                  OVERWRITE_TYPE overwriteType) {
    if (avatar == nullptr || !IsPlay(avatar, overwriteType)) return false;
    VoiceRecordPtr record;
    if (auto it = charaVoiceHash_.find(avatar->charaId()); it != charaVoiceHash_.end())
        record = AppVoiceManager::Random(&it->second, actionType, beforeVoice_);
    std::string words, cue, sheet;
    // Such an avatar shows the fixed words without needing a record; its cue stays empty, so no
    // voice is played and the balloon lasts the minimum time.
    if (avatar->avatarInfo.isNocta) {
        words = kNoctaWords;
    } else {
        if (!record) return false;
        words = record->voice_words;
        cue = record->cue_name;
        sheet = record->file_name;
    }
    float seconds = SERIF_DISPLAY_MIN_TIME;
    if (!cue.empty() && hooks.playVoice) {
        const int64_t length = hooks.playVoice(cue, sheet);
        // Milliseconds become seconds plus half a second of slack, with 4 as the floor: 5200 gives
        // 5.7, while 3000 gives 3.5 and is raised to 4. An unknown length of 0 also ends at 4.
        seconds = std::max(SERIF_DISPLAY_MIN_TIME, static_cast<float>(length) / 1000.0f + 0.5f);
    }
    // Handed to Random at the next pick, whichever avatar speaks then.
    if (record) beforeVoice_ = record;
    if (!words.empty()) indicator_.Set(avatar, words, seconds);
    return true;
}
