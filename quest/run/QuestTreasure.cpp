/*
 * Keeps the run's box tally and shows the modal for a found collection item, and builds the
 * default templates of both. AddTreasure turns a grade into a slot index shared by the counts,
 * labels and pop parts, plays the pop if its parts exist, then raises the count and writes the
 * labels. For the modal, Make refuses an id without a table row and stores only the id;
 * ViewActionPrep looks the row up again when the modal is prepared. The builders at the end create
 * the handles those methods read, and the Register functions offer them to the engine.
 */
#include "quest/run/QuestTreasure.h"

#include <numeric>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "data/define/DefineMessage.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "model/master/MasterTables.h"
#include "net/image/GameImageView.h"
#include "quest/run/QuestViewParts.h"

namespace {

// The table hands back a pointer to its own shared_ptr, or null for an unknown id. Returning a
// copy lets the caller hold the row itself instead of a pointer into the table.
std::shared_ptr<MstQuestTreasureData> FindTreasure(int32_t id) {
    const std::shared_ptr<MstQuestTreasureData>* row = MasterTables::instance().quest().questTreasure()->Find(id);
    return row != nullptr ? *row : nullptr;
}

// Any value outside 0 to 2 becomes GRADES, which is one past the last slot, so callers must test
// against GRADES before indexing: 1 gives 1, while -1 and 3 both give 3. The literal 3 has to stay
// equal to GRADES.
size_t GradeIndex(DEFINE_APP::QUEST::TREASURE_BOX_TYPE g) {
    const auto i = static_cast<int32_t>(g);
    return i >= 0 && i < 3 ? static_cast<size_t>(i) : QuestTreasureCounter::GRADES;
}

}  // namespace

void QuestTreasureCounter::Init() {
    treasureCounts.fill(0);
    for (const auto& t : txtCounter)
        if (Text* label = t.Get()) label->SetText("0");
}

void QuestTreasureCounter::AddTreasure(TREASURE_BOX_TYPE grade, float speed, int32_t count) {
    const size_t g = GradeIndex(grade);
    if (g >= GRADES) {
        AppDebug::LogError("[QuestTreasureCounter] no box grade " + std::to_string(static_cast<int32_t>(grade)),
                           AppDebug::LogType::Develop);
        return;
    }
    Text* popText = txtEffectCounter[g].Get();
    CanvasGroup* textGroup = effectTextCanvasGroups[g].Get();
    CanvasGroup* itemGroup = effectItemCanvasGroups[g].Get();
    // The pop needs all three parts. If one is missing only the animation is skipped; the count
    // and labels below are still updated.
    if (popText != nullptr && textGroup != nullptr && itemGroup != nullptr) {
        Transform* countT = popText->object()->transform();
        Transform* itemT = itemGroup->object()->transform();
        // Boxes can be added faster than a pop ends. Tweens left on these targets would write the
        // same scales and alphas as the new ones, so they are stopped first.
        Tweens::Kill(countT);
        Tweens::Kill(itemT);
        Tweens::Kill(textGroup);
        Tweens::Kill(itemGroup);
        SequencePtr seq = Tweens::CreateSequence();
        // First phase, 0 to 0.3 s: both parts grow, and fade in within the first 0.1 s.
        seq->Insert(0, Tweens::DoScale(countT, 2.0f, 0.3f));
        seq->Insert(0, Tweens::DoFade(textGroup, 1.0f, 0.1f));
        seq->Insert(0, Tweens::DoScale(itemT, 0.5f, 0.3f));
        seq->Insert(0, Tweens::DoFade(itemGroup, 1.0f, 0.1f));
        // Second phase, from 0.3 s: both keep growing while fading out. It lasts 0.5 s and so ends
        // at 0.8 s, the time of the callback below; change these times together.
        seq->Insert(0.3f, Tweens::DoScale(countT, 3.0f, 0.5f));
        seq->Insert(0.3f, Tweens::DoFade(textGroup, 0.0f, 0.5f));
        seq->Insert(0.3f, Tweens::DoScale(itemT, 0.68f, 0.5f));
        seq->Insert(0.3f, Tweens::DoFade(itemGroup, 0.0f, 0.5f));
        // The callback runs later, when the views may be gone, so it holds handles and checks them
        // instead of keeping the raw pointers.
        Handle<Text> pop(popText);
        Handle<CanvasGroup> item(itemGroup);
        // Both parts have faded to 0 by now, so the jump back to the resting scale is not seen.
        // 0.36 must match the scale BuildCounter gives EffectItem.
        seq->InsertCallback(0.8f, [pop, item] {
            if (Text* t = pop.Get()) t->object()->transform()->SetLocalScale({1, 1, 1});
            if (CanvasGroup* i = item.Get()) i->object()->transform()->SetLocalScale({0.36f, 0.36f, 0.36f});
        });
        seq->SetEase(Ease::InQuad);
        // A speed of 2 plays the pop in 0.4 s. Zero or a negative value would keep it from running
        // forward, so normal pace is used instead.
        seq->SetTimeScale(speed > 0 ? speed : 1.0f);
        seq->SetLink(object());
    }
    // The pop shows the new total, not the amount added: 2 boxes plus 3 more reads "5" in both
    // labels.
    treasureCounts[g] += count;
    const std::string shown = std::to_string(treasureCounts[g]);
    if (Text* t = txtCounter[g].Get()) t->SetText(shown);
    if (popText != nullptr) popText->SetText(shown);
}

