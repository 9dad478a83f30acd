/*
 * Plays a story scene by running its script rows as commands on the stage, the fades, the message
 * window and the sound. Init must come first: it keeps the settings, binds the buttons and
 * registers the commands; StartAdventure then starts the runner's routine. OnUpdate shifts the
 * stage with the camera and calls End once the script is over and the viewer idle, and FinishEnd
 * leaves the page. The click handlers share messagePlayMode, hidePrevPlayMode and isTapWait, and
 * do nothing while the viewer is busy. Running tweens are kept in tweenerList so that they can be
 * completed or killed together.
 */
#include "story/player/AdventureViewer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/AppDebug.h"
#include "data/kvs/AppKvsOption.h"
#include "data/kvs/DefineAppOption.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/ScreenSleep.h"
#include "engine/render/Texture2D.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalDisplayOption.h"
#include "frame/modal/ModalMonoManager.h"
#include "story/player/AdventureConfig.h"
#include "frame/options/StoryOptions.h"
#include "frame/sound/AppAudioManager.h"
#include "model/user/UserDataPack.h"
#include "net/download/ResourceDownLoad.h"
#include "net/image/GameImageView.h"
#include "net/notice/NoticeManager.h"
#include "story/player/AdventureActors.h"
#include "story/player/AdventureLog.h"
#include "story/player/AdventureStartPerformer.h"
#include "story/player/StoryNames.h"
#include "story/player/AdventureBalloonPerformer.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/effect/FadeImage.h"
#include "ui/text/UguiTypewriterAnimation.h"
#include "ui/text/UtilMainText.h"

namespace {

void Dev(const std::string& line) { AppDebug::Log(line, AppDebug::LogType::Develop); }

// Passes the story's sound calls on to the app's audio manager. The manager is fetched again for
// each call and may be absent, in which case the call does nothing. Music is cached for the scene,
// effects and voices just for the panel.
class ClientSound final : public IStorySound {
public:
    void PlayBgm(const std::string& cue, float fadeIn) override {
        if (AppAudioManager* a = AppMgrs::audio()) {
            a->PlayBgm(cue, {}, Cache::CACHE_TYPE::SCENE);
            // The fade is laid over music that has already been started, so PlayBgm has to come
            // first; a fade of 0 or less leaves the music at its plain start.
            if (fadeIn > 0) a->FadeInBgm(fadeIn);
        }
    }
    void StopBgm(float fadeOut) override {
        if (AppAudioManager* a = AppMgrs::audio()) a->FadeOutBgm(fadeOut);
    }
    void PlaySe(const std::string& cue) override {
        if (AppAudioManager* a = AppMgrs::audio()) a->PlaySe(cue, {}, Cache::CACHE_TYPE::PANEL);
    }
    void StopSe() override {
        if (AppAudioManager* a = AppMgrs::audio()) a->StopSe();
    }
    void PlayVoice(const std::string& cue) override {
        if (AppAudioManager* a = AppMgrs::audio()) a->PlayVoice(cue, {}, Cache::CACHE_TYPE::PANEL);
    }
    void StopVoice() override {
        if (AppAudioManager* a = AppMgrs::audio()) a->StopVoice();
    }
    void SetVolumes(float bgm, float se, float voice) override {
        if (AppAudioManager* a = AppMgrs::audio()) a->SetSourceVolumes(bgm, se, voice);
    }
};

// The ".png" is added here, so masks are named without it. A missing file gives an empty texture
// without a log line, while a file that cannot be decoded is logged and then gives the same empty
// texture.
AssetRef<Texture2D> ReadBuiltinMask(const std::string& path) {
    const std::filesystem::path file = std::filesystem::path(AppPaths::builtinDataPath()) / (path + ".png");
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return Texture2D::FromImage(bytes, path);
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the fade mask " + path + " is unreadable", e);
        return {};
    }
}

}  // namespace

IStorySound& ClientStorySound() {
    static ClientSound sound;
    return sound;
}

// ---- settings --------------------------------------------------------------

AdventureViewer::ConfigSettings AdventureViewer::ConfigSettings::Load() {
    AppKvsOption& o = AppKvsOption::instance();
    ConfigSettings c;
    c.bgmVolume = o.bgmVolume();
    c.seVolume = o.seVolume();
    c.voiceVolume = o.voiceVolume();
    c.isBgmMute = o.isBgmMute();
    c.isSeMute = o.isSeMute();
    c.isVoiceMute = o.isVoiceMute();
    const int32_t speed = o.textSpeed();
    // A stored speed outside 1 to 5 falls back to 3, so 0 and 7 both load as 3.
    c.textSpeed = speed >= 1 && speed <= 5 ? speed : 3;
    return c;
}

