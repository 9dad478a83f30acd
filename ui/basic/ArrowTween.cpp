#include "ui/basic/ArrowTween.h"

#include "engine/core/FieldTable.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void ArrowTween::OnFirstFrame() {
    ContentsBehaviour::OnFirstFrame();
    InitPath();
}

void ArrowTween::InitPath() {
    if (arrowRect.size() < 2) return;
    RectLayout* a0 = arrowRect[0].Get();
    RectLayout* a1 = arrowRect[1].Get();
    if (!a0 || !a1) return;
    const Vector3 p0 = a0->localPosition(), p1 = a1->localPosition();
    // The arrows move apart; the targets lie in the plane z = 0.
    const Vector3 t0 = isUpDown ? Vector3{p0.x, p0.y + distance, 0} : Vector3{p0.x - distance, p0.y, 0};
    const Vector3 t1 = isUpDown ? Vector3{p1.x, p1.y - distance, 0} : Vector3{p1.x + distance, p1.y, 0};
    const Vector3 scale{size, size, 0};
    for (TweenPtr t : {Tweens::DoLocalMove(a0, t0, duration), Tweens::DoScale(a0, scale, duration),
                       Tweens::DoLocalMove(a1, t1, duration), Tweens::DoScale(a1, scale, duration)})
        t->SetEase(Ease::InCubic).SetLoops(-1, LoopType::Yoyo);
}

const FieldTable& ArrowTween::Fields() {
    static const FieldTable table = FieldTableOf<ArrowTween>("ArrowTween")
                                        .Add("arrowRect", &ArrowTween::arrowRect)
                                        .Add("isUpDown", &ArrowTween::isUpDown)
                                        .Add("distance", &ArrowTween::distance)
                                        .Add("size", &ArrowTween::size)
                                        .Add("duration", &ArrowTween::duration);
    return table;
}