int32_t QuestTreasureCounter::GetTreasureCount(TREASURE_BOX_TYPE grade) const {
    const size_t g = GradeIndex(grade);
    return g < GRADES ? treasureCounts[g] : 0;
}

int32_t QuestTreasureCounter::GetTotalTreasureCount() const {
    return std::accumulate(treasureCounts.begin(), treasureCounts.end(), 0);
}

// Null for an unknown grade, and also when the slot's object no longer exists, so callers have to
// check.
SceneObject* QuestTreasureCounter::GetCounterObject(TREASURE_BOX_TYPE grade) const {
    const size_t g = GradeIndex(grade);
    return g < GRADES ? objCounter[g].Get() : nullptr;
}

std::shared_ptr<TreasureGetModalDisplayOption> TreasureGetModalDisplayOption::Make(int32_t treasureId) {
    if (FindTreasure(treasureId) == nullptr) {
        AppDebug::LogError("[TreasureGetModal] no quest treasure " + std::to_string(treasureId),
                           AppDebug::LogType::Develop);
        return nullptr;
    }
    // The constructor is protected, which std::make_shared could not reach; this static member can
    // call it through new.
    std::shared_ptr<TreasureGetModalDisplayOption> o(new TreasureGetModalDisplayOption());
    o->modalType = MODAL_TYPE::NORMAL;
    o->Setup(nullptr, nullptr);
    o->treasureId = treasureId;
    return o;
}

void TreasureGetModalController::ViewActionPrep() {
    auto option = GetOption<TreasureGetModalDisplayOption>();
    std::shared_ptr<MstQuestTreasureData> row = option ? FindTreasure(option->treasureId) : nullptr;
    if (row != nullptr) {
        if (GameImageView* image = gameImageView.Get()) {
            // The frame stays empty until the picture has arrived.
            Handle<GameImageView> view(image);
            // The result may arrive after the modal has closed, so the callback goes through the
            // handle and stops if the view is gone. White shows the picture in its own colours; on
            // failure the image stays transparent and the frame plate remains visible.
            image->LoadImageName(row->image_path, [view](bool loaded) {
                GameImageView* v = view.Get();
                if (v == nullptr) return;
                if (RawImage* raw = v->targetTexture.Get()) raw->SetColor(loaded ? Color::white() : Color{0, 0, 0, 0});
                if (!loaded) AppDebug::LogWarning("[TreasureGetModal] picture not loaded", AppDebug::LogType::Develop);
            });
        }
        if (Text* t = txtName.Get())
            t->SetText(Format(DEFINE_MESSAGE::QUEST::COLLECTION_ITEM_GET_MODAL_MESSAGE, row->name));
    } else {
        AppDebug::LogError("[TreasureGetModal] opened without a known treasure", AppDebug::LogType::Develop);
    }
    // Runs with or without a row, so a modal opened with a bad option still gets its base
    // preparation.
    ModalController::ViewActionPrep();
}

