#pragma once
// The battle's presentations: the start (normal or boss), win and lose
// screens, the passive buff and debuff banners, the glows behind the status
// icons and the confusion effect of the quest board. Each is started by one
// call and reports its end through an observable. Only the main sequence and
// the particles follow the play speed; the sequences a performer starts from
// it (the start's slashes and zoom, the closings of win and lose) run at
// speed 1.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Tween.h"
#include "shell/performers/IQuestEffect.h"
#include "ui/color/ColorDefine.h"
#include "ui/performer/PerformerBase.h"

class CanvasGroup;
class ParticleSystem;
class SceneObject;
class SpriteAtlasUV;
class Sequence;
class Transform;
class UiDissolve;

namespace Performances {

class ParticleManager;

class BattleStartPerformer : public PerformerBase {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Parts/Battle/BattleStartPerformer";

    CanvasGroup *group = nullptr, *textTopGroup = nullptr, *textBottomGroup = nullptr, *textTopText = nullptr,
                *textAlpha = nullptr, *textAdditive = nullptr;
    SceneObject* textGroup = nullptr;
    SceneObject *particleSlashStart = nullptr, *particleSlashPre = nullptr, *particleSlashTop = nullptr,
                *particleSlashBottom = nullptr, *particleEndEffect = nullptr, *enemySmoke = nullptr,
                *bossSmoke = nullptr;
    ParticleManager* particleCommonEffect = nullptr;
    float slashPreDelay = 1.2f, slashBottomDelay = 1.45f, slashTopDelay = 1.9f;
    DoFade fadeIn{0.7f, 1, 0, ::Ease::InCubic};
    DoFade fadeOut{0, 0.5f, 0, ::Ease::InCubic};
    DoFade fadeInLinear{1, 0.5f, 0, ::Ease::Linear};
    DoFade fadeOutLinear{0, 1, 0, ::Ease::Linear};
    DoFade fadeInShort{1, 0.2f, 0, ::Ease::Linear};
    DoFade fadeOutShort{0, 0.2f, 0, ::Ease::Linear};
    DoPosition positionOutTop{-200, 0.5f, 0, ::Ease::InExpo};
    DoPosition positionOutBottom{200, 0.5f, 0, ::Ease::InExpo};
    DoScale scaleZoomOut{1, 1.2f, 0, ::Ease::InExpo};

    Observable<Unit> Initialize(bool isBoss);
    // Every part fully shown, for laying the template out.
    void FinalizeSettings();
    bool isBoss() const { return isBoss_; }

private:
    void Reset();
    void BottomSlash();
    void TopSlash();
    bool isBoss_ = false;
    SequencePtr zoom_, bottom_, top_;
};

class BattleWinPerformer : public PerformerBase {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Parts/Battle/BattleWinPerformer";
    static constexpr const char* BOSS_PREFAB_PATH = "Prefabs/Parts/Battle/BattleWinBossPerformer";

    CanvasGroup *group = nullptr, *bg = nullptr, *winText = nullptr, *winTextBlur = nullptr;
    SceneObject *particles = nullptr, *particleAttack = nullptr;
    Subject<Unit> onEnd;
    DoFade fadeIn{1, 0.5f, 0, ::Ease::OutCubic};
    DoFade fadeOut{0, 0.2f, 0, ::Ease::InCubic};
    DoFade fadeInStrong{1, 0.2f, 0, ::Ease::OutExpo};
    DoScale fadeInScale{1, 0.2f, 0, ::Ease::InExpo};

    // The arguments are not read.
    Observable<Unit> Initialize(const std::vector<std::string>& args = {});
    Observable<Unit> End();
    Observable<Unit> OnEnd() const { return onEnd.AsObservable(); }
};

class BattleLosePerformer : public PerformerBase {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Parts/Battle/BattleLosePerformer";

    CanvasGroup *backGroup = nullptr, *frontGroup = nullptr, *image = nullptr;
    ParticleManager* particle = nullptr;
    SceneObject* backLine = nullptr;
    DoFade fadeIn{1, 1, 0, ::Ease::OutCubic};
    DoFade fadeOut{0, 1, 0, ::Ease::InCubic};
    DoFade fadeInDelay{1, 1, 0.25f, ::Ease::OutSine};
    // Covers the screen with the front layer (to alpha 1).
    DoFade fadeOutFront{1, 1, 0, ::Ease::InExpo};
    DoScale scaleParticleIn{1, 3, 0, ::Ease::Linear};
    DoScale scaleParticleOut{2, 1, 0, ::Ease::InCubic};

