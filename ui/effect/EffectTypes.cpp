/*
 * Makes the effect components known to the engine by name and gives animation clips access to some
 * of their values. RegisterTypes first registers seven component types, then adds clip properties
 * under names of the form type, dot, field. The two templates build the setters for plain floats
 * and for colour channels. Each setter looks its component up on the object when it is called and
 * does nothing if it is absent.
 */
#include "ui/effect/EffectTypes.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/core/ComponentTypes.h"
#include "ui/effect/CircleOutline.h"
#include "ui/effect/FadeImage.h"
#include "ui/effect/GradientOutlineComponent.h"
#include "ui/effect/MultiOutlineInUIController.h"
#include "ui/effect/RendererSortingOrderComponent.h"
#include "ui/effect/SpriteShaderControllers.h"

namespace {

// A clip property that writes a float field of the first T on the object.
template <class T>
void FloatField(const std::string& type, const std::string& field, float T::*member) {
    // The lambda stores the member pointer by value, so one template serves any float field. It
    // writes the field directly and calls no setter, so it suits values that need no further
    // action on a change.
    AnimationProperties::Register(type + "." + field, [member](SceneObject* o, float v) {
        if (T* c = o->GetComponent<T>()) c->*member = v;
    });
}

// Channel setters of an effect colour: the setter rebuilds the mesh.
template <class T>
void EffectColorChannels(const std::string& type) {
    const char* names[] = {"r", "g", "b", "a"};
    for (int ch = 0; ch < 4; ++ch) {
        // The channel number is captured by value because the setter runs long after this loop has
        // ended. The names come out as "CircleOutline.effectColor.r" and likewise for g, b and a.
        AnimationProperties::Register(type + ".effectColor." + names[ch], [ch](SceneObject* o, float v) {
            T* c = o->GetComponent<T>();
            if (c == nullptr) return;
            // Reads the whole colour, replaces one channel and writes it back, so four curves can
            // drive the four channels without overwriting each other.
            Color col = c->effectColor();
            (ch == 0 ? col.r : ch == 1 ? col.g : ch == 2 ? col.b : col.a) = v;
            c->SetEffectColor(col);
        });
    }
}

}  // namespace

void UiEffects::RegisterTypes() {
    // The string is the name the type is registered under, so renaming the class must not change
    // it while data still refers to it.
    ComponentTypes::Register<CircleOutline>("CircleOutline");
    ComponentTypes::Register<GradientOutlineComponent>("GradientOutlineComponent");
    ComponentTypes::Register<MultiOutlineInUIController>("MultiOutlineInUIController");
    ComponentTypes::Register<SpriteKaleidoscopeAnimatedController>("SpriteKaleidoscopeAnimatedController");
    ComponentTypes::Register<SpriteCircleFadeAnimatedController>("SpriteCircleFadeAnimatedController");
    ComponentTypes::Register<FadeImage>("FadeImage");
    ComponentTypes::Register<RendererSortingOrderComponent>("RendererSortingOrderComponent");
    FadeImage::RegisterCutoutEffect();

    EffectColorChannels<CircleOutline>("CircleOutline");
    FloatField<MultiOutlineInUIController>("MultiOutlineInUIController", "AlphaColorAmount",
                                           &MultiOutlineInUIController::AlphaColorAmount);
    using K = SpriteKaleidoscopeAnimatedController;
    FloatField<K>("SpriteKaleidoscopeAnimatedController", "KaleidoscopeUV_Number_1", &K::KaleidoscopeUV_Number_1);
    FloatField<K>("SpriteKaleidoscopeAnimatedController", "AnimatedOffsetUV_Speed_1", &K::AnimatedOffsetUV_Speed_1);
    FloatField<K>("SpriteKaleidoscopeAnimatedController", "SpriteFade", &K::SpriteFade);
    FloatField<SpriteCircleFadeAnimatedController>("SpriteCircleFadeAnimatedController", "CircleFade_PosX_1",
                                                   &SpriteCircleFadeAnimatedController::CircleFade_PosX_1);
    // Registered by hand because the value has to pass through SetRange, which a direct field
    // write by FloatField would bypass.
    AnimationProperties::Register("FadeImage.Range", [](SceneObject* o, float v) {
        if (FadeImage* f = o->GetComponent<FadeImage>()) f->SetRange(v);
    });
}
