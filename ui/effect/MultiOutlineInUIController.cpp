/*
 * Keeps a list of outlines with their default colours and writes scaled copies of those colours
 * back. SetOuntlineComponent or the data reader fills the list, and OnLateUpdate and SetColorRGB
 * both compute from the stored defaults, so repeated fades do not compound.
 */
#include "ui/effect/MultiOutlineInUIController.h"

#include "engine/core/FieldTable.h"

// Leaves prevalphaColorAmount alone, so the new colour stays until the factor next changes. A
// default alpha of 0.5 at factor 0.5 is written as 0.25.
void MultiOutlineInUIController::SetColorRGB(float r, float g, float b) {
    for (const OutlineStruct& s : outlineList) {
        Outline* o = s.outline.Get();
        if (o == nullptr) continue;
        o->SetEffectColor({r, g, b, s.defaultColor.a * AlphaColorAmount});
    }
}

void MultiOutlineInUIController::SetOuntlineComponent() {
    // Clearing first keeps a repeated call from listing an outline twice. A call during a fade
    // takes the faded alpha as the new default.
    outlineList.clear();
    if (object() == nullptr) return;
    for (Outline* o : object()->GetComponents<Outline>()) outlineList.push_back({o, o->effectColor()});
}

void MultiOutlineInUIController::OnLateUpdate() {
    if (AlphaColorAmount == prevalphaColorAmount) return;
    for (const OutlineStruct& s : outlineList) {
        Outline* o = s.outline.Get();
        if (o == nullptr) continue;
        const Color d = s.defaultColor;
        o->SetEffectColor({d.r, d.g, d.b, d.a * AlphaColorAmount});
    }
    // The factor counts as applied even if the list was empty; outlines listed later get it at its
    // next change or through SetColorRGB.
    prevalphaColorAmount = AlphaColorAmount;
}

const FieldTable& MultiOutlineInUIController::OutlineStruct::Fields() {
    static const FieldTable table = FieldTableOf<OutlineStruct>("OutlineStruct")
                                        .Add("outline", &OutlineStruct::outline)
                                        .Add("defaultColor", &OutlineStruct::defaultColor)
                                        .AfterRead([](OutlineStruct& s) {
                                            if (s.defaultColor != Color::clear()) return;
                                            if (const Outline* o = s.outline.Get()) s.defaultColor = o->effectColor();
                                        });
    return table;
}

const FieldTable& MultiOutlineInUIController::Fields() {
    // A clone copies the list whole and points it at the copied outlines.
    static const FieldTable table = FieldTableOf<MultiOutlineInUIController>("MultiOutlineInUIController")
                                        .Add("outlineList", &MultiOutlineInUIController::outlineList)
                                        .Add("AlphaColorAmount", &MultiOutlineInUIController::AlphaColorAmount)
                                        .Add("prevalphaColorAmount", &MultiOutlineInUIController::prevalphaColorAmount);
    return table;
}