void AdventureViewer::ConfigSettings::Store() const {
    AppKvsOption& o = AppKvsOption::instance();
    o.setBgmVolume(bgmVolume);
    o.setSeVolume(seVolume);
    o.setVoiceVolume(voiceVolume);
    o.setIsBgmMute(isBgmMute);
    o.setIsSeMute(isSeMute);
    o.setIsVoiceMute(isVoiceMute);
    o.setTextSpeed(textSpeed);
}

// Checks the range again, because textSpeed is a plain field that may have been changed since
// Load. A step that the table lacks gives 1/18.
float AdventureViewer::ConfigSettings::typewriterSpeed() const {
    const auto& table = DEFINE_APP::OPTION::TEXT_SPEED_DIC();
    auto it = table.find(textSpeed >= 1 && textSpeed <= 5 ? textSpeed : 3);
    return it != table.end() ? it->second : 1.0f / 18.0f;
}

// ---- set-up ----------------------------------------------------------------

const std::vector<std::pair<const char*, AdventureViewer::Command>>& AdventureViewer::CommandTable() {
    using V = AdventureViewer;
    // The strings are the names under which Init registers the methods with the command runner, so
    // renaming a method must not change its string. A new command needs a row here to be
    // registered; if it also loads files, it needs an entry in Init's pre-download list.
    static const std::vector<std::pair<const char*, Command>> table = {
        {"WaitTap", &V::WaitTap},
        {"WaitSeconds", &V::WaitSeconds},
        {"SceneStart", &V::SceneStart},
        {"SceneEnd", &V::SceneEnd},
        {"CameraFocusTarget", &V::CameraFocusTarget},
        {"CameraFocusReset", &V::CameraFocusReset},
        {"CameraMove", &V::CameraMove},
        {"CameraShake", &V::CameraShake},
        {"TextSetMessage", &V::TextSetMessage},
        {"TextSetMessage_WaitTap", &V::TextSetMessage_WaitTap},
        {"UiMessageWindowFade", &V::UiMessageWindowFade},
        {"BgSet", &V::BgSet},
        {"BgFade", &V::BgFade},
        {"BgShake", &V::BgShake},
        {"ScreenFade", &V::ScreenFade},
        {"ScreenFadeSetColor", &V::ScreenFadeSetColor},
        {"ScreenFadeSetMaskTexture", &V::ScreenFadeSetMaskTexture},
        {"ScreenFadeFlip", &V::ScreenFadeFlip},
        {"ScreenColorGradingSaturation", &V::ScreenColorGradingSaturation},
        {"ScreenColorGradingBlendColor", &V::ScreenColorGradingBlendColor},
        {"ActorSet", &V::ActorSet},
        {"ActorFade", &V::ActorFade},
        {"ActorColor", &V::ActorColor},
        {"ActorMove", &V::ActorMove},
        {"ActorMove3D", &V::ActorMove3D},
        {"ActorShake", &V::ActorShake},
        {"ActorBalloonStart", &V::ActorBalloonStart},
        {"ActorBalloonEnd", &V::ActorBalloonEnd},
        {"ImageSet", &V::ImageSet},
        {"ImageClear", &V::ImageClear},
        {"ImageMove", &V::ImageMove},
        {"ImageScale", &V::ImageScale},
        {"ImageFade", &V::ImageFade},
        {"AudioBgmPlay", &V::AudioBgmPlay},
        {"AudioBgmStop", &V::AudioBgmStop},
        {"AudioSePlay", &V::AudioSePlay},
        {"AudioSeStop", &V::AudioSeStop},
        {"AudioVoicePlay", &V::AudioVoicePlay},
        {"AudioVoiceStop", &V::AudioVoiceStop},
    };
    return table;
}

