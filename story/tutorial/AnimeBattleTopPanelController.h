#pragma once
// The tutorial's demo battle: a short fixed presentation on the battle
// screen's views. Two members strike the enemy with their skill cut-ins, the
// enemy answers with an attack on the whole team, and an end animation
// closes the scene; then the tutorial step is sent and the next step's page
// opens. No simulator runs and nothing is left to chance but a small spread
// of the enemy's damage and the screen shakes.
//
// (Some names keep their historical spelling: imageViewEnamy,
// battleDackPlayers, hpPlayer for the enemy's hit points.)

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/replay/BaseBattlePanelController.h"
#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"
#include "frame/core/ITutorial.h"
#include "ui/color/ColorDefine.h"

class Animator;
class BattleHpGaugeComponent;
class GameImageView;
class TemplateRegistry;
class Text;
class UserCardData;
class AnimeBattleTopPanelDisplayOption;

// The demo's files, fixed on first use.
struct AnimeBattleResource {
    static const std::string& BG_URL();
    static const std::string& ENEMY_URL();
    static constexpr const char* ENEMY_BIG_URL = "tutorial/battle/big_enemy.png";
    static constexpr const char* ENEMY_CUTIN_01_URL = "tutorial/battle/cutin_enemy_1.jpg";
    static constexpr const char* ENEMY_CUTIN_02_URL = "tutorial/battle/cutin_enemy_2.jpg";
    static constexpr const char* THUNDER_01_URL = "tutorial/battle/thunder_1.jpg";
    // The team icons of the six members, in order.
    static const std::array<std::string, 6>& PLAYER_DECK_URLS();
    static const std::string& CHAR_CUTIN_01_STAND_URL();
    static const std::string& CHAR_CUTIN_02_STAND_URL();
    static const std::string& CHAR_CUTIN_01_CARD_URL();
    static const std::string& CHAR_CUTIN_02_CARD_URL();
    static constexpr const char* VOICE_CHARA_01_ACB = "voice_chara_01.acb";
    static constexpr const char* VOICE_CHARA_02_ACB = "voice_chara_02.acb";
    // The sixteen pictures fetched before the panel is built.
    static std::vector<std::string> PreDownloadImages();
};

struct AnimeBattleConsts {
    static constexpr float ANIMATION_SPEED = 1.0f;
    static constexpr int32_t PLAYER_MAX_HP = 100;
    static constexpr int32_t ENEMY_MAX_HP = 100;
    // From the start of a cut-in to its hit effect.
    static constexpr float SKILL_CUT_EFFECT_TIME = 3.0f;
    static const std::shared_ptr<UserCardData>& CHAR_CUTIN_01_CARD_DATA();
    static const std::shared_ptr<UserCardData>& CHAR_CUTIN_02_CARD_DATA();
};

// One scene animator of the demo: its clip's events play sounds, voices and
// texts, shake the object and report the enemy's hits and the clip's end.
class TutorialBattleSceneAnimatorController : public ContentsBehaviour {
public:
    Animator* animator = nullptr;
    Vector2 shakeAmount{50, 50};
    float shakeInterval = 0.1f;
    Text* messageText01 = nullptr;
    Text* messageText02 = nullptr;
    std::function<void()> endCallBack;
    std::function<void(int32_t)> AttackCallBack;
    Vector3 defaultPosition{0, 0, 0};

    void PlayAnimation(std::function<void()> endCallBack);
    void PlayIntroAnimation(std::function<void()> endCallBack);
    Animator* GetAnimator() const { return animator; }

    // The clip's events.
    void OnAnimationEndAtAnimator();
    void OnShakeFrameAtAnimator(float duration);
    void OnAttackCallBackAtAnimator(int32_t damage);
    void OnPlayMessageTextAtAnimator();
    void OnPlaySeAtAnimator(const std::string& cueName);
    void OnPlayVoiceAtAnimator(const std::string& cueName);
    void ShakeFrameAsync(float duration);

    bool isShaking() const { return shakeDuration_ > 0; }

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    void BindEvents();
    bool bound_ = false;
    float shakeDuration_ = 0, shakeTotal_ = 0, shakeTimer_ = 0;
};

