/*
 * Builds the field tables of the two ray casters, which add the single-tap switch read by their
 * AcceptsPointer to the fields of the caster they extend.
 */
#include "ui/basic/MultitapControlRaycasters.h"

#include "engine/core/FieldTable.h"

const FieldTable& MultitapControlGraphicRaycaster::Fields() {
    using R = MultitapControlGraphicRaycaster;
    // AddBase brings in the inherited fields; without it the table would hold only
    // isSingleTapMode.
    static const FieldTable table = FieldTableOf<R>("MultitapControlGraphicRaycaster")
                                        .AddBase<GraphicRaycaster>()
                                        .Add("isSingleTapMode", &R::isSingleTapMode);
    return table;
}

const FieldTable& MultitapControlPhysics2DRaycaster::Fields() {
    using R = MultitapControlPhysics2DRaycaster;
    static const FieldTable table = FieldTableOf<R>("MultitapControlPhysics2DRaycaster")
                                        .AddBase<Physics2DRaycaster>()
                                        .Add("isSingleTapMode", &R::isSingleTapMode);
    return table;
}
