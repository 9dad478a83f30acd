/*
 * Turns chara numbers into display texts and fills a small plate with a chara's bonus stats. The
 * Init overloads form a chain: the id is looked up among the player's charas, the record found is
 * stored, and the last overload writes the stored record into the labels. RegisterTemplate
 * supplies the plate and connects its labels to the view's handles.
 */
#include "teams/chara/CharaStatusDataView.h"

#include "base/text/Format.h"
#include "base/text/NumberText.h"
#include "cards/CardViewKit.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "model/itemlookup/ItemLookup.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDataPack.h"

namespace CharaViews {

std::string Grouped(int64_t value) { return Format("{0:#,0}", value); }

std::string ViewRate(int32_t stored) { return FloatToText(static_cast<float>(stored) / 100.0f); }

// The limit comes from the growth point item when it has one above 0, else from the constant. With
// a limit of 999999999, exactly that many points show without a plus sign, and 1000000000 shows
// "999,999,999+".
std::string GrowPointText(int64_t points) {
    int64_t limit = 999999999;
    if (auto item = ITEM::GetIItem(DEFINE_APP::ITEM_TYPE::GROW_PT, 0); item && item->limitCount() > 0)
        limit = item->limitCount();
    return points > limit ? Grouped(limit) + "+" : Grouped(points);
}

std::string UpValueText(DEFINE_APP::COMMON::PARAMETER_TYPE type, int32_t effectValue) {
    using P = DEFINE_APP::COMMON::PARAMETER_TYPE;
    // Only these two types are stored in hundredths: 150 reads "+1.5%" here but "+150" for the
    // other types.
    if (type == P::PASSIVE || type == P::ACTIVE) return "+" + ViewRate(effectValue) + "%";
    return "+" + std::to_string(effectValue);
}

}  // namespace CharaViews

void CharaStatusDataView::Init(int32_t charaId) {
    const auto& owned = UserDataPack::instance().chara();
    // For a chara the player does not own the view is left as it was, so one used before keeps its
    // earlier texts.
    if (const auto it = owned.find(charaId); it != owned.end()) Init(it->second);
}

void CharaStatusDataView::Init(std::shared_ptr<UserCharaData> record) {
    if (!record) return;
    // Stored before the refresh, since Init() reads the member. Calling Init() again later
    // rewrites the texts from the same record.
    userCharaData = std::move(record);
    Init();
}

void CharaStatusDataView::Init() {
    if (!userCharaData) return;
    // Skips labels that are not there. The template below creates none for txtPassiveRate and
    // txtActiveRate, so those two calls do nothing on a view built from it.
    auto set = [](const Handle<Text>& t, const std::string& v) {
        if (Text* text = t.Get()) text->SetText(v);
    };
    set(txtHp, CharaViews::Grouped(userCharaData->up_hp()));
    set(txtAtk, CharaViews::Grouped(userCharaData->up_atk()));
    set(txtDef, CharaViews::Grouped(userCharaData->up_def()));
    set(txtSpd, CharaViews::Grouped(userCharaData->up_spd()));
    set(txtPassiveRateUnit, userCharaData->upPassiveSkillViewRate() + "%");
    set(txtActiveRateUnit, userCharaData->upActiveeSkillViewRate() + "%");
    set(txtPassiveRate, userCharaData->upPassiveSkillViewRate());
    set(txtActiveRate, userCharaData->upActiveeSkillViewRate());
}

void CharaStatusDataView::RegisterTemplate(TemplateRegistry& templates) {
    if (templates.Contains(kPrefabPath)) return;
    templates.Register(kPrefabPath, [](SceneObject* parent) {
        using namespace CardViewKit;
        SceneObject* root = Box("CharaStatusDataView", parent, 0, 0, 520, 120);
        Panel("Plate", root, 0, 0, 520, 120, Color{1, 1, 1, 0.85f});
        auto* view = root->AddComponent<CharaStatusDataView>();
        Label("Caption", root, 0, 44, 500, 26, "キャラボーナス", 18, Color{0.45f, 0.4f, 0.5f, 1});
        // The member pointer names the handle a cell fills, so one loop can both place the labels
        // and bind them.
        struct Cell {
            const char* caption;
            float x, y;
            Handle<Text> CharaStatusDataView::*field;
            float w;
        } cells[] = {{"HP", -195, 10, &CharaStatusDataView::txtHp, 125},
                     {"攻撃", -65, 10, &CharaStatusDataView::txtAtk, 125},
                     {"防御", 65, 10, &CharaStatusDataView::txtDef, 125},
                     {"速さ", 195, 10, &CharaStatusDataView::txtSpd, 125},
                     {"サポート", -130, -32, &CharaStatusDataView::txtPassiveRateUnit, 250},
                     {"バトル", 130, -32, &CharaStatusDataView::txtActiveRateUnit, 250}};
        // Each cell: the caption at its left edge, the value at its right.
        for (const Cell& c : cells) {
            // A cell 125 wide gives half = 56.5. The caption is centred 28.25 left of c.x and the
            // value 28.25 right of it, so they meet at c.x without overlapping and leave 6 units
            // free at each end.
            const float half = c.w / 2 - 6;
            Label("Caption", root, c.x - half / 2, c.y, half, 30, c.caption, 16, Color{0.45f, 0.4f, 0.5f, 1},
                  TextAnchor::MiddleLeft);
            view->*c.field =
                Label("Value", root, c.x + half / 2, c.y, half, 30, "0", 20, kInk, TextAnchor::MiddleRight);
        }
        return root;
    });
}