// Makes the viewer ready to play. The settings are stored first because the runner, the
// pre-download and the skip dialog read them from initSettings, and the runner must have its
// functions registered before PreDownloadAdd is called on it.
void AdventureViewer::Init(InitializeSettings settings) {
    initSettings = std::move(settings);
    // The screen never dims while a story runs; End gives the system its
    // setting back.
    if (!sleepSaved_) {
        // Saved just once: a second Init before the end would otherwise read back NeverSleep and
        // keep that as the system's setting.
        savedSleep_ = ScreenSleep::timeout();
        sleepSaved_ = true;
    }
    ScreenSleep::SetTimeout(ScreenSleep::NeverSleep);
    // A wrong count is logged and set-up goes on; FadeLayer checks the index again when a layer is
    // asked for.
    if (fadeImages.size() != static_cast<size_t>(FADE_LAYER_TYPE::NUM))
        Dev("[AdventureViewer] fade.Image.Length and FADE_LAYER_TYPE.NUM do not match");
    if (objEnd.size() != static_cast<size_t>(END_SCENE_TYPE::NUM))
        Dev("[AdventureViewer] objEnd.Length and END_SCENE_TYPE.NUM do not match");

    // Background layer 0 starts opaque and the others fully transparent, so a single background is
    // visible at first.
    for (size_t i = 0; i < imgViewBg.size(); ++i)
        if (GameImageView* bg = imgViewBg[i].Get())
            if (RawImage* raw = bg->targetTexture.Get()) raw->SetColor(Color{1, 1, 1, i == 0 ? 1.0f : 0.0f});
    for (const Handle<SceneObject>& e : objEnd)
        if (SceneObject* o = e.Get()) o->SetActive(false);
    // The views are collected in child order, and GetImageView's index counts just the children
    // that carry a GameImageView. Reordering the children therefore changes which image an index
    // means.
    imageViews.clear();
    if (SceneObject* parent = objImageParent.Get())
        for (SceneObject* child : parent->children())
            if (GameImageView* v = child->GetComponent<GameImageView>()) imageViews.emplace_back(v);

    Handle<AdventureViewer> self(this);
    // The callback holds a handle, not this, so a click that arrives after the viewer is gone
    // finds null and does nothing. A button that is not set is skipped.
    auto bind = [self](ButtonComponent* b, void (AdventureViewer::*on)()) {
        if (b != nullptr)
            b->BtnInit([self, on] {
                if (AdventureViewer* v = self.Get()) (v->*on)();
            });
    };
    bind(btnScreen.Get(), &AdventureViewer::OnClickScreen);
    // Entry i handles buttonSettings[i], so this list must keep the order of
    // SIDE_MENU_BUTTON_TYPE.
    static constexpr void (AdventureViewer::*kHandlers[])() = {&AdventureViewer::OnClickOpen,
                                                               &AdventureViewer::OnClickClose,
                                                               &AdventureViewer::OnClickConfig,
                                                               &AdventureViewer::OnClickHideUi,
                                                               &AdventureViewer::OnClickOpenLogListView,
                                                               &AdventureViewer::OnClickMessageAuto,
                                                               &AdventureViewer::OnClickMessageFast,
                                                               &AdventureViewer::OnClickMessageSkip};
    for (size_t i = 0; i < buttonSettings.size() && i < std::size(kHandlers); ++i)
        bind(buttonSettings[i].btn.Get(), kHandlers[i]);

    if (!buttonSettings.empty()) {
        // The closed menu is folded onto the OPEN button: its position becomes the closePos of the
        // whole menu, or 0, 0 if it has no root.
        const Vector2 closed = button(SIDE_MENU_BUTTON_TYPE::OPEN).rtRoot.Get()
                                   ? button(SIDE_MENU_BUTTON_TYPE::OPEN).rtRoot.Get()->rect()->anchoredPosition()
                                   : Vector2{0, 0};
        for (size_t i = 0; i < buttonSettings.size(); ++i) {
            ButtonSettings& b = buttonSettings[i];
            SceneObject* root = b.rtRoot.Get();
            if (root == nullptr) continue;
            // The laid-out position has to be read before the button is moved to the closed place
            // a few lines below; SlideMenu needs both ends.
            b.openPos = root->rect()->anchoredPosition();
            b.closePos = closed;
            if (i != static_cast<size_t>(SIDE_MENU_BUTTON_TYPE::OPEN)) {
                root->SetActive(false);
                root->rect()->SetAnchoredPosition(closed);
            }
        }
    }
    for (const Handle<FadeImage>& f : fadeImages) {
        FadeImage* fade = f.Get();
        if (fade == nullptr) continue;
        // A private material: one layer's mask or colour never changes another's.
        fade->SetMaterial(Material::Create(FadeImage::kCutoutEffect));
        // At 0 the cover is switched off (a cover without a mask would draw
        // whole); any later range switches it on.
        fade->SetRange(0);
    }

    commandRunner = std::make_unique<AdventureCommandRunner>(
        AdventureCommandRunner::InitializeSettings{initSettings.sceneDataAll, initSettings.sceneData});
    for (const auto& [name, method] : CommandTable())
        commandRunner->RegistrationCommandFunction(name, [self, method](ArgArray args) -> Routine {
            AdventureViewer* v = self.Get();
            if (v == nullptr) return Routine();
            return (v->*method)(std::move(args));
        });
    using Pre = void (AdventureViewer::*)(ResourceDownLoad*, const ArgArray&);
    static const std::pair<const char*, Pre> kPre[] = {
        {"PreDownload_BgSet", &AdventureViewer::PreDownload_BgSet},
        {"PreDownload_ActorSet", &AdventureViewer::PreDownload_ActorSet},
        {"PreDownload_ActorBalloonStart", &AdventureViewer::PreDownload_ActorBalloonStart},
        {"PreDownload_ImageSet", &AdventureViewer::PreDownload_ImageSet},
        {"PreDownload_AudioBgmPlay", &AdventureViewer::PreDownload_AudioBgmPlay},
        {"PreDownload_AudioSePlay", &AdventureViewer::PreDownload_AudioSePlay},
        {"PreDownload_AudioVoicePlay", &AdventureViewer::PreDownload_AudioVoicePlay},
    };
    constexpr std::string_view kPrefix = "PreDownload_";
    // The prefix is cut off, so "PreDownload_BgSet" is registered as "BgSet", the same name as the
    // command whose files it loads ahead.
    for (const auto& [name, method] : kPre)
        commandRunner->RegistrationPreDownloadFunction(std::string(name).substr(kPrefix.size()),
                                                       [self, method](ResourceDownLoad* list, const ArgArray& args) {
                                                           if (AdventureViewer* v = self.Get())
                                                               (v->*method)(list, args);
                                                       });
    // Supplies the player's name for the name_user tag at the time the tag is replaced; without a
    // viewer there is no value.
    commandRunner->RegistrationTagReplacer(
        "name_user", [self](const AdventureCommandRunner::SceneRoutine&, const std::vector<std::string>*) {
            AdventureViewer* v = self.Get();
            return v ? v->ReplaceUserName() : std::nullopt;
        });

    // A loader that was set before Init is kept; the built-in reader is the default.
    if (!maskLoader) maskLoader = ReadBuiltinMask;
    config = ConfigSettings::Load();
    if (UguiTypewriterAnimation* t = uguiTypewriter.Get()) t->textSpeed = config.typewriterSpeed();

    if (SceneObject* arrow = objArrow.Get()) {
        Transform* t = arrow->transform();
        const Vector3 at = t->localPosition();
        // Bobs between the arrow's resting height and 10 below it, without end: an arrow resting
        // at 40 moves to 30 and back. The resting height is read once here, so moving the arrow
        // later does not move the bobbing.
        Tweens::DoLocalMoveY(t, at.y - 10, 0.5f)->SetLoops(-1, LoopType::Yoyo);
    }
    for (SceneObject* o : {objArrow.Get(), objFast.Get(), objAuto.Get()})
        if (o) o->SetActive(false);

    dictActorChara.clear();
    dictBalloon.clear();
    // Has to follow the registrations above, since the runner finds the files to load through the
    // pre-download functions.
    commandRunner->PreDownloadAdd(initSettings.preDownload);

    if (AdventureLogListView* log = logListView.Get()) {
        // Closing the backlog brings back the two objects that OnClickOpenLogListView hid.
        log->Init([self] {
            if (AdventureViewer* v = self.Get()) {
                if (SceneObject* o = v->objAdventureUi.Get()) o->SetActive(true);
                if (SceneObject* o = v->objSideMenu.Get()) o->SetActive(true);
            }
        });
        log->object()->SetActive(false);
    }
    ShowInterface(true);
}

