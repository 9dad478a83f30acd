#pragma once
// The draw shows and their widgets. The card show plays a staged scene in
// front of the player: polaroids fall onto a sea, the player touches, a
// shutter closes and opens, a stone falls (slower the higher the level) and
// lands, a ring of polaroids rises showing teaser rarities that the show
// then promotes, a white zoom, one detail screen per card, the result list,
// the draw's notices and the end button. The expectation level of the
// model picks colours, sounds and slow motion, so every hint stays at or
// below the best card. The sea, the polaroids, the stone and the ring are a
// 3D scene seen through a camera on a crane (target, yaw, pitch, boom) and
// drawn into a picture under the show's screen widgets. The item show only
// fades into the result list and out again.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/reactive/Observable.h"
#include "engine/tween/Tween.h"
#include "gacha/draw/GachaModel.h"
#include "ui/color/EffectRecords.h"
#include "ui/motion/AutoRotate.h"
#include "ui/performer/PerformerBase.h"

class Button;
class ButtonComponent;
class Camera;
class SpriteRenderer;
class CanvasGroup;
class Image;
class RawImage;
class RectLayout;
class SceneObject;
class TemplateRegistry;
class Text;

namespace Performances {

// The shutter's panels slide in from the corners and out again.
class GachaUIShutter : public Component {
public:
    float interval = 0.25f;
    std::vector<Handle<RectLayout>> shutterImages;
    Subject<Unit> onComplete;

    void InitializeAnimation();
    // Closes, holds `interval`, then emits.
    Observable<Unit> ShutterIn();
    Observable<Unit> Run() { return ShutterIn(); }
    // Emits as it starts opening.
    Observable<Unit> ShutterOut();

protected:
    void OnCreated() override { InitializeAnimation(); }

private:
    TweenPtr running_;
};

// One polaroid of the ring.
class GachaRevolveCard : public Component {
public:
    Handle<SceneObject> changeParticle;
    Handle<SpriteRenderer> face, back;      // tinted by the rarity the card shows
    std::vector<Handle<SceneObject>> pips;  // one mark per star of that rarity
    int32_t shownRarity = 0;
    void Run();
    void Stop();
};

// The flying polaroids: cards thrown over the sea that fall, tumbling, and
// settle on it. The first to reach the surface's height reports once per
// play; a surface that is hidden stops no card.
class PolaroidShower : public Component {
public:
    std::vector<Handle<SceneObject>> polaroids;
    Handle<SceneObject> surface;
    float gravity = 14;  // units per second squared
    Subject<Unit> onCollision;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }

protected:
    void OnUpdate() override;

private:
    struct Flight {
        Vector3 start;
        Vector3 velocity;
        Vector3 spin;  // degrees per second
        float delay = 0;
        bool landed = false;
    };
    std::vector<Flight> flights_;
    bool playing_ = false;
    bool reported_ = false;
};

class RoundTable : public Component {
public:
    bool includeBackTex = false;
    int32_t amount = 0;
    Handle<SceneObject> cloneRoot;
    std::string orginalPrefab;  // the template of one ring card
    std::vector<Handle<GachaRevolveCard>> generatedPrefabs;
    float distance = 6;
    std::array<Color, 4> cardTextures{};  // faces by rarity position
    GachaModel* model = nullptr;

    // The ring position of card i of `amount` in the plane of `cloneRoot`,
    // `distance` from the centre; the centre for fewer than two.
    static Vector3 RingPosition(int32_t i, int32_t amount, float distance);
    void ArrangeOnRoundTable();
    void ArrangeOnRoundTable(int32_t amount, const std::array<Color, 4>& textures, GachaModel* model);
    void DestroyOnRoundTable();
    void SetTexture(int32_t index, int32_t rarity);
    // Promotes the teasers by `step` (1 or 2) from the first teaser.
    void RarityPromotion(int32_t step);
};

// The detail screen of one drawn card.
class GachaUIDetail : public PerformerBase {
public:
    Handle<CanvasGroup> cardGroup, standCharaImage, frameLeftGroup, frameRightGroup, nameGroup, faderWhite;
    Handle<SceneObject> standCharaGroup;
    Handle<Text> cardNameText, serialText;
    Handle<SceneObject> newObject;
    std::vector<Handle<CanvasGroup>> rarityStars;
    std::vector<Handle<Image>> rarityStarImages;
    std::array<Color, 5> starTextures{};               // the star of rarities 1 to 4 (index rarity − 1)
    std::array<Color, 5> starTexturesUr{};             // each position's star at rarity 5
    std::vector<Handle<SceneObject>> duplicatedStars;  // the star effects, cloned once
    Handle<SceneObject> starEffect;
    std::vector<Handle<SceneObject>> rarityLeftFrames, rarityRightFrames;
    std::vector<Handle<CanvasGroup>> serialObjects;
    std::vector<Handle<SceneObject>> attributeObjects;
    Handle<RawImage> cardRawImage, standCharaRawImage, standCharaShadowRawImage;
    Handle<ButtonComponent> skipButton;
    Handle<SceneObject> uIShiny;
    float autoTouchInterval = 1;