namespace {

using namespace quest_parts;

SceneObject* BuildCounter(SceneObject* parent) {
    ObjectBuilder root = ObjectBuilder::Rect("QuestTreasureCounter", parent);
    root.Size(330, 80);
    auto* c = root.object()->AddComponent<QuestTreasureCounter>();
    Plate(root.Child("Back").Stretch(), Rgb(10, 30, 40, 210));
    const Color box[3] = {Rgb(150, 95, 45), Rgb(190, 200, 210), Rgb(235, 190, 40)};
    const char* names[3] = {"Wood", "Silver", "Gold"};
    for (size_t g = 0; g < 3; ++g) {
        // Slot centres for g = 0, 1, 2 fall at x = -110, 0 and 110. The index g is the one
        // GradeIndex returns, so the order of colours and names must follow the grade values.
        ObjectBuilder slot = root.Child(std::string("Counter") + names[g]).Size(100, 70).At(-110.0f + 110.0f * g, 0);
        c->objCounter[g] = Handle<SceneObject>(slot.object());
        ObjectBuilder icon = slot.Child("Box").Size(40, 34).At(-26, 0);
        Plate(icon, box[g]);
        Plate(icon.Child("Lid").Size(44, 10).At(0, 14), Rgb(90, 55, 25));
        c->txtCounter[g] = Handle<Text>(Label(slot, "TxtCounter", "0", 28, {24, 0}, {56, 40}));
        // Built large and scaled down: 100 x 86 at 0.36 is about 36 x 31, close to the 40 x 34 box
        // icon it rises from. Alpha 0 hides it until AddTreasure fades it in.
        ObjectBuilder popItem = slot.Child("EffectItem").Size(100, 86).At(-26, 44);
        popItem.Scale({0.36f, 0.36f, 0.36f});
        CanvasGroup* itemGroup = nullptr;
        popItem.Add<CanvasGroup>(&itemGroup);
        itemGroup->SetAlpha(0);
        Plate(popItem, box[g]);
        c->effectItemCanvasGroups[g] = Handle<CanvasGroup>(itemGroup);
        // The group that fades sits on this parent, while AddTreasure scales the label created
        // inside it.
        ObjectBuilder popText = slot.Child("EffectText").Size(56, 40).At(24, 40);
        CanvasGroup* textGroup = nullptr;
        popText.Add<CanvasGroup>(&textGroup);
        textGroup->SetAlpha(0);
        c->effectTextCanvasGroups[g] = Handle<CanvasGroup>(textGroup);
        c->txtEffectCounter[g] = Handle<Text>(Label(popText, "TxtEffectCounter", "0", 22, {0, 0}, {56, 40},
                                                    TextAnchor::MiddleCenter, Rgb(255, 240, 150)));
    }
    return root.object();
}

SceneObject* BuildTreasureModal(SceneObject* parent) {
    ObjectBuilder root = ObjectBuilder::Rect("TreasureGetModal", parent);
    root.Stretch();
    auto* ctrl = root.object()->AddComponent<TreasureGetModalController>();
    ObjectBuilder curtain = root.Child("Curtain").Stretch();
    // The plate has to come before ClickablePlate, which takes the object's Image as the button's
    // target graphic.
    Plate(curtain, Rgb(0, 0, 0, 150));
    ctrl->BtnCompTable[BTN_TYPE::CURTAIN] = {ClickablePlate(curtain)};
    ObjectBuilder window = root.Child("Window").Size(720, 520);
    Plate(window, Rgb(12, 36, 44, 245));
    ObjectBuilder head = window.Child("Head").Size(720, 70).At(0, 225);
    Plate(head, Rgb(0, 43, 48));
    Label(head, "TxtTitle", TreasureGetModalController::TITLE, 30, {0, 0}, {680, 60});
    ObjectBuilder frame = window.Child("ImageFrame").Size(260, 260).At(0, 50);
    Plate(frame, Rgb(60, 90, 100));
    RawImage* raw = nullptr;
    ObjectBuilder picture = frame.Child("GameImageView").Size(240, 240);
    picture.Add<RawImage>(&raw);
    // Transparent until the load callback in ViewActionPrep turns it white; that callback reaches
    // this image through targetTexture.
    raw->SetColor(Color{0, 0, 0, 0});
    GameImageView* image = nullptr;
    picture.Add<GameImageView>(&image);
    image->targetTexture = Handle<RawImage>(raw);
    ctrl->gameImageView = Handle<GameImageView>(image);
    ctrl->txtName = Handle<Text>(Label(window, "TxtName", "", 28, {0, -120}, {660, 50}));
    ctrl->txtDescription = Handle<Text>(Label(window, "TxtDescription", "", 22, {0, -160}, {660, 40}));
    ctrl->txtDescription->object()->SetActive(false);
    ObjectBuilder close = window.Child("BtnClose").Size(240, 60).At(0, -215);
    Plate(close, Rgb(146, 244, 255));
    Label(close, "Txt", "閉じる", 26, {0, 0}, {240, 60}, TextAnchor::MiddleCenter, Rgb(0, 43, 48));
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {ClickablePlate(close)};
    return root.object();
}

}  // namespace

// Without a current engine nothing is registered, so this has to be called once the engine exists.
void QuestTreasureCounter::RegisterTemplate() { quest_parts::RegisterOnce(TEMPLATE, BuildCounter); }
void TreasureGetModalController::RegisterTemplate() {
    quest_parts::RegisterOnce(TreasureGetModalDisplayOption::kPrefabPath, BuildTreasureModal);
}
