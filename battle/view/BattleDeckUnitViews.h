#pragma once
// The two unit views of a battle: a player unit (steps up to act, shakes and
// flashes when hit, shows the defeated cover) and a quest enemy (grows to
// act, shakes and greys when hit, fades, greys and burns away at its defeat).
// They own no battle state: they read the unit they were given and animate.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <optional>

#include "battle/view/BattleDeckSlotDataViewBase.h"
#include "battle/view/BattleEffect.h"
#include "data/define/DefineAppGame.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Tween.h"

class BattleHpGaugeComponent;
class BattleResultCharaTrustComponent;
class CharaTrustResponseData;
class GameImageView;
class CanvasGroup;
class Graphic;
class Image;
class RawImage;
class Text;
class SpriteAtlasUV;
class Transform;
class UserCardData;

// The running shake and blackout of a view, one of each at a time.
class BattleViewShakes {
public:
    // Fixed seconds, whatever the play speed.
    void AttackShakeTarget(Transform* target, float scale);
    void DamageShakeTarget(Transform* target, float scale);
    void OverrideAttackShakeTarget(Transform* target, float duration, float strength, int32_t vibrato);
    void BlackoutTarget(Graphic* image);

private:
    void Shake(Transform* target, float duration, float strength, int32_t vibrato, bool snapping);

    TweenPtr shakeSequence_;
    SequencePtr blackoutSequence_;
};

class BattleDeckPlayerDataView : public BattleDeckSlotDataViewBase {
public:
    // Set on the view template; any but root may be absent.
    SceneObject* root = nullptr;
    SceneObject* valueTextEffectParent = nullptr;
    BattleHpGaugeComponent* hpGauge = nullptr;
    SceneObject* objGrayOut = nullptr;
    Image* imgIconDamage = nullptr;
    std::vector<SceneObject*> activations;
    GameImageView* imageView = nullptr;  // the character's deck icon
    Text* nameLabel = nullptr;           // the character's name over the icon
    SpriteAtlasUV* attributeIconUv = nullptr;
    // The frame behind the icon: a team slot's, or the supporter's.
    SpriteAtlasUV* bgUv = nullptr;
    SpriteAtlasUV* bgFollowerUv = nullptr;

    void Init(std::shared_ptr<BattleDeckSlotInfo> info, std::optional<BattleDeckSlotDataViewOption> option) override;
    void SetAnimationSpeed(float speed) override;
    void OnSetDisplay(bool isImmediate) override;
    void OnSkipBattle() override;
    void OnForward() override;
    void OnBackward() override;
    std::optional<Observable<Unit>> OnBeforeActiveSkill(int32_t skillIndex, bool isSkipCutIn) override;
    BattleEffect* OnAttack(SceneObject* target) override;
    BattleEffect* OnActiveSkill(int32_t skillIndex, const BattleSkillInfo& skillInfo, SceneObject* target) override;
    void OnReceiveAttack(BattleEffect* effect) override;
    void OnReceiveActiveSkill(const BattleSkillInfo& skillInfo, BattleEffect* effect) override;
    void OnReceivePassiveSkill(const BattleSkillInfo& skillInfo, BattleEffect* effect) override;
    void OnDamage(BattleUtility::SOURCE_TYPE sourceType, int32_t value) override;
    void OnRecovery(BattleUtility::SOURCE_TYPE sourceType, int32_t value) override;

    static constexpr const char* RECOVERY_EFFECT_PATH = "Prefabs/Parts/Battle/BattleDeckEffectRecovery";

    static const std::map<DEFINE_APP::CARD_WEAPON_EFFECT, std::string>& NORMAL_ATTACK_EFFECTS();
    static const std::map<DEFINE_APP::CARD_WEAPON_EFFECT, std::string>& STRONG_ATTACK_EFFECTS();
    static const std::map<DEFINE_APP::CARD_WEAPON_EFFECT, std::string>& WHOLE_ATTACK_EFFECTS();
    static constexpr const char* WHOLE_RECOVERY_PATH = "Prefabs/Parts/Battle/BattleWholeAttackRecoveryPerformer";
    static constexpr const char* STRONG_RECOVERY_PATH = "Prefabs/Parts/Battle/BattleStrongAttackRecoveryPerformer";

    // A shake event of the effect that hits this unit: its own detail, or
    // the damage shake; then the hit flash.
    void OnHitShake(const ShakeDetail* detail = nullptr);
    void ReceiveDamageEffect();
    // After a won quest battle: the character's trust gain; onComplete runs
    // when its display is done (at once without an overlay).
    void OnQuestResult(const CharaTrustResponseData& resultData, std::function<void()> onComplete);

    BattleResultCharaTrustComponent* resultCharaTrust = nullptr;
    // The character's standing picture for the cut-in; empty until its
    // download, asked for by Init, arrives.
    struct CutInTexture {
        AssetRef<Texture2D> stand;
    } cutInTexture;

    Vector2 baseAnchoredPosition() const { return baseAnchoredPosition_; }

private:
    int32_t MaxHp() const;
    void RequestStandPicture(int32_t imageCardId);
    std::shared_ptr<UserCardData> SkillCard(int32_t skillIndex) const;
    Vector2 baseAnchoredPosition_{};
    TweenPtr moveTween_;
    SequencePtr receiveDamageEffectSequence_;
    BattleViewShakes shakes_;
    uint64_t standRequest_ = 0;
};

class BattleDeckQuestEnemyDataView : public BattleDeckSlotDataViewBase {
public:
    static constexpr const char* GRAY_SCALE_PROPERTY = "_GrayScale_Fade_1";
    static constexpr const char* BURN_PROPERTY = "_Burn_Value_1";

    SceneObject* scaler = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    SceneObject* valueTextEffectParent = nullptr;
    BattleHpGaugeComponent* hpGauge = nullptr;
    SceneObject* imageRoot = nullptr;  // the picture's own rectangle, moved by the position's offset
    GameImageView* imageView = nullptr;
    // What the defeat greys and burns: the image view's picture once Init
    // has run.
    Graphic* targetTexture = nullptr;
    Text* txtName = nullptr;
    SpriteAtlasUV* attributeIconUv = nullptr;

    void Init(std::shared_ptr<BattleDeckSlotInfo> info, std::optional<BattleDeckSlotDataViewOption> option) override;
    void SetAnimationSpeed(float speed) override;
    void OnSetDisplay(bool isImmediate) override;
    void OnSkipBattle() override;
    void OnForward() override;
    void OnBackward() override;
    BattleEffect* OnAttack(SceneObject* target) override;
    void OnReceiveAttack(BattleEffect* effect) override;
    void OnReceiveActiveSkill(const BattleSkillInfo& skillInfo, BattleEffect* effect) override;
    void OnDamage(BattleUtility::SOURCE_TYPE sourceType, int32_t value) override;
    void OnRecovery(BattleUtility::SOURCE_TYPE sourceType, int32_t value) override;

    static const std::map<DEFINE_APP::ENEMY_WEAPON_EFFECT, std::string>& ATTACK_EFFECTS();

    void OnHitShake(const ShakeDetail* detail = nullptr);

    Vector3 baseScale() const { return baseScale_; }
    Material* materialInstance() const { return materialInstance_.Get(); }

private:
    int32_t MaxHp() const;
    void Defeat();
    Vector3 baseScale_{1, 1, 1};
    TweenPtr scaleTween_;
    AssetRef<Material> materialInstance_;
    BattleViewShakes shakes_;
};

// Keeps only the child named "Root" of a view: effects, banners and
// particles left over after a skip go.
void BattleKeepOnlyRoot(SceneObject* view);
