#pragma once
// The party's status effects during a run (confusion, darkness, barrier,
// clairvoyance), each with 0 to 99 remaining turns, one turn per mass
// stepped on. The controller keeps one badge view per effect (in the order
// of their last addition), one observable flag per effect for the views that
// react to it, and opens the detail modal of the active effects.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/reactive/Observable.h"
#include "frame/modal/ModalController.h"
#include "model/master/DefineAppQuest.h"
#include "quest/run/QuestAudio.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class DataViewListComponent;
class Image;
class QuestContext;
class SceneObject;
class SpriteAtlasUV;
class Text;

class QuestStatusEffectDataView : public BaseDataView {
public:
    using STATUS_EFFECT = DEFINE_APP::QUEST::STATUS_EFFECT;
    static constexpr const char* TEMPLATE = "Prefabs/Parts/Quest/QuestStatusEffectDataView";
    static constexpr const char* DETAIL_TEMPLATE = "Prefabs/Parts/Quest/QuestStatusEffectDetailDataView";

    STATUS_EFFECT effectType = STATUS_EFFECT::CONFUSION;
    std::shared_ptr<ReactiveProperty<int32_t>> remainingTurn;
    Handle<Text> txtRemainingTurn;
    Handle<Text> txtDescription;
    Handle<SpriteAtlasUV> statusEffectIcon;
    // Stand-in art shown until the quest atlas is bound: a coloured plate
    // with the effect's first character.
    Handle<Image> imgIconPlate;
    Handle<Text> txtIconGlyph;
    // Set on the template: "あと{0}回" instead of the bare number.
    bool isRemainingTurnMessage = false;

    void Init(STATUS_EFFECT effect, int32_t turns);
    // The label, and the view shown exactly while turns are left.
    void UpdateRemainingTurn(int32_t turns);
    int32_t turns() const { return remainingTurn ? remainingTurn->Value() : 0; }
    // Empty for a value outside the four effects.
    static std::string GetDescriptionText(STATUS_EFFECT effect);

private:
    Disposable subscription_;
};

class QuestStatusEffectController : public PrefabBehaviour {
public:
    using STATUS_EFFECT = DEFINE_APP::QUEST::STATUS_EFFECT;
    static constexpr int32_t MAX_TURN = 99;
    static constexpr const char* SE_ADD_BUFF = "se_main_0217";
    static constexpr const char* SE_ADD_DEBUFF = "se_main_0218";

    Handle<SceneObject> trBuffParent;
    Handle<SceneObject> trDebuffParent;
    Handle<ButtonComponent> btnOpenDetailModalBuf;    // may be absent
    Handle<ButtonComponent> btnOpenDetailModalDebuf;  // may be absent
    std::array<ReactiveProperty<bool>, 4> isEnableStatueEffect;
    QuestContext* questContext = nullptr;
    std::vector<Handle<QuestStatusEffectDataView>> statusEffectList;
    IQuestAudio* audio = &IQuestAudio::App();

    void Init(QuestContext* context);
    // Adds turns (at most 99 in all); a new effect gets its view and its
    // sound, a known one (active or run out) moves to the end.
    void AddStatusEffect(STATUS_EFFECT effect, int32_t turns);
    // One turn off every active effect; once per mass stepped on.
    void DecreaseTurns();
    bool IsEnable(STATUS_EFFECT effect) const;
    static bool IsBuffType(STATUS_EFFECT effect);
    std::vector<QuestStatusEffectDataView*> GetEnableStatusEffectList() const;
    // Reserves the opening of the detail modal for the next moment the run
    // waits for a choice; nothing while no effect is active.
    void OnOpenDetailModal();

    static void RegisterTemplates();

private:
    QuestStatusEffectDataView* Find(STATUS_EFFECT effect) const;
    void UpdateFlag(STATUS_EFFECT effect);
    bool HasActive() const { return !GetEnableStatusEffectList().empty(); }
};

class QuestStatusEffectModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Quest/QuestStatusEffectModal";
    static std::shared_ptr<QuestStatusEffectModalDisplayOption> Make(
        std::vector<Handle<QuestStatusEffectDataView>> statusEffectList);

    std::vector<Handle<QuestStatusEffectDataView>> statusEffectList;

protected:
    QuestStatusEffectModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class QuestStatusEffectModalController : public ModalController {
public:
    static constexpr const char* TITLE = "状態異常";
    Handle<DataViewListComponent> dataViewListComponent;

    // Snapshot rows: the active effects as they are now.
    void ViewActionPrep() override;
    virtual void OnShowStatusEffectDataView(BaseDataView* row, const std::any& item);

    // The effect and turns of one row.
    struct Item {
        DEFINE_APP::QUEST::STATUS_EFFECT effect;
        int32_t turns;
    };
};