    bool autoPlay = false;
    int32_t rarity = 1;
    bool isEndSequence = false;

    Observable<Unit> Initialize(bool autoPlay, bool isNew, const std::string& cardName, int32_t rarity,
                                const std::string& serial, TypeOfAttribute attribute,
                                const AssetRef<Texture2D>& cardTexture, const AssetRef<Texture2D>& standingTexture);
    void Skip();
    void End();
    // The entrance is over (or skipped): the next click leaves.
    bool skipReadyForEnd() const { return clickHandler_ == 2; }

private:
    void InitializeAnimation();
    void FinalizeAnimation();
    void RunDetail();
    void EnableSkip();
    void EnableTouch();
    void CompleteDetail();
    int32_t clickHandler_ = 0;  // 0 none, 1 skip, 2 end
    TweenPtr sequence_;
};

// One slot of the result list.
class GachaUIThumbnail : public Component {
public:
    Handle<RawImage> thumbnailRawImage, itemRawImage;
    Handle<SceneObject> newObject, signIcon, costumeIcon, uIShiny;
    Handle<Text> itemCountText;
    Handle<CanvasGroup> itemGroup;  // the pulsing overlay of a duplicate
    bool isNew = false;
    TweenPtr pulse;

    void Initialize(const AssetRef<Texture2D>& thumbnail, int32_t itemCount, bool isNew, bool isSign, bool isCostume,
                    const AssetRef<Texture2D>& itemTexture, bool enableShiny, RectF thumbnailUv, RectF itemUv,
                    bool isNormal);
    void Run();
};

class GachaUIResultList : public PerformerBase {
public:
    bool isNormalGacha = false;
    Handle<CanvasGroup> group, faderWhite, buttonGroup;
    std::vector<Handle<GachaUIThumbnail>> gachaUiThumbnails;
    std::vector<Handle<CanvasGroup>> gachaUiGroup;
    int32_t amount = 0;
    std::vector<int32_t> rarities;
    bool minNew = false;

    // Entries beyond the slots are left out (logged).
    Observable<Unit> Initialize(int32_t amount, const ResultLists& lists, const std::vector<int32_t>* rarities);

private:
    void RunList();
};

// The card show.
class GachaPerformer : public PerformerBase {
public:
    enum class Speed : int32_t { Slow = 0, FastForward = 1, FastReverse = 2, Fastest = 3 };
    // The four spin rates (degrees per second about Z) of one ripple effect.
    struct Ripple {
        float Slow = 0, FastForward = 0, FastReverse = 0, Fastest = 0;
        // std::out_of_range naming "speed" outside the four values.
        float For(Speed speed) const;
    };
    // An effect tinted through its two colour properties, "_TintColorR" and
    // "_TintColorG": here the two parts that carry them. A tint changes the
    // colour and keeps each part's own transparency.
    struct ColorMaterial {
        Handle<SpriteRenderer> tintColorR, tintColorG;
    };

