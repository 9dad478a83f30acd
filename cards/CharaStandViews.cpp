/*
 * Drives the views in which a chara stands, speaks or shows a costume, and builds their layouts.
 * The balloon works in two steps: Init writes a chara and a voice into the caller's CharaStandData
 * and fills the texts while the balloon is hidden, then ShowStandChara takes the id and cue name
 * back, opens the balloon, loads the picture and plays the voice. The gap between them is the
 * caller's time to fetch the voice file. The typewriter view instead keeps one end action and
 * checks on each update whether it is due.
 */
#include "cards/CharaStandViews.h"

#include <algorithm>
#include <stdexcept>

#include "base/AppDebug.h"
#include "base/util/AppRandom.h"
#include "cards/CardViewKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/FrameServices.h"
#include "frame/core/UtilComponent.h"
#include "frame/sound/AppVoiceManager.h"
#include "model/master/MasterTables.h"
#include "model/master/MstCardData.h"
#include "model/master/MstCharaData.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserDeckData.h"
#include "net/file/FileManager.h"
#include "net/image/GameImageView.h"
#include "ui/text/UguiTypewriterAnimation.h"
#include "ui/text/UtilMainText.h"

namespace CharaStandViews {

namespace {

// A cue sheet name becomes a stored file's path; a name that would leave
// the store is refused here, before any download is asked for.
bool IsStorableName(const std::string& name) {
    // An empty name is turned down without a log entry. For other names the exception from
    // SafeRelativeName is the refusal, so its result is dropped.
    if (name.empty()) return false;
    try {
        (void)FileManager::SafeRelativeName(name);
        return true;
    } catch (const std::exception& e) {
        AppDebug::LogDropped("voice cue sheet \"" + name + "\" refused", e, AppDebug::LogType::Develop);
        return false;
    }
}

}  // namespace

// GetAvailable fills both containers, but just the map is read here; CueSheets below makes the
// same call for the file list.
std::shared_ptr<Voice> RandomVoice(int32_t charaId, const std::string& playType, const std::string& actionType) {
    VoiceFileList files;
    VoiceMap voices;
    AppVoiceManager::instance().GetAvailable({charaId}, playType, files, voices);
    auto it = voices.find(charaId);
    // A chara without an entry in the map passes null for its list, and the draw's result is then
    // tested for null along with the name.
    VoiceRecordPtr voice = AppVoiceManager::Random(it == voices.end() ? nullptr : &it->second, actionType, nullptr);
    // One draw is made. A refused name gives null rather than a second try, so a chara can stay
    // silent although it has other voices.
    if (!voice || !IsStorableName(voice->file_name)) return nullptr;
    return std::make_shared<Voice>(Voice{voice->file_name, voice->cue_name, voice->voice_words});
}

// Lists what a screen may download for the play type, whatever the action type. The kept names
// stay in the order GetAvailable gave them.
std::vector<std::string> CueSheets(int32_t charaId, const std::string& playType) {
    VoiceFileList files;
    VoiceMap voices;
    AppVoiceManager::instance().GetAvailable({charaId}, playType, files, voices);
    std::vector<std::string> kept;
    for (const std::string& f : files)
        if (IsStorableName(f)) kept.push_back(f);
    return kept;
}

}  // namespace CharaStandViews

// ---- CharaStandBalloonDataView ---------------------------------------------

void CharaStandBalloonDataView::Init(const std::string& playType, const std::string& actionType, CharaStandData& data) {
    // A reused view may still have its last balloon open, so it is hidden before anything is
    // picked. The data is reset too, so that each early return below leaves chara 0, which
    // ShowStandChara ignores.
    UtilComponent::SetActive(balloon.Get(), false);
    data = CharaStandData{};
    Guarded(data, [&] {
        const auto& favorite = UserDataPack::instance().favoriteDeck();
        std::vector<std::shared_ptr<UserFavoriteDeckData::SlotInfo>> slots;
        // A missing favourite team and a team with no cards both end as an empty list.
        if (favorite) slots = favorite->useSlotList();
        if (slots.empty()) {
            // Nothing to stand for: the balloon stays hidden and silent.
            AppDebug::Log("the home favourite team holds no card; the balloon shows no chara",
                          AppDebug::LogType::Develop);
            return;
        }
        // The upper bound is taken as exclusive: with three slots the index is 0, 1 or 2. An empty
        // list must not get this far, which the return above ensures.
        const auto& slot = slots[static_cast<size_t>(AppRandom::Range(0, static_cast<int32_t>(slots.size())))];
        const auto* card = MasterTables::instance().card()->Find(slot->cardId());
        if (card == nullptr) {
            AppDebug::LogError("favourite card " + std::to_string(slot->cardId()) + " is not in m_card",
                               AppDebug::LogType::Develop);
            return;
        }
        data.charaId = (*card)->chara_id;
        const auto& owned = UserDataPack::instance().chara();
        auto it = owned.find(data.charaId);
        // The slot decides the chara, but an owned chara appears with the image card of its
        // record. If the slot holds card 1203 and the record's image card is 1207, the data gets
        // 1207, the card ShowStandChara's picture will use as well. Prepare also judges the nocta
        // case by this card.
        data.cardId = it != owned.end() ? it->second->image_card_id() : slot->cardId();
        Prepare(playType, actionType, data);
    });
}

