#pragma once
// One mass of the board. QuestMassDataView holds the mass's state (its two
// types, its gimmick objects, opacity, whether it can be chosen, its mask)
// and takes the player's tap; its companion QuestMassViewController on the
// same template draws it (mask, mass and gimmick sprites from the mass
// atlas, a pulsing selector frame, the barrier glow) and plays the select
// animation: the mass tilts, lifts and slides in front of the party, turns
// over when it is not what it looked like, fades, and settles back after its
// gimmick has played.
//
// The rows drive the opacity, the selectable flag and the mask; the state
// machine decides when a choice is allowed (SELECT_WAIT) and what follows
// it (the row's callback leads to ALIVE_CHECK).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/input/EventSystem.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/Observable.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "frame/core/PrefabBehaviour.h"
#include "model/master/DefineAppQuest.h"
#include "quest/run/QuestMassInfoData.h"

class BoxCollider;
class QuestContext;
class QuestMassInfoBase;
class QuestMassViewController;
class SceneObject;
class SortingGroup;
class SpriteRenderer;

namespace quest_board {
// The object layer of the 3D board: the map camera draws and picks only it.
inline constexpr int32_t LAYER = 8;
// The atlas every mass draws from (stand-in art until the quest's own is
// downloaded): builtin/art/quest/quest_mass_atlas.png with its cell table.
// Loaded once; empty (logged) when the files are missing or unreadable.
AssetRef<SpriteAtlasAsset> MassAtlas();
// Reads a cell table ("name x y w h" per line, top-left origin) into
// sprites of `texture`; malformed lines and cells outside the texture are
// logged and skipped.
AssetRef<SpriteAtlasAsset> ReadAtlas(const AssetRef<Texture2D>& texture, const std::string& table);
}  // namespace quest_board

class QuestMassDataView : public PrefabBehaviour, public IPointerClickHandler {
public:
    using MASS_TYPE = DEFINE_APP::QUEST::MASS_TYPE;
    using MASK_TYPE = DEFINE_APP::QUEST::MASK_TYPE;
    using SelectCallback = std::function<void(QuestMassDataView*)>;
    static constexpr const char* TEMPLATE = "Prefabs/Parts/Quest/QuestMassDataView";

    Handle<QuestMassViewController> viewController;
    Handle<BoxCollider> massCollider;
    QuestContext* questContext = nullptr;
    Handle<SceneObject> trCamera;
    ReactiveProperty<float> massAlpha{0.0f};
    ReactiveProperty<bool> isSelectEnable{false};
    int32_t wavePos = -1;
    SelectCallback selectCallback;
    ReactiveProperty<MASK_TYPE> maskType{MASK_TYPE::NONE};

    void InitializeMass(QuestContext* context, int32_t pos, const QuestMassInfoData& data, SelectCallback callback,
                        SceneObject* camera);
    // A new wave on this mass: a gimmick type without a class plays as NONE.
    void SetMassInfoData(const QuestMassInfoData& data);
    bool CheckMassInfo(MASS_TYPE type);
    // The gimmick object of `gimmickType`; a plain one when none is cached.
    std::shared_ptr<QuestMassInfoBase> questMassInfo();
    // Selectable only when asked and the mass can be entered.
    void SetEnableTouch(bool enable);
    // The mass looks like something else than it is.
    bool IsMassChange() const;

    // A tap chooses the mass only when the player plays: no auto play, no
    // confusion, and the run waiting for a choice.
    void OnPointerClick(PointerEventData& e) override;
    // The choice, from a tap, auto play or a resumed run's replay.
    void OnSelectMass();

    MASS_TYPE gimmickType() const { return gimmickType_; }
    MASS_TYPE visualType() const { return visualType_; }
    const QuestMassInfoData& massInfoData() const { return massInfoData_; }

    static void RegisterTemplate();

protected:
    void OnDestroyed() override;

private:
    // After the select animation: the barrier absorbs a bad mass, else the
    // gimmick plays; then the row's callback and the return.
    void ResolveMass();

    MASS_TYPE gimmickType_ = MASS_TYPE::NONE;
    std::map<MASS_TYPE, std::shared_ptr<QuestMassInfoBase>> questMassInfoDic_;
    MASS_TYPE visualType_ = MASS_TYPE::NONE;
    QuestMassInfoData massInfoData_;
};

class QuestMassViewController : public PrefabBehaviour {
public:
    using MASS_TYPE = DEFINE_APP::QUEST::MASS_TYPE;
    using MASK_TYPE = DEFINE_APP::QUEST::MASK_TYPE;
    enum class CHANGE_SPRITE_ACTIVE_TYPE : int32_t {
        MASS_ONLY_ACTIVE = 0,
        MASS_MASK_ACTIVE = 1,
        MASK_ONLY_ACTIVE = 2,
        ALL_ACTIVE = 3,
    };

    // The barrier's glow over every mass while the barrier holds (a sprite
    // in place of a particle system: the software renderer draws it in one
    // quad per mass).
    Handle<SpriteRenderer> sprBarrier;
    Handle<SpriteRenderer> sprMask;
    Handle<SpriteRenderer> sprMass;
    Handle<SpriteRenderer> sprGimmick;
    AssetRef<SpriteAtlasAsset> sprAtlasUvMass;
    Handle<SpriteRenderer> sprSelector;
    Handle<SortingGroup> sortingGroup;
    Handle<QuestMassDataView> questMassDataView;
    QuestContext* questContext = nullptr;
    ReactiveProperty<float> maskAlpha{0.0f};
    bool isForceBarrierAlpha = false;
    TweenPtr maskSequence;
    TweenPtr maskFlashSequence;
    Disposable maskDisposable;
    bool isSelectAnim = false;
    SequencePtr sequence;

    static const std::map<MASS_TYPE, std::string>& TEXTURES();
    static const std::map<MASS_TYPE, std::string>& EFFECT_TEXTURES();
    static constexpr const char* DARKNESS_TEXTURE = "darkness";
    static constexpr const char* SE_SELECT = "se_main_0207";
    static constexpr const char* SE_FLIP = "se_main_0272";
    static std::string TextureName(MASS_TYPE type);
    static std::string EffectTextureName(MASS_TYPE type);
    static bool IsTreasureType(MASS_TYPE type);

    void InitController(QuestMassDataView* view, QuestContext* context);
    void UpdateTexture();
    std::string getGimmickTextureName() const;
    std::string getVisualTextureName() const;
    std::string getEffectGimmickTextureName() const;
    std::string GetMaskTextureName(MASK_TYPE mask) const;

    void ChangeMaskType(MASK_TYPE mask);
    void SetAlpha(float alpha);
    void SetMassMaskFlash(bool on);
    void ChangeSpriteActive(CHANGE_SPRITE_ACTIVE_TYPE type);
    void MaskEnableAnim(bool enable, std::function<void()> then);
    void ForceSetBarrierAlpha(float alpha);
    void ResetBarrierAlpha();
    void ChangeSpriteSortingOder(bool reverse);
    void AnimMassSelectorFlash(bool enable);
    void AnimMassSelect(std::function<void()> then, bool isMassChange);
    void CompleteTween(bool isMassChange, float duration, Ease ease);
    void EndMassSelect(std::function<void()> then = {});
    bool IsTreasure() const;
    void SetSpeed(float speed);

    // The mask sprite's opacity as drawn.
    float maskOpacity() const;

protected:
    void OnDestroyed() override;

private:
    float speed() const;
    void SetBarrierShown(bool shown);
    CompositeDisposable links_;
};