void AdventureViewer::StartAdventure() {
    if (!commandRunner) {
        AppDebug::LogWarning("[AdventureViewer] StartAdventure before Init: nothing to play");
        return;
    }
    // The routine is kept so that the skip dialog can stop it.
    storyRoutine = StartRoutine(commandRunner->Process(this));
}

bool AdventureViewer::IsBusy() const { return IsProcess(true, true, true); }

bool AdventureViewer::isLogShowing() const {
    AdventureLogListView* log = logListView.Get();
    return log != nullptr && log->isShowing();
}

// Runs two jobs per frame: placing the stage, then checking whether the story is over.
void AdventureViewer::OnUpdate() {
    // The stage moves against the scene camera and its shake.
    if (SceneObject* s = stage.Get()) {
        Vector3 at{0, 0, 0};
        if (SceneObject* c = cameraScene.Get()) at = c->transform()->localPosition();
        if (SceneObject* k = cameraSceneShaker.Get()) {
            const Vector3 shake = k->transform()->localPosition();
            // The camera itself never moves the picture; the stage is shifted the opposite way. A
            // camera at 30, 10 with a shake of 5, -2 adds up to 35, 8 and puts the stage at -35,
            // -8. The shake's z is ignored.
            at = Vector3{at.x + shake.x, at.y + shake.y, at.z};
        }
        s->rect()->SetAnchoredPosition({-at.x, -at.y});
    }
    // The end of the script is not enough: running work must finish too, so the last fade or menu
    // slide is not cut off.
    if (commandRunner && commandRunner->isEnd() && !isEnded && !IsBusy()) End();
}

void AdventureViewer::End() {
    // The finished story is idle every frame until the notices or the
    // navigation below make the viewer busy; it must end only once.
    if (isEnded) return;
    isEnded = true;
    ++endCount;
    Handle<AdventureViewer> self(this);
    NoticeManager& notices = AppMgrs::notice();
    // Leaving the page is handed to the notice manager as a callback, so the "reward" notices get
    // their turn before FinishEnd.
    notices.ShowNotice(
        [self] {
            if (AdventureViewer* v = self.Get()) v->FinishEnd();
        },
        std::vector<std::string>{"reward"});
}