// Takes the ids as given, without looking at the player's records. If Prepare throws, Guarded
// clears these ids too, so the caller should read them back from the data rather than assume they
// were kept.
void CharaStandBalloonDataView::Init(const std::string& playType, const std::string& actionType, int32_t charaId,
                                     int32_t cardId, CharaStandData& data) {
    UtilComponent::SetActive(balloon.Get(), false);
    data = CharaStandData{};
    data.charaId = charaId;
    data.cardId = cardId;
    Guarded(data, [&] { Prepare(playType, actionType, data); });
}

void CharaStandBalloonDataView::Guarded(CharaStandData& data, const std::function<void()>& pick) {
    try {
        pick();
    } catch (const std::exception& e) {
        // The screen still opens, without its character.
        AppDebug::LogDropped("the balloon's chara cannot be read", e, AppDebug::LogType::Develop);
        // The pick may have set the chara before it threw. Resetting everything keeps a
        // half-filled record from reaching the download or ShowStandChara.
        data = CharaStandData{};
    }
}

// Expects the chara and card ids in the data to be set already, and adds the voice names. It has
// no catch of its own, so both Init forms call it inside Guarded.
void CharaStandBalloonDataView::Prepare(const std::string& playType, const std::string& actionType,
                                        CharaStandData& data) {
    const auto* card = MasterTables::instance().card()->Find(data.cardId);
    // A card without a master row counts as not nocta and goes on to the voice draw.
    const bool nocta = card != nullptr && (*card)->isNocta();
    // Cleared first because the nocta branch and a failed draw leave them untouched; empty names
    // mean nothing to download or play.
    data.fileName.clear();
    data.cueName.clear();
    std::string words;
    // A nocta card shows the fixed comment and draws no voice, so the cue name stays empty and
    // ShowStandChara plays nothing.
    if (nocta) {
        words = kNoctaComment;
    } else if (auto voice = CharaStandViews::RandomVoice(data.charaId, playType, actionType)) {
        data.fileName = voice->fileName;
        data.cueName = voice->cueName;
        words = voice->words;
    }
    // A chara without a voice of the action says nothing: an empty line.
    if (Text* t = comment.Get()) t->SetText(words);
    const auto* chara = MasterTables::instance().chara()->Find(data.charaId);
    // The text is set even without a master row, so a name from an earlier Init does not remain.
    if (Text* t = charaName.Get()) t->SetText(chara ? UtilMain::ChangeTextFirstCharRed((*chara)->charaFullName()) : "");
}

// Call it after Init, with the chara id and cue name from the data. The picture is chosen afresh
// from the chara id, so the data's card id is not needed here.
void CharaStandBalloonDataView::ShowStandChara(int32_t charaId, const std::string& voiceCueName) {
    if (charaId <= 0) return;  // nothing was picked
    UtilComponent::SetActive(balloon.Get(), true);
    if (CharaStandDataView* view = dataView.Get()) view->Init(charaId, DEFINE_APP::FILE::IMAGE_TYPE::CARD_STAND_NORMAL);
    // The audio service is used without a null test, so the frame services must be wired before a
    // voice is shown.
    if (!voiceCueName.empty()) FrameServices::Get().audio->PlayVoice(voiceCueName);
}

const FieldTable& CharaStandBalloonDataView::Fields() {
    static const FieldTable table = FieldTableOf<CharaStandBalloonDataView>("CharaStandBalloonDataView")
                                        .Add("dataView", &CharaStandBalloonDataView::dataView)
                                        .Add("balloon", &CharaStandBalloonDataView::balloon)
                                        .Add("comment", &CharaStandBalloonDataView::comment)
                                        .Add("charaName", &CharaStandBalloonDataView::charaName);
    return table;
}

