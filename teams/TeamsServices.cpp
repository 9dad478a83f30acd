/*
 * Looks up the chara and costume rows of an avatar and implements the default avatar service with
 * a plain plate figure. FillDefaults puts the shared StandinAvatars into the avatars slot; its Get
 * builds a PlaceholderAvatarModel, whose state label SetAnimation later rewrites. Standard
 * exceptions from the master tables are caught here, so missing data costs a name or a flag and
 * not the figure.
 */
#include "teams/TeamsServices.h"

#include <string>
#include <type_traits>

#include "cards/CardViewKit.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "base/AppDebug.h"
#include "model/master/MasterTables.h"
#include "model/master/MstCharaData.h"

namespace {

std::string CharaName(int32_t charaId) {
    try {
        auto charas = MasterTables::instance().chara();
        if (const auto* row = charas ? charas->Find(charaId) : nullptr; row && *row) return (*row)->charaFullName();
    } catch (const std::exception&) {
        // The plate then shows no name; the figure itself still works.
    }
    return "";
}

// A master row by id; none, and a line naming the missing key, when the
// table lacks it or cannot be read.
template <class Table>
auto GuardedRow(Table table, int32_t id, const char* tableName, const char* keyName) {
    // The row type is deduced from Find's result without evaluating the call, so no table is read
    // on this line.
    std::remove_cvref_t<decltype(*table()->Find(id))> row;
    try {
        // The table is fetched inside the try, which is why callers pass a callable: a getter that
        // throws is caught just like a Find that throws.
        if (auto rows = table())
            if (const auto* found = rows->Find(id)) row = *found;
    } catch (const std::exception& e) {
        AppDebug::LogDropped(std::string("[AvatarInfo] ") + tableName, e);
    }
    // Reached after an exception too, so a failed read logs both the error and the key.
    if (!row)
        AppDebug::Log(std::string("[AvatarInfo] ") + tableName + "に存在しないキー " + keyName + " -> " +
                      std::to_string(id));
    return row;
}

}  // namespace

AvatarInfo::AvatarInfo(int32_t charaId, int32_t costumeId) : charaId(charaId), costumeId(costumeId) {
    // Both lookups read the member ids, which the initializer list has already set. A null row
    // keeps charaType or isNocta at its default.
    if (auto chara = mstChara()) charaType = chara->chara_type;
    if (auto costume = mstCostume()) isNocta = costume->isNocta();
}

std::shared_ptr<MstCharaData> AvatarInfo::mstChara() const {
    return GuardedRow([] { return MasterTables::instance().chara(); }, charaId, "m_chara", "chara_id");
}

std::shared_ptr<MstCharaCostumeData> AvatarInfo::mstCostume() const {
    return GuardedRow([] { return MasterTables::instance().charaCostume(); }, costumeId, "m_chara_costume",
                      "costume_id");
}

void PlaceholderAvatarModel::SetAnimation(const AvatarAnimationUnit& unit) {
    animation = unit.type;
    played.push_back(unit.type);
    // Each call takes a new number, looping ones included. If a one-shot holds 4 and another
    // animation starts within its 1.2 s, generation_ becomes 5 and the first wait ends without
    // calling back.
    const int32_t mine = ++generation_;
    if (Text* t = txtState.Get()) {
        t->SetText(std::string(EnumName(unit.type)));
    }
    if (unit.isLoop) return;
    Handle<PlaceholderAvatarModel> self(this);
    // Copied because unit is only a reference and may be gone when the wait ends.
    auto ended = unit.onAnimationEnded;
    CallbackWaitForSeconds(
        [self, mine, ended] {
            // A later animation replaces this one; its end is not reported.
            PlaceholderAvatarModel* m = self.Get();
            if (m == nullptr || m->generation_ != mine) return;
            if (ended) ended();
        },
        kOneShotSeconds);
}

// Runs onLoadEnded before returning, so a caller needs its own state ready before this call.
void StandinAvatars::SetAvatar(int32_t /*costumeId*/, std::function<void()> onLoadEnded, bool /*isShowLoader*/) {
    // Nothing to load for the placeholder.
    if (onLoadEnded) onLoadEnded();
}

IAvatarModel* StandinAvatars::Get(const AvatarInfo& info, SceneObject* parent, DEFINE_APP::LAYERS layer,
                                  DEFINE_APP::SORTING_LAYERS sortingLayer, int32_t sortingOrder) {
    if (parent == nullptr) return nullptr;
    using namespace CardViewKit;
    SceneObject* root = Box("AvatarModelRoot", parent, 0, 0, 220, 300);
    auto* model = root->AddComponent<PlaceholderAvatarModel>();
    model->info = info;
    model->layer = layer;
    model->sortingLayer = sortingLayer;
    model->sortingOrder = sortingOrder;
    if (layer != DEFINE_APP::LAYERS::AVATAR) root->SetLayerRecursively(static_cast<int32_t>(layer));
    // The figure: head over body, the chara's name and the animation playing.
    Panel("Body", root, 0, -40, 150, 180, Color{0.55f, 0.62f, 0.86f, 0.9f});
    Panel("Head", root, 0, 85, 90, 90, Color{0.98f, 0.86f, 0.78f, 1});
    Label("Name", root, 0, -20, 210, 30, CharaName(info.charaId), 18, kPaper);
    Label("Note", root, 0, -60, 210, 26, "アバター（仮）", 15, kPaper);
    model->txtState = Label("State", root, 0, -100, 210, 26, "NEUTRAL", 15, kPaper);
    return model;
}

StandinAvatars& StandinAvatars::Instance() {
    static StandinAvatars avatars;
    return avatars;
}

// The slot borrows a function-local static, so nobody has to free it.
void TeamsServices::FillDefaults(TeamsServices& s) { s.avatars = &StandinAvatars::Instance(); }

std::vector<ServiceSlotInfo> TeamsServices::Slots() const { return {DescribeSlot("teams.avatars", avatars)}; }