    Observable<Unit> Initialize() override;
    // The player continues / gives up: the screen closes and the observable
    // then completes.
    Observable<Unit> Next();
    Observable<Unit> End();
    const SequencePtr& loopSequence() const { return loopSequence_; }

private:
    Observable<Unit> Close(SequencePtr closing);
    SequencePtr loopSequence_;
};

// A passive buff's (rising) or debuff's (sinking) sprite over a unit.
class BattleSupportBannerPerformer : public PerformerBase {
public:
    ParticleManager* particleManager = nullptr;
    CanvasGroup* groupImgText = nullptr;
    SpriteAtlasUV* spriteAtlasUVs = nullptr;
    DoPosition moveIn, moveOut;
    DoFade fadeIn{1, 0.2f, 0, ::Ease::Linear};
    DoFade fadeOut{0, 0.2f, 0, ::Ease::Linear};

    Observable<Unit> Initialize(const std::string& spriteName);

protected:
    BattleSupportBannerPerformer(std::string sound, Vector3 start, DoPosition in, DoPosition out)
        : moveIn(in), moveOut(out), sound_(std::move(sound)), start_(start) {}
    void OnCreated() override;

private:
    std::string sound_;
    Vector3 start_;
};

class BattleSupportBuffPerformer : public BattleSupportBannerPerformer {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Parts/Battle/BattleSupportBuffPerformer";
    BattleSupportBuffPerformer()
        : BattleSupportBannerPerformer("se_main_0217", {60, 60, 0}, {75, 0.2f, 0, ::Ease::OutCubic},
                                       {85, 0.2f, 0, ::Ease::OutCirc}) {}
};

class BattleSupportDebuffPerformer : public BattleSupportBannerPerformer {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Parts/Battle/BattleSupportDebuffPerformer";
    BattleSupportDebuffPerformer()
        : BattleSupportBannerPerformer("se_main_0218", {60.4f, 85, 0}, {70, 0.2f, 0, ::Ease::OutCubic},
                                       {60, 0.2f, 0, ::Ease::OutCirc}) {}
};

// The glow behind a unit's status icons: a loop and a one-shot particle and
// a pulse of the front layer.
class BattleSupportIconPerformer : public PerformerBase {
public:
    CanvasGroup *iconCanvasGroup = nullptr, *iconCanvasGroupFront = nullptr;
    ParticleManager *particleManagerLoop = nullptr, *particleManagerOneShot = nullptr;
    DoFade fadeIn{1, 0.3f, 0, ::Ease::Linear};
    DoFade fadeOut{0, 0.3f, 0, ::Ease::Linear};

    // Signals once when the one-shot particle has run.
    Observable<Unit> Initialize() override;
    void Stop();

protected:
    virtual void BuildMain(Sequence& seq) = 0;
};

class BattleSupportBuffIconPerformer : public BattleSupportIconPerformer {
protected:
    void BuildMain(Sequence& seq) override;
};

class BattleSupportDebuffIconPerformer : public BattleSupportIconPerformer {
public:
    UiDissolve* uiDissolve = nullptr;

protected:
    void BuildMain(Sequence& seq) override;
};

class BattleDeckEffectConfusedPerformer : public PerformerBase, public IQuestEffect {
public:
    ParticleManager* particleManager = nullptr;

    // The arguments are not read.
    Observable<Unit> Initialize(const QuestEffectArgs& args) override;
    void SetSpeed(float speed) override { PerformerBase::SetSpeed(speed); }
};

}  // namespace Performances

class CardDataViewM;
class MultiOutlineInUIController;
class RawImage;
class Animator;
class UserCardData;
class Texture2D;

namespace Performances {

// The cut-in before an active skill: the character's standing picture and
// card slide across in the card's colour; the animation's end event
// signals.
class BattleSkillCutinPerformer : public PerformerBase {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Parts/Battle/BattleSkillCutinPerformer";

    Animator* animator = nullptr;
    std::vector<Handle<ParticleSystem>> allParticles, dynamicAdditiveMaterials;
    std::vector<Handle<SceneObject>> useExplosionMaterialObjArray;
    std::vector<RawImage*> charStandImageList, useTypeColorImageList;
    std::vector<CardDataViewM*> charCardDataList;
    std::vector<MultiOutlineInUIController*> multiOutlineInUIControllerList;
    // Where the card widget's template is made when the list is empty.
    SceneObject* cardParent = nullptr;

    // A missing card is logged and a placeholder card plays instead.
    Observable<Unit> Initialize(AssetRef<Texture2D> stand, std::shared_ptr<UserCardData> card, HueColors hue,
                                float speed);
    // The animation's end event.
    void OnCompleteAtAnimator();
    // Collects every particle system under the performer into allParticles.
    void SetAllParticles();

    Color32 typeColor{}, typeColorShadow{};
    const std::shared_ptr<UserCardData>& charCardData() const { return charCardData_; }

private:
    AssetRef<Texture2D> charStandTex_;
    std::shared_ptr<UserCardData> charCardData_;
};

}  // namespace Performances
