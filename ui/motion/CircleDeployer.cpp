/*
 * Sorts the direct children by name and spaces them evenly on a circle in the x-y plane, keeping
 * the centre's z. The work happens in OnValidate, which recomputes every position from scratch, so
 * adding or renaming a child can move the others.
 */
#include "ui/motion/CircleDeployer.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Performances {

namespace {

// Root-locale collation of UTF-8 names; byte order if the collator cannot
// be opened.
bool NameLess(const std::string& a, const std::string& b) {
    // Opened once on first use and kept for all later comparisons; a null result is kept too, so a
    // failed open is not retried.
    static UCollator* collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* c = ucol_open("", &status);
        return U_SUCCESS(status) ? c : nullptr;
    }();
    if (!collator) return a < b;
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = ucol_strcollUTF8(collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                                static_cast<int32_t>(b.size()), &status);
    if (U_FAILURE(status)) return a < b;
    return r == UCOL_LESS;
}

}  // namespace

const FieldTable& CircleDeployer::Fields() {
    static const FieldTable table =
        FieldTableOf<CircleDeployer>("CircleDeployer").Add("_radius", &CircleDeployer::_radius);
    return table;
}

void CircleDeployer::OnValidate() {
    SceneObject* self = object();
    if (!self) return;
    std::vector<Transform*> children;
    for (size_t i = 0; i < self->childCount(); ++i)
        if (SceneObject* c = self->GetChild(i)) children.push_back(c->transform());
    // Stable, so children whose names compare equal keep their order in the hierarchy.
    std::stable_sort(children.begin(), children.end(),
                     [](Transform* a, Transform* b) { return NameLess(a->object()->name(), b->object()->name()); });
    const Vector3 centre = transform()->position();
    const size_t n = children.size();
    // With no children the loop is skipped, so the division by n never sees zero.
    for (size_t i = 0; i < n; ++i) {
        const double degrees = 90.0 - 360.0 * static_cast<double>(i) / static_cast<double>(n);
        const double theta = degrees * M_PI / 180.0 + 90.0;
        // With radius 100 and four children, the first lands at about (-89.4, -44.8) from the
        // centre and the second at about (-44.8, 89.4).
        children[i]->SetPosition({centre.x + _radius * static_cast<float>(std::cos(theta)),
                                  centre.y + _radius * static_cast<float>(std::sin(theta)), centre.z});
    }
}

}  // namespace Performances