void AdventureViewer::FinishEnd() {
    // If Init never ran, as when the page leaves at once, nothing was saved and the system's
    // timeout is left as it is. Clearing the flag keeps OnDestroyed from setting the timeout a
    // second time.
    if (sleepSaved_) ScreenSleep::SetTimeout(savedSleep_);
    sleepSaved_ = false;
    if (initSettings.backPageCallback) {
        // Runs a local copy, because the callback may tear down this viewer and with it the stored
        // function. Nothing after the call touches the viewer.
        std::function<void()> back = initSettings.backPageCallback;
        back();
        return;
    }
    // Without a callback the story page is the default place to go back to.
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(std::make_shared<StoryPageDisplayOption>(), true);
}

void AdventureViewer::OnDestroyed() {
    // Covers a viewer that is destroyed before FinishEnd ran; otherwise the screen would stay
    // awake after the story.
    if (sleepSaved_) ScreenSleep::SetTimeout(savedSleep_);
    sleepSaved_ = false;
    // Walks a copy, since a kill runs the handler from TweenListJoin, which erases from
    // tweenerList.
    for (const TweenPtr& t : std::vector<TweenPtr>(tweenerList))
        if (t) t->Kill();
    BaseDataView::OnDestroyed();
}

// ---- taps and the menu -----------------------------------------------------

void AdventureViewer::ShowWhole() {
    if (UguiTypewriterAnimation* t = uguiTypewriter.Get(); t && !t->isEnd()) t->ShowAllText();
}

void AdventureViewer::ShowInterface(bool shown) {
    if (CanvasGroup* g = uiTweenGroup.Get()) {
        // Transparency alone would leave the invisible group catching taps, so blocksRaycasts is
        // switched along with it.
        g->SetAlpha(shown ? 1.0f : 0.0f);
        g->blocksRaycasts = shown;
    }
}

// A tap does the first thing that applies. With the interface hidden it just brings that back,
// along with the glow of the remembered mode. Otherwise it drops auto or fast play, then completes
// a message that is still being typed; on a message already whole it clears isTapWait. Two taps
// during typing therefore first show the whole text and then release the wait.
void AdventureViewer::OnClickScreen() {
    if (IsBusy() || isLogShowing()) return;
    if (isHideUi) {
        isHideUi = false;
        ShowInterface(true);
        if (hidePrevPlayMode == MESSAGE_PLAY_MODE::AUTO)
            SetButtonLoopAnimation(SIDE_MENU_BUTTON_TYPE::MESSAGE_AUTO, true);
        if (hidePrevPlayMode == MESSAGE_PLAY_MODE::FAST)
            SetButtonLoopAnimation(SIDE_MENU_BUTTON_TYPE::MESSAGE_FAST, true);
        return;
    }
    messagePlayMode = MESSAGE_PLAY_MODE::NORMAL;
    // Turns off the fast button's glow as well, because SetButtonLoopAnimation resets both buttons
    // before it looks at its arguments.
    SetButtonLoopAnimation(SIDE_MENU_BUTTON_TYPE::MESSAGE_AUTO, false);
    if (SceneObject* o = objAuto.Get()) o->SetActive(false);
    if (SceneObject* o = objFast.Get()) o->SetActive(false);
    if (SceneObject* o = objArrowRoot.Get()) o->SetActive(true);
    if (UguiTypewriterAnimation* t = uguiTypewriter.Get(); t && !t->isEnd()) {
        t->ShowAllText();
        return;
    }
    isTapWait = false;
}

void AdventureViewer::SlideMenu(bool open) {
    for (size_t i = 0; i < buttonSettings.size(); ++i) {
        // OPEN and CLOSE do not slide; the click handlers swap them by visibility.
        if (i == static_cast<size_t>(SIDE_MENU_BUTTON_TYPE::OPEN) ||
            i == static_cast<size_t>(SIDE_MENU_BUTTON_TYPE::CLOSE))
            continue;
        ButtonSettings& b = buttonSettings[i];
        SceneObject* root = b.rtRoot.Get();
        if (root == nullptr) continue;
        root->SetActive(true);
        // Sets the starting end explicitly, so the slide does not depend on where the button was
        // left.
        root->rect()->SetAnchoredPosition(open ? b.closePos : b.openPos);
        // Raised once per button that slides and lowered in that slide's OnComplete. A button
        // without a root is skipped before this line, so the count stays even.
        ProcessIncrement();
        Handle<AdventureViewer> self(this);
        Handle<SceneObject> slid(root);
        Tweens::DoAnchorPos(root->rect(), open ? b.openPos : b.closePos, 0.125f)
            ->SetEase(Ease::OutSine)
            .OnComplete([self, slid, open] {
                // When closing, a button is hidden at the end of its slide, not before, so that
                // the movement can be seen.
                if (!open)
                    if (SceneObject* o = slid.Get()) o->SetActive(false);
                if (AdventureViewer* v = self.Get()) v->ProcessDecrement();
            });
    }
}