class AnimeBattleTopPanelController : public BaseBattlePanelController, public ITutorial {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Pages/Tutorial/AnimeBattleTopPanel";
    static constexpr const char* STRONG_ATTACK_EFFECT = "Prefabs/Parts/Battle/BattleStrongAttackMusicPerformer";
    static constexpr const char* WHOLE_ATTACK_EFFECT = "Prefabs/Parts/Battle/BattleWholeAttackMusicPerformer";
    static constexpr const char* ENEMY_ATTACK_EFFECT = "Prefabs/Parts/Battle/BattleDamageScratchPerformer";

    // The panel and its three scene clips, laid out in code.
    static void RegisterTemplate(TemplateRegistry& templates);

    // Set on the view template.
    GameImageView* imageViewBg = nullptr;
    GameImageView* imageViewEnamy = nullptr;
    GameImageView* imageViewEnamyEffect = nullptr;
    GameImageView* imageViewEnamyBig = nullptr;
    GameImageView* imageViewCutinEnamy01 = nullptr;
    GameImageView* imageViewCutinEnamy02 = nullptr;
    std::vector<GameImageView*> imageViewThunders;
    std::vector<GameImageView*> imageViewPlayers;
    // The members' views: each with "Root" and "Root/Icon/imgIcon".
    std::vector<SceneObject*> battleDackPlayers;
    std::vector<BattleHpGaugeComponent*> hpGaugePlayers;
    // The enemy's view: "Root" and "Root/Scaler/imgEnemy".
    SceneObject* battleDackEnemy = nullptr;
    BattleHpGaugeComponent* hpGaugeEnemy = nullptr;
    std::string skillCutInPrefab;
    TutorialBattleSceneAnimatorController* enemySkillEffectAnimationGroup = nullptr;
    TutorialBattleSceneAnimatorController* endBattleAnimationGroup = nullptr;
    SceneObject* screenRoot = nullptr;

    std::shared_ptr<AnimeBattleTopPanelDisplayOption> dispOpt;
    int32_t hpPlayer = 0;  // the enemy's hit points
    std::vector<int32_t> hpPlayers;
    AssetRef<Texture2D> charStandTexture01, charStandTexture02;
    bool isPushed = false;

    void ViewActionPrep() override;
    void ViewActionInstantiate() override;
    void SetPreDownload();
    void Init();
    void OnBack() override;

    void TutorialViewActionPrep() override { ViewActionPrep(); }
    void TutorialViewActionInstantiate() override { ViewActionInstantiate(); }
    void TutorialViewActionWillAppear() override { PanelController::ViewActionWillAppear(); }
    void TutorialViewActionDidAppear() override { PanelController::ViewActionDidAppear(); }
    void TutorialViewActionWillDisappear() override { PanelController::ViewActionWillDisappear(); }

    // The routines; each reports its end through `done`.
    void PlayBattleDemoAnimationAsync(std::function<void()> done = nullptr);
    void PlayIntroAnimationAsync(std::function<void()> done);
    void PlayerSkillCutInAsync(int32_t member, const std::string& effectPath, DEFINE_APP::COMMON::ATTRIBUTE color,
                               AssetRef<Texture2D> texture, std::shared_ptr<UserCardData> card, int32_t damage,
                               float effectDuration, float damageTime, std::function<void()> done);
    void PlayEnemySkillEffectAnimationAsync(std::function<void()> done);
    void PlayEnemyAttackAsync(int32_t member, const std::string& effectPath, DEFINE_APP::COMMON::ATTRIBUTE color,
                              int32_t damage, std::function<void()> done);
    void PlayPlayersAttackAsync(int32_t member, const std::string& effectPath, DEFINE_APP::COMMON::ATTRIBUTE color,
                                int32_t damage, std::function<void()> done);
    void PlayBattleEndAnimationAsync(std::function<void()> done);

    void SetEnemyDamage(int32_t damage);
    void SetPlayerDamage(int32_t member, int32_t damage);
    void AllPlayerDamage(const std::string& effectPath, DEFINE_APP::COMMON::ATTRIBUTE color, int32_t damage);
    void EndAnimation();

    bool isDemoStarted() const { return demoStarted_; }

protected:
    void OnUpdate() override;

private:
    void BuildScreen();
    void LoadImages();
    Performances::HueColors HueOf(DEFINE_APP::COMMON::ATTRIBUTE color) const;
    bool initialized_ = false;
    bool demoStarted_ = false;
};
