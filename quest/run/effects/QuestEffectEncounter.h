#pragma once
// The effects that announce danger on the board: the glowing eyes behind
// crossed bars before a battle (the kind picks pictures, colours and, for
// the bosses, a black flash and a slow zoom that keep their own time), and
// the red danger banner with screen noise when a danger zone begins.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/tween/Sequence.h"
#include "shell/performers/IQuestEffect.h"
#include "ui/performer/PerformerBase.h"

class CanvasGroup;
class Graphic;
class Image;
class SpriteAtlasUV;

namespace Performances {

class ParticleManager;

namespace SpriteNameConsts {
inline constexpr const char* BG_NORMAL = "quest_enemy_normal_bg";
inline constexpr const char* BG_BOSS = "quest_enemy_boss_bg";
inline constexpr const char* BG_DANGER_BOSS = "quest_enemy_danger_boss_bg";
inline constexpr const char* EYE_NORMAL = "quest_enemy_normal_eye";
inline constexpr const char* EYE_BOSS = "quest_enemy_boss_eye";
inline constexpr const char* EYE_DANGER_BOSS = "quest_enemy_danger_boss_eye";
}  // namespace SpriteNameConsts

class QuestEffectEnemyEncounter : public PerformerBase, public IQuestEffect {
public:
    // What a kind shows and plays.
    struct Kind {
        const char* backdrop;
        const char* eyes;
        Color color;         // of the tinted items and the particles' start
        bool tintParticles;  // ENEMY keeps the particles' own colour
        float leadIn;        // F: when the bars and eyes begin
        const char* sound;
    };
    static const Kind& KindOf(EnemyType type);

    CanvasGroup* group = nullptr;
    CanvasGroup* blackMask = nullptr;
    CanvasGroup* background = nullptr;
    ParticleManager* backgroundParticle = nullptr;
    ParticleManager* mainParticle = nullptr;
    ParticleManager* eyeSmokeParticle = nullptr;
    std::vector<Graphic*> coloredItems;
    SceneObject* iron1 = nullptr;
    SceneObject* iron2 = nullptr;
    Image* bgByType = nullptr;
    Image* eyeByType = nullptr;
    Image* eyeByTypeFront = nullptr;
    Image* eyeEffect = nullptr;
    Vector3 defaultPosition{0, 0, 0};
    float defaultScale = 0.5f;
    SpriteAtlasUV* enemyTypeBgAtlas = nullptr;
    std::vector<SpriteAtlasUV*> enemyTypeEyeAtlases;
    Color faceColor = Color::white();
    Color imageAlphaZero{1, 1, 1, 0};
    Vector3 defaultCardScale{1.415f, 1.415f, 1.415f};

    using PerformerBase::Initialize;
    // Reads the EnemyType values (std::out_of_range for one outside the
    // enumeration), prepares the kind and runs the last one (ENEMY when
    // none is given).
    Observable<Unit> Initialize(const QuestEffectArgs& args) override;
    void SetSpeed(float speed) override { PerformerBase::SetSpeed(speed); }
    void Run(EnemyType kind);

protected:
    void OnCreated() override { InitializeSettings(); }
    void InitializeSettings() override;
};

class QuestEffectDangerZoneStart : public PerformerBase, public IQuestEffect {
public:
    CanvasGroup* back = nullptr;
    CanvasGroup* backRed = nullptr;
    CanvasGroup* backNoize = nullptr;
    CanvasGroup* dangerText = nullptr;
    CanvasGroup* dangerTextBlur = nullptr;
    SceneObject* backGroup = nullptr;
    SceneObject* noiseImage1 = nullptr;
    SceneObject* noiseImage2 = nullptr;
    SceneObject* backLine = nullptr;
    ParticleManager* particleSmoke = nullptr;
    ParticleManager* paritcleDia = nullptr;
    DoFade fadeIn{1, 1, 0, ::Ease::OutCubic};
    DoFade fadeOut{0, 1, 0, ::Ease::InCubic};

    using PerformerBase::Initialize;
    // The arguments are not read.
    Observable<Unit> Initialize(const QuestEffectArgs& args) override;
    void SetSpeed(float speed) override { PerformerBase::SetSpeed(speed); }

protected:
    void InitializeSettings() override;

private:
    void StartNoise();
};

}  // namespace Performances
