#pragma once
// The skill-name notices that slide in from the right: passive skills of the
// player's side stack 60 units apart while the start-of-battle group runs and
// leave together, one after another, when it ends; an active skill's notice
// leaves by itself after its hold. A notice that has left stays, invisible,
// until DestroyNotices (the battle skip clears them all).

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/tween/Tween.h"
#include "frame/core/ContentsBehaviour.h"
#include "frame/core/PrefabBehaviour.h"

class BattleContext;
class CanvasGroup;
class Image;
class Outline;
class Text;

class BattleSkillCutInNotice : public PrefabBehaviour {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Parts/Battle/BattleSkillCutInNotice";
    static constexpr float ENTRY_DURATION = 0.25f;
    static constexpr float HOLD_DURATION = 1.75f;
    static constexpr float EXIT_DURATION = 0.3f;
    static constexpr float EXIT_Y = 25.0f;

    // View parts.
    CanvasGroup* canvasGroup = nullptr;
    // The background; its colour stands for the side's sprite until the
    // battle atlas is served.
    Image* bgSpriteUv = nullptr;
    Text* txtSkillName = nullptr;
    Outline* skillNameOutline = nullptr;
    // Template settings.
    std::string bgSpriteName = "battle_skill_notice_player";
    std::string bgEnemySpriteName = "battle_skill_notice_enemy";
    Color bgColor = Color::white();
    Color bgColorEnemy = Color::white();
    Color outlineColor = Color::white();
    Color outlineColorEnemy = Color::white();

    // Name, side look, invisible, moved right by the background's width plus
    // the offset.
    void Prepare(BattleContext* context, const std::string& skillName, Vector2 offset, bool isPlayer);
    // Slides in and holds; leaves at once afterwards with isAutoExit.
    void Entry(bool isAutoExit);
    // Waits `delay` real seconds, then moves up and fades out.
    void Exit(float delay);

    bool isPlayer() const { return isPlayer_; }
    const std::string& spriteName() const { return isPlayer_ ? bgSpriteName : bgEnemySpriteName; }
    bool isAnimating() const { return sequence_ != nullptr; }

private:
    float Duration(float d) const;
    void Stop();

    BattleContext* context_ = nullptr;
    bool isPlayer_ = true;
    TweenPtr sequence_;
    TweenPtr exitDelay_;
};

class BattleSkillCutInNoticeManager : public ContentsBehaviour {
public:
    static constexpr const char* SE_NOTICE = "se_main_0157";
    // Between stacked passive notices.
    float height = 60.0f;

    void Prepare(BattleContext* context);
    // Destroys every notice under the manager, also those that have left.
    // (Not named Destroy: that would replace the component's own.)
    void DestroyNotices();
    void BeginPassiveSkill();
    void EndPassiveSkill();
    void SetPassiveSkill(const std::string& skillName, bool isPlayer);
    void SetActiveSkill(const std::string& skillName, bool isPlayer);

    const std::vector<Handle<BattleSkillCutInNotice>>& noticeList() const { return noticeList_; }

private:
    BattleSkillCutInNotice* Load(const std::string& skillName, Vector2 offset, bool isPlayer);

    BattleContext* context_ = nullptr;
    std::vector<Handle<BattleSkillCutInNotice>> noticeList_;
};
