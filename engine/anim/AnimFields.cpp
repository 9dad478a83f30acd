// Field tables of the animation components. Parameter values, layer states,
// behaviours and event handlers are runtime state (or code): a copy starts
// from its controller's defaults.
#include "engine/anim/Animator.h"
#include "engine/core/FieldTable.h"

const FieldTable& Animator::Fields() {
    static const auto table = FieldTableOf<Animator>("Animator")
                                  .Add("runtimeAnimatorController", &Animator::controller_)
                                  .Add("speed", &Animator::speed_)
                                  .Add("updateMode", &Animator::updateMode_)
                                  .AfterRead([](Animator& a) { a.Reset(); });
    return table;
}

const FieldTable& Animation::NamedClip::Fields() {
    static const auto table =
        FieldTableOf<NamedClip>("NamedClip").Add("name", &NamedClip::name).Add("clip", &NamedClip::clip);
    return table;
}

const FieldTable& Animation::Fields() {
    static const auto table = FieldTableOf<Animation>("Animation")
                                  .Add("clips", &Animation::clips_)
                                  .Add("defaultClip", &Animation::default_)
                                  .Add("playAutomatically", &Animation::playAutomatically);
    return table;
}
