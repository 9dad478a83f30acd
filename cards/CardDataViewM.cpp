/*
 * Fills the medium card widget with an owned card's name, level and frame colour, clearing the
 * texts when there is no card.
 */
#include "cards/CardDataViewM.h"

#include <map>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "model/master/MstCardData.h"
#include "model/user/UserCardData.h"

namespace {
// Attributes outside the four listed get a violet fallback, so an unknown value still has a
// colour.
Color FrameColor(DEFINE_APP::COMMON::ATTRIBUTE attr) {
    using A = DEFINE_APP::COMMON::ATTRIBUTE;
    static const std::map<A, Color> colors = {{A::RED, {0.85f, 0.3f, 0.25f, 1}},
                                              {A::BLUE, {0.3f, 0.5f, 0.9f, 1}},
                                              {A::GREEN, {0.3f, 0.75f, 0.4f, 1}},
                                              {A::YELLOW, {0.9f, 0.8f, 0.3f, 1}}};
    auto it = colors.find(attr);
    return it != colors.end() ? it->second : Color{0.6f, 0.5f, 0.8f, 1};
}
}  // namespace

void CardDataViewM::Init(std::shared_ptr<UserCardData> card) {
    card_ = std::move(card);
    auto mst = card_ ? card_->mstCard() : nullptr;
    if (txtName != nullptr) txtName->SetText(mst ? mst->name : std::string());
    if (txtLevel != nullptr) txtLevel->SetText(card_ ? "Lv." + std::to_string(card_->lv()) : std::string());
    // Without a master row there is no attribute, so the frame keeps its last colour while the
    // name is cleared.
    if (imgFrame != nullptr && mst) imgFrame->SetColor(FrameColor(mst->attr));
}