void AdventureViewer::OnClickOpen() {
    if (IsBusy() || buttonSettings.empty()) return;
    // An open menu holds auto and fast play: the mode is put aside here and OnClickClose puts it
    // back.
    hidePrevPlayMode = messagePlayMode;
    messagePlayMode = MESSAGE_PLAY_MODE::NORMAL;
    if (SceneObject* o = button(SIDE_MENU_BUTTON_TYPE::OPEN).rtRoot.Get()) o->SetActive(false);
    if (SceneObject* o = button(SIDE_MENU_BUTTON_TYPE::CLOSE).rtRoot.Get()) {
        o->SetActive(true);
        // CLOSE takes the place of OPEN, so the same spot opens and closes the menu.
        o->rect()->SetAnchoredPosition(button(SIDE_MENU_BUTTON_TYPE::OPEN).openPos);
    }
    SlideMenu(true);
}

void AdventureViewer::OnClickClose() {
    if (IsBusy() || buttonSettings.empty()) return;
    messagePlayMode = hidePrevPlayMode;
    if (SceneObject* o = button(SIDE_MENU_BUTTON_TYPE::OPEN).rtRoot.Get()) o->SetActive(true);
    if (SceneObject* o = button(SIDE_MENU_BUTTON_TYPE::CLOSE).rtRoot.Get()) o->SetActive(false);
    SlideMenu(false);
}

void AdventureViewer::OnClickMessageAuto() {
    if (IsBusy()) return;
    const MESSAGE_PLAY_MODE mode =
        messagePlayMode == MESSAGE_PLAY_MODE::AUTO ? MESSAGE_PLAY_MODE::NORMAL : MESSAGE_PLAY_MODE::AUTO;
    // Both fields are set before OnClickClose, which copies hidePrevPlayMode into messagePlayMode;
    // with just one set, closing the menu would bring the old mode back.
    messagePlayMode = hidePrevPlayMode = mode;
    SetButtonLoopAnimation(SIDE_MENU_BUTTON_TYPE::MESSAGE_AUTO, mode == MESSAGE_PLAY_MODE::AUTO);
    if (SceneObject* o = objAuto.Get()) o->SetActive(mode == MESSAGE_PLAY_MODE::AUTO);
    if (SceneObject* o = objArrowRoot.Get()) o->SetActive(mode == MESSAGE_PLAY_MODE::NORMAL);
    if (SceneObject* o = objFast.Get()) o->SetActive(false);
    // Comes after the labels are switched, since the slide it starts marks the viewer as working.
    OnClickClose();
    messagePlayMode = mode;
}

void AdventureViewer::OnClickMessageFast() {
    if (IsBusy()) return;
    const MESSAGE_PLAY_MODE mode =
        messagePlayMode == MESSAGE_PLAY_MODE::FAST ? MESSAGE_PLAY_MODE::NORMAL : MESSAGE_PLAY_MODE::FAST;
    messagePlayMode = hidePrevPlayMode = mode;
    SetButtonLoopAnimation(SIDE_MENU_BUTTON_TYPE::MESSAGE_FAST, mode == MESSAGE_PLAY_MODE::FAST);
    if (SceneObject* o = objFast.Get()) o->SetActive(mode == MESSAGE_PLAY_MODE::FAST);
    if (SceneObject* o = objArrowRoot.Get()) o->SetActive(mode == MESSAGE_PLAY_MODE::NORMAL);
    if (SceneObject* o = objAuto.Get()) o->SetActive(false);
    OnClickClose();
    messagePlayMode = mode;
    // Fast play also applies to the message on screen, so text that is still being typed is
    // completed at once.
    if (mode == MESSAGE_PLAY_MODE::FAST) ShowWhole();
}

// Lets at most one of the two play-mode buttons glow: both are reset first, then the given one is
// switched on if asked. A glowing button shows imgEffect in place of imgOff.
void AdventureViewer::SetButtonLoopAnimation(SIDE_MENU_BUTTON_TYPE type, bool on) {
    // button() is used with fixed types below, so a shorter list is refused as a whole.
    if (buttonSettings.size() < static_cast<size_t>(SIDE_MENU_BUTTON_TYPE::NUM)) return;
    for (SIDE_MENU_BUTTON_TYPE t : {SIDE_MENU_BUTTON_TYPE::MESSAGE_AUTO, SIDE_MENU_BUTTON_TYPE::MESSAGE_FAST}) {
        ButtonSettings& b = button(t);
        if (b.glow) b.glow->Kill();
        b.glow.reset();
        if (Image* e = b.imgEffect.Get()) e->object()->SetActive(false);
        if (Image* i = b.imgOff.Get()) i->object()->SetActive(true);
    }
    ButtonSettings& b = button(type);
    if (Image* e = b.imgEffect.Get()) e->object()->SetActive(on);
    if (Image* i = b.imgOff.Get()) i->object()->SetActive(!on);
    if (on)
        if (Image* e = b.imgEffect.Get()) {
            // An earlier glow may have been killed halfway through its fade, so the colour is set
            // back to full before the new loop starts from it.
            e->SetColor(Color::white());
            b.glow = Tweens::DoFade(static_cast<ITweenColor*>(e), 0, 1);
            b.glow->SetLoops(-1, LoopType::Yoyo);
        }
}

