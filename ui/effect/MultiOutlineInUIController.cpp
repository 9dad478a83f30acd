#include "ui/effect/MultiOutlineInUIController.h"

#include "engine/core/FieldTable.h"

void MultiOutlineInUIController::SetColorRGB(float r, float g, float b) {
    for (const OutlineStruct& s : outlineList) {
        Outline* o = s.outline.Get();
        if (o == nullptr) continue;
        o->SetEffectColor({r, g, b, s.defaultColor.a * AlphaColorAmount});
    }
}

void MultiOutlineInUIController::SetOuntlineComponent() {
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
    prevalphaColorAmount = AlphaColorAmount;
}

const FieldTable& MultiOutlineInUIController::OutlineStruct::Fields() {
    // Read from a template's data form, an entry takes its outline's present
    // colour as default, as SetOuntlineComponent does.
    static const FieldTable table = FieldTableOf<OutlineStruct>("OutlineStruct")
                                        .Add("outline", &OutlineStruct::outline)
                                        .AfterRead([](OutlineStruct& s) {
                                            if (const Outline* o = s.outline.Get()) s.defaultColor = o->effectColor();
                                        });
    return table;
}

const FieldTable& MultiOutlineInUIController::Fields() {
    // Colours have no field kind: a template in data form names the outlines
    // and their default colours are read from them; a clone copies the list
    // whole and points it at the copied outlines.
    static const FieldTable table = FieldTableOf<MultiOutlineInUIController>("MultiOutlineInUIController")
                                        .Add("outlineList", &MultiOutlineInUIController::outlineList)
                                        .Add("AlphaColorAmount", &MultiOutlineInUIController::AlphaColorAmount)
                                        .Add("prevalphaColorAmount", &MultiOutlineInUIController::prevalphaColorAmount);
    return table;
}