    // ---- scene parts ----
    Handle<Camera> camera;
    Handle<SceneObject> seaSurfaceCollider, horizontalSky, particlePhantom;
    Handle<PolaroidShower> particlePolaroid;
    // The other effects: the stone's trail, the ripples of the polaroids and
    // of the stone (with its medium and high variants), the explosion and
    // the sun flare.
    Handle<SceneObject> particleWarp, particleRipplePolaroid, particleRippleStone, particleRippleStoneMedium,
        particleRippleStoneHigh, particleExplosion, particleStoneSunflare;
    Handle<SceneObject> revolvePolaroids, revolveStone, stoneScaler;
    Handle<AutoRotate> stoneRotatePivot, cameraRotatePivot, polaroidsRotatePivot;
    // The crane: its look-at target, yaw pivot, pitch pivot and boom.
    Handle<SceneObject> craneTargetPosition, craneAutoAngleY, craneAngleX, cranePositionZ;
    Handle<CanvasGroup> fader, faderWhite, touchScreenGroup;
    Handle<ButtonComponent> skipButton, allSkipButton, endButton;
    Handle<GachaUIShutter> shutter;
    Handle<GachaUIDetail> uiDetail;
    Handle<GachaUIResultList> uiResultList;
    Handle<RoundTable> roundTable;
    std::vector<Handle<SceneObject>> lowExpectationObjects, mediumExpectationObjects, highExpectationObjects;
    Handle<SceneObject> highExpectationFirstObject;
    std::vector<Handle<SceneObject>> lowQualityObjects, mediumQualityObjects, highQualityObjects;
    std::vector<Handle<SpriteRenderer>> flyingCardMaterials;
    std::array<Color, 4> cardTextures{};
    std::vector<ColorMaterial> dynamicColorMaterials;
    // Ripple effects whose spin follows the ripple speed, one rate set each.
    std::vector<Handle<SceneObject>> dynamicParticles;
    std::vector<Ripple> rippleRotations;
    Handle<SceneObject> scaleParticleRipple01, scaleParticleRipple02;
    Handle<SceneObject> shakeTransform;

    // ---- timings ----
    float autoTouchInterval = 0.8f, autoEndInterval = 4, startInterval = 0.2f, skyInterval = 0.4f;
    float slowTimeScaleLow = 0.5f, slowTimeScaleMedium = 0.3f, slowTimeScaleHigh = 0.1f;
    float delaySetTweenTime = 0.25f, delayReleaseTweenTime = 0.35f, delayLanding = 0.45f;
    Shake landingShake{1, 3, 10, 90, true};

    // ---- poses and tweens (scene units and degrees) ----
    float defaultStoneScale = 0.1f;
    Vector3 revolveStoneFixedY{0, 102, 0};
    Vector3 defaultTargetPosition{0, 8, 8};
    float defaultCranePosition = 35, defaultCraneAngle = -5;
    Vector3 skyTargetPosition{0, 100, 0};
    float skyCranePosition = 35, skyCraneAngle = 0;
    DoFade fadeIn{1, 0.6f, 0, Ease::OutCubic}, fadeOut{0, 0.6f, 0, Ease::InCubic};
    DoFade fadeInShort{1, 0.3f, 0, Ease::OutCubic}, fadeOutShort{0, 0.3f, 0, Ease::InCubic};
    DoFade fadeInAlpha{1, 0.6f, 0, Ease::InCubic}, fadeOutAlpha{0, 0.6f, 0, Ease::OutCubic};
    DoPosition revolvingPolaroidsY{4, 1, 0, Ease::OutBack};
    DoScale stoneScaleUp{1, 1, 0, Ease::InSine};
    DoPosition stoneMoveLanding{-5, 0.5f, 0, Ease::InSine};
    DoVector polaroidTargetPosition{{0, 16, 4}, 1.8f, 0, Ease::OutSine};
    DoVector surfaceTargetPosition{{0, 0, 0}, 1.5f, 0, Ease::Linear};
    DoRotate surfaceCraneAngle{-20, 1.5f, 0, Ease::Linear};
    DoVector stoneDownTargetPosition{{0, 105, 0}, 1, 0, Ease::OutSine};
    DoVector stoneUpTargetPosition{{0, 95, 0}, 1, 0, Ease::InSine};
    DoVector stoneFloorTargetPosition{{0, 0, 0}, 0.5f, 0, Ease::InSine};
    DoRotate stoneFloorCraneAngle{-35, 1, 0, Ease::InSine};
    DoVector wideTargetPosition{{0, 2, 0}, 1, 0, Ease::InCubic};
    DoVector wideCranePosition{{0, 0, 35}, 1, 0, Ease::InCubic};
    DoRotate wideCraneAngle{-15, 1, 0, Ease::Linear};
    DoScale particleScaleUp{2.4f, 0.8f, 0, Ease::OutExpo};
    DoVector wideCranePositionMedium{{0, 0, 55}, 0.8f, 0, Ease::InOutCubic};
    DoVector wideCranePositionHigh{{0, 0, 40}, 0.4f, 0, Ease::OutBack};
    DoVector zoomTargetPosition{{0, 2, 0}, 2, 0, Ease::InCubic};
    DoVector zoomTargetPositionOne{{0, 3, 0}, 2, 0, Ease::InCubic};
    DoVector zoomCranePosition{{0, 0, 10}, 2, 0, Ease::InExpo};
    DoRotate zoomCraneAngle{-10, 2, 0, Ease::InExpo};