void AdventureViewer::OnClickHideUi() {
    if (IsBusy()) return;
    isHideUi = true;
    ShowInterface(false);
    // Stops the glow of either mode button while the interface is hidden; OnClickScreen starts it
    // again from hidePrevPlayMode.
    SetButtonLoopAnimation(SIDE_MENU_BUTTON_TYPE::MESSAGE_AUTO, false);
}

void AdventureViewer::OnClickOpenLogListView() {
    if (IsBusy()) return;
    if (SceneObject* o = objAdventureUi.Get()) o->SetActive(false);
    if (SceneObject* o = objSideMenu.Get()) o->SetActive(false);
    if (AdventureLogListView* log = logListView.Get()) log->Show();
}

void AdventureViewer::ApplyConfig(const ConfigSettings& settings) {
    config = settings;
    config.Store();
    // Reaches the typewriter at once, using the same lookup as Init, so the new speed needs no
    // restart of the scene.
    if (UguiTypewriterAnimation* t = uguiTypewriter.Get()) t->textSpeed = config.typewriterSpeed();
}

void AdventureViewer::OnClickConfig() {
    if (IsBusy()) return;
    // Play is set to normal while the dialog is up. Both callbacks must put the remembered mode
    // back, whichever way the dialog is left; just the first one also applies the edited settings.
    const MESSAGE_PLAY_MODE remembered = messagePlayMode;
    messagePlayMode = MESSAGE_PLAY_MODE::NORMAL;
    Handle<AdventureViewer> self(this);
    auto option = AdventureConfigModalDisplayOption::Make(
        [self, remembered](const ConfigSettings& edited) {
            if (AdventureViewer* v = self.Get()) {
                v->ApplyConfig(edited);
                v->messagePlayMode = remembered;
            }
        },
        [self, remembered] {
            if (AdventureViewer* v = self.Get()) v->messagePlayMode = remembered;
        });
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(option);
}

void AdventureViewer::OnClickMessageSkip() {
    if (IsBusy()) return;
    ModalMonoManager* modal = AppMgrs::modal();
    if (modal == nullptr) return;
    Handle<AdventureViewer> self(this);
    // The shared dialog draws on a light window, so the title and summary
    // keep the dialog's own text colour (white would not be read there).
    const std::string message = initSettings.name + "\n\n" + initSettings.summary;
    auto done = std::make_shared<ModalBtnOption>(
        "スキップ", DEFINE_APP::SE_ID::DONE,
        [self](const std::shared_ptr<ModalDisplayOption>&) {
            AdventureViewer* v = self.Get();
            if (v == nullptr) return;
            v->messagePlayMode = MESSAGE_PLAY_MODE::SKIP;
            // The script is stopped before End, because the notices can keep the page open for a
            // while and further commands would go on playing behind them. The screen button is
            // switched off for the same time.
            if (v->storyRoutine.valid()) v->StopRoutine(v->storyRoutine);
            if (ButtonComponent* b = v->btnScreen.Get()) b->SetEnabled(false);
            v->End();
        },
        true);
    auto cancel = std::make_shared<ModalBtnOption>(
        "キャンセル", DEFINE_APP::SE_ID::CANCEL, [](const std::shared_ptr<ModalDisplayOption>&) {}, true);
    modal->ShowTwoBtnModal("スキップ", message, done, cancel);
}

// ---- helpers for the commands ----------------------------------------------

void AdventureViewer::TweenListJoin(const TweenPtr& tween) {
    if (!tween) return;
    tweenerList.push_back(tween);
    Handle<AdventureViewer> self(this);
    // The handler must not hold the tween strongly: the tween owns the handler, and the two would
    // keep each other alive.
    std::weak_ptr<Tween> weak = tween;
    tween->OnKill([self, weak] {
        AdventureViewer* v = self.Get();
        TweenPtr t = weak.lock();
        if (v == nullptr || !t) return;
        auto& list = v->tweenerList;
        list.erase(std::remove(list.begin(), list.end(), t), list.end());
    });
}

void AdventureViewer::TweenListComplete() {
    // Works on a copy, because completing a tween can end in its kill handler, which erases from
    // tweenerList. IsActive is asked at each step, since completing one tween may have ended a
    // later one.
    for (const TweenPtr& t : std::vector<TweenPtr>(tweenerList))
        if (t && t->IsActive()) t->Complete();
}

