#pragma once
// What the party has found: the board's tally of treasure boxes by grade
// (wood, silver, gold) with a short pop each time one is added, and the modal
// announcing a collection item found in a battle. The tally is a display of
// the run; the server keeps what the boxes hold.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"
#include "model/master/DefineAppQuest.h"

class CanvasGroup;
class GameImageView;
class MstQuestTreasureData;
class SceneObject;
class Text;

class QuestTreasureCounter : public PrefabBehaviour {
public:
    using TREASURE_BOX_TYPE = DEFINE_APP::QUEST::TREASURE_BOX_TYPE;
    static constexpr const char* TEMPLATE = "Prefabs/Parts/Quest/QuestTreasureCounter";
    static constexpr size_t GRADES = 3;

    std::array<Handle<SceneObject>, GRADES> objCounter;
    std::array<Handle<Text>, GRADES> txtCounter;
    std::array<Handle<Text>, GRADES> txtEffectCounter;
    std::array<Handle<CanvasGroup>, GRADES> effectTextCanvasGroups;
    std::array<Handle<CanvasGroup>, GRADES> effectItemCanvasGroups;
    std::array<int32_t, GRADES> treasureCounts{};

    // Every count 0, every label "0".
    void Init();
    // Counts at once; the 0.8 s pop plays at `speed` times normal pace.
    void AddTreasure(TREASURE_BOX_TYPE grade, float speed, int32_t count);
    int32_t GetTreasureCount(TREASURE_BOX_TYPE grade) const;
    int32_t GetTotalTreasureCount() const;
    SceneObject* GetCounterObject(TREASURE_BOX_TYPE grade) const;

    static void RegisterTemplate();
};

class TreasureGetModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Quest/TreasureGetModal";
    // Null (and a log line) when the quest treasure table lacks the id: a
    // modal naming nothing would tell the player nothing.
    static std::shared_ptr<TreasureGetModalDisplayOption> Make(int32_t treasureId);

    int32_t treasureId = 0;

protected:
    TreasureGetModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class TreasureGetModalController : public ModalController {
public:
    static constexpr const char* TITLE = "コレクションアイテム獲得";
    Handle<GameImageView> gameImageView;
    Handle<Text> txtName;
    Handle<Text> txtDescription;

    void ViewActionPrep() override;

    static void RegisterTemplate();
};