// ---- CharaMassageDataView --------------------------------------------------

void CharaMassageDataView::DisplaySerif(const std::string& text, std::function<void()> endAction) {
    // SetActive is also called with a SceneObject, as for the balloon, so the cast names the
    // component form for each of the three parts.
    UtilComponent::SetActive(static_cast<Component*>(commentImg.Get()), true);
    UtilComponent::SetActive(static_cast<Component*>(commentTex.Get()), true);
    UtilComponent::SetActive(static_cast<Component*>(commentNameTex.Get()), true);
    // Replaces an end action still waiting from an earlier line; that one is then not run.
    messageEndCallback = std::move(endAction);
    // Without a typewriter the whole text appears at once, and OnUpdate treats the line as ended
    // at its next run.
    if (UguiTypewriterAnimation* anim = comAnim.Get()) anim->StartTypewriter(text, true);
    else if (Text* t = commentTex.Get()) t->SetText(text);
}

// Reveals the rest of the line but does not run the end action itself. OnUpdate does that when the
// typewriter reports its end, so a skipped line and one that ran its course finish by the same
// path.
void CharaMassageDataView::ShowAllSerif() {
    if (UguiTypewriterAnimation* anim = comAnim.Get()) anim->ShowAllText();
}

// Touches the voice and the three parts; messageEndCallback is left as it is.
void CharaMassageDataView::HideSerif() {
    FrameServices::Get().audio->StopVoice();
    UtilComponent::SetActive(static_cast<Component*>(commentImg.Get()), false);
    UtilComponent::SetActive(static_cast<Component*>(commentTex.Get()), false);
    UtilComponent::SetActive(static_cast<Component*>(commentNameTex.Get()), false);
}

void CharaMassageDataView::OnUpdate() {
    if (!messageEndCallback) return;
    UguiTypewriterAnimation* anim = comAnim.Get();
    // A missing typewriter counts as ended, so the action is not held back for good.
    if (anim != nullptr && !anim->isEnd()) return;
    // The action is moved out and the member cleared before the call, because the action may
    // itself call DisplaySerif and store a new one. Clearing afterwards would wipe that new
    // action. The explicit null is needed since a moved-from std::function is not guaranteed to be
    // empty.
    auto action = std::move(messageEndCallback);
    messageEndCallback = nullptr;
    action();
}

const FieldTable& CharaMassageDataView::Fields() {
    static const FieldTable table = FieldTableOf<CharaMassageDataView>("CharaMassageDataView")
                                        .Add("commentTex", &CharaMassageDataView::commentTex)
                                        .Add("commentImg", &CharaMassageDataView::commentImg)
                                        .Add("commentNameTex", &CharaMassageDataView::commentNameTex)
                                        .Add("comAnim", &CharaMassageDataView::comAnim);
    return table;
}

// ---- CharaCostumeDataView --------------------------------------------------

void CharaCostumeDataView::Init(int32_t id) {
    // The id is kept even when the master lacks it, so costumeId tells what was asked for, not
    // what is drawn.
    costumeId = id;
    const auto* row = MasterTables::instance().charaCostume()->Find(id);
    if (row == nullptr) {
        AppDebug::LogError("costume " + std::to_string(id) + " is not in m_chara_costume", AppDebug::LogType::Develop);
        return;
    }
    if (GameImageView* view = imgCostume.Get())
        view->LoadImage(DEFINE_APP::FILE::IMAGE_TYPE::CHARA_COSTUME, (*row)->chara_costume_id);
}

const FieldTable& CharaCostumeDataView::Fields() {
    static const FieldTable table =
        FieldTableOf<CharaCostumeDataView>("CharaCostumeDataView").Add("imgCostume", &CharaCostumeDataView::imgCostume);
    return table;
}

// ---- the shell's standing picture ------------------------------------------

CharaStandingPicture& CharaStandingPicture::Instance() {
    static CharaStandingPicture picture;
    return picture;
}

