#pragma once
// The visual-novel screen of the story player: backgrounds, actors, images,
// the message window with the speaker's name, the side menu (auto, fast,
// skip, log, hide, settings), the backlog and the end of an episode. It owns
// the command runner, registers the story's commands on it, lets it list the
// episode's files before the story begins, runs the story and paces it with
// tap waits.
//
// Pacing: a message waits for a tap in NORMAL; in AUTO it moves on 1.5 s
// after the typewriter has finished; in FAST the message shows whole at once
// and moves on 1.5 s later; SKIP stops the story. A tap always goes back to
// NORMAL. Leaving a tap wait completes the effect tweens joined to the
// viewer's list, so a tap snaps running moves, fades and shakes to their end.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Handle.h"
#include "engine/asset/Asset.h"
#include "engine/render/Color.h"
#include "engine/routine/Routine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/Tween.h"
#include "model/master/story/MstStoryData.h"
#include "story/player/AdventureCommandRunner.h"
#include "ui/list/BaseDataView.h"

class ActorCharaDataView;
class AdventureBalloonPerformer;
class AdventureLogListView;
class AdventureSceneRenderer;
class AdventureStartPerformer;
class ButtonComponent;
class CanvasGroup;
class FadeImage;
class GameImageView;
class Image;
class RawImage;
class ResourceDownLoad;
class SceneObject;
class Text;
class Texture2D;
class UguiTypewriterAnimation;

// What the story plays through the sound manager; the viewer's default goes
// to the running client's audio manager, tests give their own.
class IStorySound {
public:
    virtual ~IStorySound() = default;
    virtual void PlayBgm(const std::string& cue, float fadeInSeconds) = 0;
    virtual void StopBgm(float fadeOutSeconds) = 0;
    virtual void PlaySe(const std::string& cue) = 0;
    virtual void StopSe() = 0;
    virtual void PlayVoice(const std::string& cue) = 0;
    virtual void StopVoice() = 0;
    // Base volumes of the live channels (0 where muted).
    virtual void SetVolumes(float bgm, float se, float voice) = 0;
};
IStorySound& ClientStorySound();

class AdventureViewer : public BaseDataView {
public:
    static constexpr float MESSAGE_AUTO_NEXT_TIME_SECONDS = 1.5f;
    static constexpr float ACTOR_BASE_SPACE_X = 250.0f;
    static constexpr const char* kMaskFolder = "Images/Parts/Fade/";

    enum class MESSAGE_PLAY_MODE : int32_t { NORMAL = 0, AUTO = 1, FAST = 2, SKIP = 3 };
    enum class SIDE_MENU_BUTTON_TYPE : int32_t {
        OPEN = 0,
        CLOSE = 1,
        CONFIG = 2,
        FULL_SCREEN = 3,
        LOG = 4,
        MESSAGE_AUTO = 5,
        MESSAGE_FAST = 6,
        MESSAGE_SKIP = 7,
        NUM = 8
    };
    enum class FADE_LAYER_TYPE : int32_t { BG = 0, CHARACTER = 1, UI_WINDOW = 2, UI_ALL = 3, NUM = 4 };
    enum class IMAGE_LAYER_TYPE : int32_t { BG = 0, ACTOR_BACK = 1, ACTOR_FRONT = 2, NUM = 3 };
    enum class END_SCENE_TYPE : int32_t { CONTINUE = 0, END = 1, NUM = 2 };
    enum class BALLOON_POS_TYPE : int32_t {
        LEFT_HIGH = 0,
        LEFT_MIDDLE = 1,
        LEFT_LOW = 2,
        RIGHT_HIGH = 3,
        RIGHT_MIDDLE = 4,
        RIGHT_LOW = 5
    };
    using ArgArray = AdventureCommandRunner::ArgArray;

    struct InitializeSettings {
        std::vector<MstAdventureSceneData> sceneData;
        std::vector<MstAdventureSceneData> sceneDataAll;
        ResourceDownLoad* preDownload = nullptr;
        std::function<void()> backPageCallback;
        std::string numberName;
        std::string name;
        std::string summary;
    };

    // The story settings, read from the option store.
    struct ConfigSettings {
        float bgmVolume = 0.5f, seVolume = 0.5f, voiceVolume = 0.5f;
        bool isBgmMute = false, isSeMute = false, isVoiceMute = false;
        int32_t textSpeed = 3;
        // A stored speed outside 1 … 5 reads as 3.
        static ConfigSettings Load();
        void Store() const;
        float typewriterSpeed() const;
    };

