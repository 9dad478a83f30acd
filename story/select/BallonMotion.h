#pragma once
// A self-contained animated icon balloon (ten icons: trouble marks, sweat
// drops, a question mark, a hint, three dots, a music note, a coin, an
// exclamation mark, an anger mark, a heart). It fades the whole balloon in
// over 0.8 s, runs the chosen icon's endless animation and fades out over
// 0.5 s on request. A view template carries it; it plays on its own when its
// auto-play switch is on.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "frame/core/PrefabBehaviour.h"

class CanvasGroup;
class ParticleSystem;
class TemplateRegistry;

class BallonMotion : public PrefabBehaviour {
public:
    static constexpr float MaxAlpha = 1;
    static constexpr float MinAlpha = 0;
    static constexpr const char* kTemplatePath = "Prefabs/Parts/Common/BallonMotion";

    enum class BallonType : int32_t {
        TypeAll = 0,
        TypeTrouble = 1,
        TypeSweat = 2,
        TypeQuestion = 3,
        TypeTips = 4,
        TypePoint = 5,
        TypeNote = 6,
        TypeGmark = 7,
        TypeExclamation = 8,
        TypeAngry = 9,
        TypeHeart = 10,
    };
    static constexpr int32_t kIcons = 10;

    SequencePtr sequence;
    SequencePtr fadeSequence;
    bool isAutoPlay = false;
    BallonType ballonType = BallonType::TypeExclamation;
    Handle<CanvasGroup> ResultCanvasGroup;
    // The ten icon roots, in BallonType order from TypeTrouble.
    std::array<Handle<CanvasGroup>, kIcons> roots;
    std::vector<Handle<SceneObject>> troubles, sweats, tipses, points;
    Handle<SceneObject> note, gmark, question, exclamation, angry, heart;
    int32_t gmarkSparkles = 0;  // the coin's sparkle plays at 0.4 s of each cycle
    int32_t strength = 10, vibrato = 20;
    float randomness = 90;
    bool snapping = false, fadeout = true;

    // The kind of a room balloon name; none for a name outside the ten.
    static std::optional<BallonType> TypeOfName(const std::string& imageName);

    void Initialize() override;
    void ExecuteMotion();
    // A name of the table sets the kind (others keep it); then the motion,
    // and `cb` at once. The speed has no effect.
    void ShowBalloon(const std::string& imageName, float speed, std::function<void()> cb);
    void HideBalloon(float speed, std::function<void()> cb);
    void FadeOut(std::function<void()> callback);
    void DebugFadeOut() { FadeOut({}); }
    void SetBallonType(BallonType type) { ballonType = type; }
    BallonType GetBallonType() const { return ballonType; }
    void initActiveAll(bool isActive);
    static void initActive(CanvasGroup* target, bool isActive);
    // The active icon roots (for the tests and the debug tools).
    std::vector<BallonType> activeIcons() const;

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(BallonMotion)

protected:
    void OnFirstFrame() override;
    // Its sequences reach into its parts, so they end with it.
    void OnDestroyed() override;

private:
    void StartIcon(BallonType type);
    std::vector<TweenPtr> extras_;
};