bool CharaStandingPicture::Show(SceneObject* parent, int32_t charaId, int32_t cardId) {
    Engine* engine = Engine::current();
    // One positive id is enough: chara 0 with card 1101 goes on, while 0 and 0 stops before a view
    // is created.
    if (parent == nullptr || engine == nullptr || (charaId <= 0 && cardId <= 0)) return false;
    // Each call that gets here adds a new view under the parent; an earlier one is neither looked
    // for nor removed.
    auto* view = engine->templates().Instantiate<CharaStandDataView>(CharaStandDataView::kPrefabPath, parent);
    if (view == nullptr) return false;
    // A chara shows its default card; without one, the card given.
    if (charaId > 0) view->Init(charaId, DEFINE_APP::FILE::IMAGE_TYPE::CARD_STAND_NORMAL);
    else view->Init(DEFINE_APP::FILE::IMAGE_TYPE::CARD_STAND_NORMAL, cardId);
    // True means a card was found to ask for, not that its picture has loaded. A chara with
    // neither a record nor a master row ends with card 0 and gives false, although its view
    // already hangs under the parent.
    return view->cardId() > 0;
}

// ---- templates -------------------------------------------------------------

namespace {

using namespace CardViewKit;

// Adapts BuildTemplate, which returns the view, to the registry's builder form, which returns the
// scene object.
SceneObject* BuildBalloon(SceneObject* parent) { return CharaStandBalloonDataView::BuildTemplate(parent)->object(); }

SceneObject* BuildMassage(SceneObject* parent) {
    SceneObject* root = Box("CharaMassageDataView", parent, 0, 0, 900, 170);
    auto* view = root->AddComponent<CharaMassageDataView>();
    Image* plate = Panel("CommentImg", root, 0, 0, 900, 170, Color{1, 1, 1, 0.92f});
    view->commentImg = plate;
    view->commentNameTex = Label("CommentNameTex", root, -300, 62, 280, 40, "", 24, kAccent, TextAnchor::MiddleLeft);
    Text* line = Label("CommentTex", root, 0, -14, 840, 110, "", 26, kInk, TextAnchor::UpperLeft);
    view->commentTex = line;
    // The typewriter sits on the text's own object and writes into that text. DisplaySerif
    // therefore hands the line to the animation alone and does not set the text as well.
    auto* anim = line->object()->AddComponent<UguiTypewriterAnimation>();
    anim->attachUguiText = line;
    view->comAnim = anim;
    return root;
}

SceneObject* BuildCostume(SceneObject* parent) {
    SceneObject* root = Box("CharaCostumeDataView", parent, 0, 0, 112, 112);
    auto* view = root->AddComponent<CharaCostumeDataView>();
    // The picture fills the whole 112 x 112 root. It starts without an image, and Init loads one.
    view->imgCostume = Picture("ImgCostume", root, 0, 0, 112, 112);
    return root;
}

}  // namespace

CharaStandBalloonDataView* CharaStandBalloonDataView::BuildTemplate(SceneObject* parent) {
    SceneObject* root = Box("CharaStandBalloonDataView", parent, 0, 0, 420, 620);
    auto* view = root->AddComponent<CharaStandBalloonDataView>();
    // The stand is created through its prefab path, so its template must be registered by the time
    // a balloon is built.
    view->dataView = Nested<CharaStandDataView>(CharaStandDataView::kPrefabPath, root, 0, -60);
    SceneObject* balloon = Panel("Balloon", root, 0, 240, 400, 130, Color{1, 1, 1, 0.95f})->object();
    view->balloon = balloon;
    view->charaName = Label("CharaName", balloon, 0, 40, 380, 36, "", 22, kInk, TextAnchor::MiddleLeft);
    view->comment = Label("Comment", balloon, 0, -16, 380, 70, "", 22, kInk, TextAnchor::UpperLeft);
    // Starts hidden, the same state Init restores; ShowStandChara opens it.
    balloon->SetActive(false);
    return view;
}

void CharaStandBalloonDataView::RegisterTemplate(TemplateRegistry& templates) {
    // Brings in the nested stand's template, so registering the balloon alone is enough to build
    // it.
    CharaStandDataView::RegisterTemplate(templates);
    if (!templates.Contains(kPrefabPath)) templates.Register(kPrefabPath, BuildBalloon);
}

void CharaMassageDataView::RegisterTemplate(TemplateRegistry& templates) {
    // A path already in the registry keeps its builder, so repeated calls change nothing.
    if (!templates.Contains(kPrefabPath)) templates.Register(kPrefabPath, BuildMassage);
}

void CharaCostumeDataView::RegisterTemplate(TemplateRegistry& templates) {
    if (!templates.Contains(kPrefabPath)) templates.Register(kPrefabPath, BuildCostume);
}