    struct ButtonSettings {
        Handle<SceneObject> rtRoot;
        Handle<ButtonComponent> btn;
        Handle<Image> imgOff;
        Handle<Image> imgEffect;
        Vector2 openPos{0, 0};
        Vector2 closePos{0, 0};
        TweenPtr glow;
    };

    // ---- parts of the view ----
    Handle<AdventureStartPerformer> startPerformer;
    Handle<SceneObject> objStartBg;
    Handle<SceneObject> objPerformerActivator;
    std::vector<Handle<SceneObject>> objEnd;
    Handle<SceneObject> cameraScene;
    Handle<SceneObject> cameraSceneShaker;
    Handle<SceneObject> stage;
    Handle<AdventureSceneRenderer> sceneRenderer;
    Handle<SceneObject> canvasBg;
    std::vector<Handle<GameImageView>> imgViewBg;
    Handle<SceneObject> canvasCharacter;
    Handle<SceneObject> trCharacterParent;
    Handle<SceneObject> objImageParent;
    Handle<SceneObject> objAdventureUi;
    Handle<SceneObject> objSideMenu;
    Handle<Text> textName;
    Handle<SceneObject> objFast;
    Handle<SceneObject> objAuto;
    Handle<SceneObject> objArrow;
    Handle<SceneObject> objArrowRoot;
    Handle<CanvasGroup> messageWindowCanvasGroup;
    Handle<ButtonComponent> btnScreen;
    Handle<UguiTypewriterAnimation> uguiTypewriter;
    Handle<CanvasGroup> uiTweenGroup;
    std::vector<ButtonSettings> buttonSettings;
    Handle<AdventureLogListView> logListView;
    std::vector<Handle<FadeImage>> fadeImages;
    std::string balloonTemplate;

    // ---- run-time state ----
    InitializeSettings initSettings;
    std::unique_ptr<AdventureCommandRunner> commandRunner;
    RoutineId storyRoutine{};
    MESSAGE_PLAY_MODE messagePlayMode = MESSAGE_PLAY_MODE::NORMAL;
    MESSAGE_PLAY_MODE hidePrevPlayMode = MESSAGE_PLAY_MODE::NORMAL;
    bool isTapWait = false;
    float waitDeltaTimeSeconds = 0;
    bool isHideUi = false;
    bool isEnded = false;
    std::vector<TweenPtr> tweenerList;
    std::map<int32_t, Handle<ActorCharaDataView>> dictActorChara;
    std::map<int32_t, Handle<AdventureBalloonPerformer>> dictBalloon;
    std::vector<Handle<GameImageView>> imageViews;
    ConfigSettings config;
    // Where the story's sound goes; the client's audio manager unless set.
    IStorySound* sound = nullptr;
    // Reads a built-in mask texture by its full name under kMaskFolder;
    // none when it does not exist. The default reads the built-in files.
    std::function<AssetRef<Texture2D>(const std::string& path)> maskLoader;
    // Ends of the story for the tests and the walk: how many times End ran.
    int32_t endCount = 0;

    // Prepares the view, registers the commands and lists the episode's
    // files on the settings' download list. Call once, before the downloads.
    void Init(InitializeSettings settings);
    // Starts the story. Call once, after the downloads.
    void StartAdventure();
    // Ends the episode: "reward" notices, the screen's sleep back, then the
    // back callback or the story page. Runs once; later calls do nothing.
    void End();

    void OnClickScreen();
    void OnClickOpen();
    void OnClickClose();
    void OnClickConfig();
    void OnClickHideUi();
    void OnClickOpenLogListView();
    void OnClickMessageAuto();
    void OnClickMessageFast();
    void OnClickMessageSkip();

    void TweenListJoin(const TweenPtr& tween);
    void TweenListComplete();
    void SetButtonLoopAnimation(SIDE_MENU_BUTTON_TYPE type, bool on);
    GameImageView* GetImageView(int32_t index);
    void AddAcbFromSheetName(ResourceDownLoad* list, const std::string& cueName);
    std::optional<std::string> ReplaceUserName() const;
    // The viewer's busy check: its own counter, a modal, the page manager or
    // the request queue.
    bool IsBusy() const;
    bool isLogShowing() const;
    ButtonSettings& button(SIDE_MENU_BUTTON_TYPE type) { return buttonSettings[static_cast<size_t>(type)]; }
    // Applies settings confirmed in the settings modal.
    void ApplyConfig(const ConfigSettings& settings);

