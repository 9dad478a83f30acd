/*
 * Forwards animated component fields to an image's material in the late update. Both controllers
 * look up the material anew each frame through MaterialOf and hand each value with its twin to
 * Push, which decides whether to write. The twins record values, not the material that received
 * them, so a replaced material gets only values that change afterwards.
 */
#include "ui/effect/SpriteShaderControllers.h"

#include "engine/core/FieldTable.h"

namespace {

Material* MaterialOf(const Handle<Image>& image) {
    const Image* i = image.Get();
    // A missing image and an image without a material both come back as null, so callers need one
    // test.
    return i == nullptr ? nullptr : i->material().Get();
}

// Writes `value` to the material's float when it differs from the value last
// pushed; a NaN never equals itself, so it is written every frame.
void Push(Material& m, const char* property, float value, float& now) {
    // The comparison is exact, so even the smallest animated step is written. The twin is passed
    // by reference and updated below, which makes the next frame's call return here.
    if (value == now) return;
    m.SetFloat(property, value);
    now = value;
}

}  // namespace

Material* SpriteKaleidoscopeAnimatedController::targetMaterial() const { return MaterialOf(TargetImage); }

void SpriteKaleidoscopeAnimatedController::OnLateUpdate() {
    Material* m = targetMaterial();
    // Leaving before any Push keeps the twins unchanged, so values still pending are written once
    // a material is there.
    if (m == nullptr) return;
    Push(*m, "KaleidoscopeUV_Number_1", KaleidoscopeUV_Number_1, now_KaleidoscopeUV_Number_1);
    Push(*m, "AnimatedOffsetUV_Speed_1", AnimatedOffsetUV_Speed_1, now_AnimatedOffsetUV_Speed_1);
    Push(*m, "SpriteFade", SpriteFade, now_SpriteFade);
}

const FieldTable& SpriteKaleidoscopeAnimatedController::Fields() {
    using C = SpriteKaleidoscopeAnimatedController;
    // The twins are listed too, so data that gives a twin the same number as its value holds back
    // the first push.
    static const FieldTable table = FieldTableOf<C>("SpriteKaleidoscopeAnimatedController")
                                        .Add("TargetImage", &C::TargetImage)
                                        .Add("KaleidoscopeUV_Number_1", &C::KaleidoscopeUV_Number_1)
                                        .Add("AnimatedOffsetUV_Speed_1", &C::AnimatedOffsetUV_Speed_1)
                                        .Add("SpriteFade", &C::SpriteFade)
                                        .Add("now_KaleidoscopeUV_Number_1", &C::now_KaleidoscopeUV_Number_1)
                                        .Add("now_AnimatedOffsetUV_Speed_1", &C::now_AnimatedOffsetUV_Speed_1)
                                        .Add("now_SpriteFade", &C::now_SpriteFade);
    return table;
}

Material* SpriteCircleFadeAnimatedController::targetMaterial() const { return MaterialOf(TargetImage); }

void SpriteCircleFadeAnimatedController::OnLateUpdate() {
    Material* m = targetMaterial();
    if (m == nullptr) return;
    // With the defaults, 2 differs from -2 and the first frame writes; later frames write on
    // change.
    Push(*m, "_CircleFade_PosX_1", CircleFade_PosX_1, now_CircleFade_PosX_1);
}

const FieldTable& SpriteCircleFadeAnimatedController::Fields() {
    using C = SpriteCircleFadeAnimatedController;
    static const FieldTable table = FieldTableOf<C>("SpriteCircleFadeAnimatedController")
                                        .Add("TargetImage", &C::TargetImage)
                                        .Add("CircleFade_PosX_1", &C::CircleFade_PosX_1)
                                        .Add("now_CircleFade_PosX_1", &C::now_CircleFade_PosX_1);
    return table;
}