// A bad index gives null and a develop log line, so callers must test the result.
GameImageView* AdventureViewer::GetImageView(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(imageViews.size()) || imageViews[index].Get() == nullptr) {
        Dev("[AdventureViewer] Image get failed. targetIndex = " + std::to_string(index));
        return nullptr;
    }
    return imageViews[index].Get();
}

void AdventureViewer::AddAcbFromSheetName(ResourceDownLoad* list, const std::string& cueName) {
    const std::string sheet = StoryNames::SheetNameOfCue(cueName);
    if (sheet.empty()) {
        // Cues without a sheet are skipped silently, except those containing "voice_chara", which
        // are expected to name one and are logged.
        if (cueName.find("voice_chara") != std::string::npos)
            AppDebug::LogWarning("story cue refused: \"" + cueName + "\" names no voice sheet");
        return;
    }
    if (list != nullptr) list->AddAcb(sheet + ".acb", CRI_BIND_TYPE::TEMP, true);
}

std::optional<std::string> AdventureViewer::ReplaceUserName() const {
    return UserDataPack::instance().param().userName();
}

ActorCharaDataView* AdventureViewer::Actor(int32_t slot) const {
    // Uses find and not the index operator, which would add an empty entry for an unknown slot. A
    // view that has been destroyed also comes back as null through its handle.
    auto it = dictActorChara.find(slot);
    return it == dictActorChara.end() ? nullptr : it->second.Get();
}

AdventureBalloonPerformer* AdventureViewer::Balloon(int32_t slot) const {
    auto it = dictBalloon.find(slot);
    return it == dictBalloon.end() ? nullptr : it->second.Get();
}

FadeImage* AdventureViewer::FadeLayer(int32_t layer) const {
    if (layer < 0 || layer >= static_cast<int32_t>(fadeImages.size()) || !fadeImages[layer].Get()) {
        Dev("[AdventureViewer] fade layer " + std::to_string(layer) + " does not exist; the command does nothing");
        return nullptr;
    }
    return fadeImages[layer].Get();
}

GameImageView* AdventureViewer::BgLayer(int32_t layer) const {
    if (layer < 0 || layer >= static_cast<int32_t>(imgViewBg.size()) || !imgViewBg[layer].Get()) {
        Dev("[AdventureViewer] background layer " + std::to_string(layer) +
            " does not exist; the command does nothing");
        return nullptr;
    }
    return imgViewBg[layer].Get();
}

// Lets a command treat instant and timed changes alike. A duration of exactly 0 applies the change
// through now and gives null; other values build the tween with make.
TweenPtr AdventureViewer::Run(float duration, const std::function<TweenPtr()>& make, const std::function<void()>& now) {
    if (duration == 0) {
        now();
        return nullptr;
    }
    return make();
}

// Gives the slot's actor, loading it if there is none yet. An existing actor is returned where it
// stands: parent and placeAtSlot matter just for a new one. A failed load stores nothing, so the
// next call tries again.
ActorCharaDataView* AdventureViewer::MakeActor(int32_t slot, SceneObject* parent, bool placeAtSlot) {
    if (ActorCharaDataView* a = Actor(slot)) return a;
    if (parent == nullptr) return nullptr;
    auto option = std::make_shared<DisplayOption>(ActorCharaDataView::kTemplatePath);
    ActorCharaDataView* view = option->LoadPrefabBehaviour<ActorCharaDataView>(parent, true, std::to_string(slot));
    if (view == nullptr) return nullptr;
    // Slot 0 lands at x 0, slot 2 at twice ACTOR_BASE_SPACE_X, and negative slots go to the left.
    if (placeAtSlot) view->object()->rect()->SetAnchoredPosition({slot * ACTOR_BASE_SPACE_X, 0});
    dictActorChara[slot] = Handle<ActorCharaDataView>(view);
    return view;
}

// The name must match exactly, including case; anything else gives no place. LEFT and RIGHT mirror
// x at -100 and 100, and the flag is true for the right side. HIGH, MIDDLE and LOW are y 100, 50
// and 0.
std::optional<AdventureViewer::BalloonPlace> AdventureViewer::BalloonPlaceOf(const std::string& name) {
    static const std::pair<const char*, BalloonPlace> kPlaces[] = {
        {"LEFT_HIGH", {{-100, 100}, false}}, {"LEFT_MIDDLE", {{-100, 50}, false}}, {"LEFT_LOW", {{-100, 0}, false}},
        {"RIGHT_HIGH", {{100, 100}, true}},  {"RIGHT_MIDDLE", {{100, 50}, true}},  {"RIGHT_LOW", {{100, 0}, true}},
    };
    for (const auto& [n, place] : kPlaces)
        if (name == n) return place;
    return std::nullopt;
}

const FieldTable& AdventureViewer::Fields() {
    static const FieldTable table =
        FieldTableOf<AdventureViewer>("AdventureViewer").Add("balloonTemplate", &AdventureViewer::balloonTemplate);
    return table;
}