    // ---- state ----
    std::shared_ptr<GachaModel> model;
    std::function<void(std::function<void()>)> onShowList;
    bool autoPlay = false;
    TypeOfExpectation expectation = TypeOfExpectation::None;
    bool isFadeOutStart = false;
    CompositeDisposable detailDisposables;
    Speed rippleSpeed = Speed::Slow;
    std::vector<float> rippleSpins;  // the current rate of each dynamic particle
    // The stage names in the order they ran (for tests and the walk).
    std::vector<std::string> stages;

    Observable<Unit> Initialize(std::shared_ptr<GachaModel> model,
                                std::function<void(std::function<void()>)> onShowList, bool autoPlay);
    // Time scale of the landing for a level; std::out_of_range outside 2..5.
    float SlowMotionFor(TypeOfExpectation level) const;
    void SetRippleSpeed(Speed speed);
    void ExpectationDifferenceShutter();

    void AllSkipForDetail();
    void AllSkipForResultList();

protected:
    void OnUpdate() override;
    void OnDestroyed() override;
    // The tints are shared by every show: they go back to their authored
    // cyan when the application quits.
    void OnQuitting() override;

private:
    void Stage(const char* name) { stages.emplace_back(name); }
    void SetRoundTable();
    void ExpectationDifferenceFlying();
    void QualityDifference();
    void InitializeAnimation();
    void FinalizeAnimation();
    void Run();
    void FlyingPolaroid();
    void LandingPolaroid();
    void Touch();
    void ShutterAnimation();
    void FlyingStone();
    void StoneScaleSequence();
    void StoneSequence();
    void GetSlowMotion();
    void ReleaseSlowMotion();
    void LandingStone();
    void CraneMove();
    void RevolvingPolaroids();
    void UpGradeExpectation(Sequence& s);
    void UpGradeMediumExpectation(Sequence& s);
    void UpGradeHighExpectation(Sequence& s);
    void Detail(int32_t index);
    void ResultList();
    void CompleteGachaPerformer();
    void FadeOut();
    void LandingShakeCamera();
    // The crane's parts: where the target goes, and the pitch and boom.
    TweenPtr MoveTarget(const DoVector& r);
    TweenPtr MoveBoom(const DoVector& r);
    TweenPtr TurnPitch(const DoRotate& r);
    void PoseCrane(Vector3 target, float yaw, float pitch, float boom);
    // Every effect of the scene on or off.
    void ShowEffects(bool shown);
    void SetMaterialExplosionColor(Color color, float seconds);
    void SetMaterialExplosionColorRainbow(float seconds);
    void EnabledAllSkipForDetail();
    void EnabledAllSkipForResultList();

    bool firstDetail_ = true;
    bool allSkipUsed_ = false;
    int32_t allSkipMode_ = 0;  // 0 off, 1 to the details, 2 to the result list
    // The last detail and the skip to the list can both reach the list; it
    // and the end of the show run once.
    bool resultListStarted_ = false;
    bool completeStarted_ = false;
    TweenPtr skipToListFade_;
    std::vector<TweenPtr> own_;
};

// The item show.
class NormalGachaPerformer : public PerformerBase {
public:
    Handle<CanvasGroup> fader;
    Handle<GachaUIResultList> uiResultList;
    Handle<ButtonComponent> endButton;
    std::shared_ptr<NormalGachaModel> model;
    bool isFadeOutStart = false;
    bool autoPlay = false;
    float autoEndInterval = 4;

    Observable<Unit> Initialize(std::shared_ptr<NormalGachaModel> model, bool autoPlay);

private:
    void ResultList();
    void CompletePerformer();
    void FadeOut();
};

// Plays the item show on its own from records set on it, outside the
// gacha screens: a preview of the show for its developers.
class NormalGachaTestPresenter : public Component {
public:
    std::vector<NormalGachaDetailTable> gachaDetailTable;
    Handle<NormalGachaPerformer> performer;
    bool autoPlay = true;

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    Disposable subscription_;
};

namespace GachaShowTemplates {
inline constexpr const char* kCardShow = "Prefabs/Parts/Gacha/GachaPerformer";
inline constexpr const char* kItemShow = "Prefabs/Parts/Gacha/NormalGachaPerformer";
inline constexpr const char* kRevolveCard = "Prefabs/Parts/Gacha/GachaRevolveCard";
// The item show with its preview presenter and three sample items.
inline constexpr const char* kItemShowPreview = "Prefabs/Parts/Gacha/NormalGachaTestPresenter";
void Register(TemplateRegistry& templates);
}  // namespace GachaShowTemplates

}  // namespace Performances