    // ---- commands (named as the script writes them) ----
    Routine WaitTap(ArgArray args);
    Routine WaitSeconds(ArgArray args);
    Routine SceneStart(ArgArray args);
    Routine SceneEnd(ArgArray args);
    Routine CameraFocusTarget(ArgArray args);
    Routine CameraFocusReset(ArgArray args);
    Routine CameraMove(ArgArray args);
    Routine CameraShake(ArgArray args);
    Routine TextSetMessage(ArgArray args);
    Routine TextSetMessage_WaitTap(ArgArray args);
    Routine UiMessageWindowFade(ArgArray args);
    Routine BgSet(ArgArray args);
    Routine BgFade(ArgArray args);
    Routine BgShake(ArgArray args);
    Routine ScreenFade(ArgArray args);
    Routine ScreenFadeSetColor(ArgArray args);
    Routine ScreenFadeSetMaskTexture(ArgArray args);
    Routine ScreenFadeFlip(ArgArray args);
    Routine ScreenColorGradingSaturation(ArgArray args);
    Routine ScreenColorGradingBlendColor(ArgArray args);
    Routine ActorSet(ArgArray args);
    Routine ActorFade(ArgArray args);
    Routine ActorColor(ArgArray args);
    Routine ActorMove(ArgArray args);
    Routine ActorMove3D(ArgArray args);
    Routine ActorShake(ArgArray args);
    Routine ActorBalloonStart(ArgArray args);
    Routine ActorBalloonEnd(ArgArray args);
    Routine ImageSet(ArgArray args);
    Routine ImageClear(ArgArray args);
    Routine ImageMove(ArgArray args);
    Routine ImageScale(ArgArray args);
    Routine ImageFade(ArgArray args);
    Routine AudioBgmPlay(ArgArray args);
    Routine AudioBgmStop(ArgArray args);
    Routine AudioSePlay(ArgArray args);
    Routine AudioSeStop(ArgArray args);
    Routine AudioVoicePlay(ArgArray args);
    Routine AudioVoiceStop(ArgArray args);

    void PreDownload_BgSet(ResourceDownLoad* list, const ArgArray& args);
    void PreDownload_ActorSet(ResourceDownLoad* list, const ArgArray& args);
    void PreDownload_ActorBalloonStart(ResourceDownLoad* list, const ArgArray& args);
    void PreDownload_ImageSet(ResourceDownLoad* list, const ArgArray& args);
    void PreDownload_AudioBgmPlay(ResourceDownLoad* list, const ArgArray& args);
    void PreDownload_AudioSePlay(ResourceDownLoad* list, const ArgArray& args);
    void PreDownload_AudioVoicePlay(ResourceDownLoad* list, const ArgArray& args);

    // The commands in registration order, with their methods.
    using Command = Routine (AdventureViewer::*)(ArgArray);
    static const std::vector<std::pair<const char*, Command>>& CommandTable();

    // The offset of a balloon from the face anchor and its side, by position
    // name; none for a name that is not one of the six.
    struct BalloonPlace {
        Vector2 offset;
        bool right = false;
    };
    static std::optional<BalloonPlace> BalloonPlaceOf(const std::string& name);

    // Builds the view under `parent` (1200 × 750, drawn in code).
    static AdventureViewer* Build(SceneObject* parent);
    static void RegisterTemplates(TemplateRegistry& templates);

    void OnUpdate() override;
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(AdventureViewer)

protected:
    void OnDestroyed() override;

private:
    IStorySound& Sound() { return sound ? *sound : ClientStorySound(); }
    void SlideMenu(bool open);
    void ShowInterface(bool shown);
    void ShowWhole();
    ActorCharaDataView* Actor(int32_t slot) const;
    AdventureBalloonPerformer* Balloon(int32_t slot) const;
    FadeImage* FadeLayer(int32_t layer) const;
    GameImageView* BgLayer(int32_t layer) const;
    // A tween on `duration` (0: applies at once and answers null).
    TweenPtr Run(float duration, const std::function<TweenPtr()>& make, const std::function<void()>& now);
    void FinishEnd();
    bool sleepSaved_ = false;
    int32_t savedSleep_ = 0;
    ActorCharaDataView* MakeActor(int32_t slot, SceneObject* parent, bool placeAtSlot);
};
