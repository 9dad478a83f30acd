#include "app/Startup.h"

#include "app/GameDownloadPlans.h"

#include "base/util/AppRandom.h"
#include "battle/replay/TestBattlePanelController.h"
#include "cards/CardsSubsystem.h"
#include "cards/CardShellViews.h"
#include "cards/CardsServices.h"
#include "cards/CharaStandViews.h"
#include "events/EventsSubsystem.h"
#include "events/event/GameEvent.h"
#include "events/loginbonus/LoginBonus.h"
#include "teams/TeamsSubsystem.h"
#include "teams/FriendPlayerDetail.h"

#include "engine/frame/Engine.h"
#include "engine/core/ComponentTypes.h"
#include "engine/register/EngineComponentTypes.h"
#include "frame/core/AppMonoManager.h"
#include "model/user/UserDataPack.h"
#include "frame/core/SceneMonoManager.h"
#include "net/access/AccessMonoManager.h"
#include "frame/core/FrameServices.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/StoreBilling.h"
#include "base/AppSecrets.h"
#include "gacha/GachaServices.h"
#include "gacha/draw/GachaDrawSubsystem.h"
#include "room/life/RoomCharaSelect.h"
#include "gacha/shop/PurchaseManager.h"
#include "gacha/shop/ShopScreens.h"
#include "data/tree/AppJson.h"
#include "engine/platform/AppFile.h"
#include "net/access/NetServices.h"
#include "net/access/ServerAccess.h"
#include "net/access/SceneAccessModals.h"
#include "net/download/ResourcePreDownload.h"
#include "net/loading/LoadingController.h"
#include "net/resource/ResourceDataPack.h"
#include "frame/core/AppMgrs.h"
#include "frame/thread/ThreadMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "data/kvs/AppKvsOption.h"
#include "data/kvs/DataClock.h"
#include "frame/clock/AppDateTime.h"
#include "base/AppDebug.h"
#include "net/atlas/SpriteAtlas.h"
#include "net/badge/BadgeManager.h"
#include "net/bundle/AssetBundleAccess.h"
#include "net/download/CacheClearModal.h"
#include "net/download/ResourceDownLoad.h"
#include "net/image/AudioAccess.h"
#include "net/image/ImageAccess.h"
#include "net/image/RestoreComponentMonoManager.h"
#include "net/notice/NoticeManager.h"
#include "quest/battle/QuestBattleSubsystem.h"
#include "quest/run/QuestRunTemplates.h"
#include "quest/run/TestQuestMainPanel.h"
#include "quest/select/QuestSelectSubsystem.h"
#include "story/tutorial/AnimeBattleTopPanelController.h"
#include "frame/nav/AppDisplayOptions.h"
#include "frame/sound/AppVoiceManager.h"
#include "frame/sound/AppAudioManager.h"
#include "model/master/front/FrontMasterTables.h"
#include "net/file/FileManager.h"
#include "net/file/FileStoreService.h"
#include "net/movie/MovieDownloads.h"
#include "net/sound/CriSoundBinding.h"
#include "ui/basic/SmallUtilities.h"
#include "ui/item/ItemInfoFaces.h"
#include "ui/UiToolkit.h"
#include "ui/loading/LoadingOverlayView.h"
#include "engine/input/EventSystem.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/ITutorial.h"
#include "shell/ShellChrome.h"
#include "shell/explain/ShellNavigationHost.h"
#include "shell/ShellServices.h"
#include "shell/news/InfoModal.h"
#include "shell/dev/DebugUtil.h"
#include "shell/startup/StartupPages.h"
#include "shell/versus/VersusPanels.h"
// Development builds link the developer tools (CMakeLists.txt links them under the same condition).
#if !defined(NDEBUG) || defined(APP_DEVELOPMENT_BUILD)
#include "shell/dev/tools/DebugTimeMachine.h"
#endif
#include "story/player/AdventureTopPanel.h"
#include "story/player/UtilMainStory.h"
#include "story/select/StorySelectPanels.h"
#include "story/tutorial/FavoritePick.h"
#include "story/tutorial/TutorialManager.h"
#include "story/tutorial/TutorialViewer.h"
#include "story/tutorial/TutorialWorld.h"
#include "room/life/AvatarSimpleGenerator.h"
#include "room/life/RoomPageSubsystem.h"
#include "room/life/RoomShopSubsystem.h"
#include "room/space/RoomResourcesCache.h"
#include "model/user/FrameFaces.h"
#include "shell/services/OutsideServices.h"

namespace {

// The request layer's view of the player's data: every accepted answer
// merges into the user-data pack.
class UserDataAccess final : public IAccessUserData {
public:
    std::string authKey() const override { return UserDataPack::instance().authKey; }
    void SetAuthKey(const std::string& key) override { UserDataPack::instance().authKey = key; }
    int32_t tutorialStep() const override { return UserDataPack::instance().param().tutorialStep(); }
    std::string GetUuid() override { return UserDataPack::GetUuid(); }
    int32_t newUuidFlg() const override { return UserDataPack::newUuidFlg(); }
    bool IsNeedUserTable(const std::string& tableName) const override {
        return UserDataPack::instance().IsNeedUserTable(tableName);
    }
    void UpdateUserData(const AppDataPtr& userData, bool isApplyUserParams) override {
        UserDataPack::instance().UpdateUserData(userData, isApplyUserParams);
    }
    void UpdateUserTableDic(const std::string& tableName) override {
        UserDataPack::instance().UpdateUserTableDic(tableName);
    }
    void UpdateUserTableData(const AppDataPtr& tables, bool isClear, std::vector<std::string>& toFetch) override {
        UserDataPack::instance().UpdateUserTableData(tables, isClear, &toFetch);
    }
    void UpdateEntryEventId(const AppDataPtr& entryEvents) override {
        UserDataPack::instance().UpdateEntryEventId(entryEvents);
    }
};

// Download sets make the typed accesses for pictures, clips and bundles, so a
// downloaded file is also decoded (and a bundle opened in the background);
// the sound binding adds the cue sheets, configuration and archives on top.
class MediaAccessFactory final : public PlainResourceAccessFactory {
public:
    std::shared_ptr<ResourceAccess> Image(const std::string& fileName) override {
        return ImageAccess::Create(fileName, {}, {}, false);
    }
    std::shared_ptr<ResourceAccess> AudioClip(const std::string& fileName, bool isStreaming) override {
        return AudioAccess::Create(fileName, {}, {}, isStreaming);
    }
    std::shared_ptr<ResourceAccess> AssetBundle(const std::string& fileName) override {
        return AssetBundleAccess::Create(fileName, {}, {}, Cache::CACHE_TYPE::PANEL);
    }
};

// Objects that live for the whole process and fill service slots.
UserDataAccess& UserData() {
    static UserDataAccess user;
    return user;
}

// The request queue's loading overlay: its logic and its drawn view.
LoadingController& Overlay() {
    static const std::shared_ptr<LoadingController> overlay = LoadingOverlayView::MakeOverlay();
    return *overlay;
}

// Stored files pass the checksum on a panel shown before login, except on
// the preparation page (where the downloads are checked).
bool IsLocalPanelPass() {
    PageMonoManager* page = AppMgrs::page();
    if (page == nullptr) return false;
    if (!std::dynamic_pointer_cast<PanelLocalDisplayOption>(page->currentPanelOpt())) return false;
    return page->currentPageId() != DEFINE_APP::PAGE_ID::PREPARE;
}

bool IsChecksumResource() {
    try {
        return AppKvsOption::instance().isChecksumResource();
    } catch (const std::exception& e) {
        // The safe side: an unreadable option store keeps the check on.
        AppDebug::LogDropped("the checksum option could not be read", e, AppDebug::LogType::File);
        return true;
    }
}

// The player's id once the user data holds one; none before login.
std::string OwnUserId() {
    const std::string id = UserDataPack::instance().param().userId();
    return id == UserParamData::DEFAULT_USER_ID ? std::string() : id;
}

// The root's worker thread; before it exists (or after it is gone) the work
// runs on the caller, as the request layer does without a worker.
void RunOnWorker(std::function<void()> action, std::function<void()> done) {
    ThreadMonoManager* thread = AppMgrs::thread();
    if (thread == nullptr) {
        action();
        done();
        return;
    }
    thread->RequestWork(
        std::move(action), [done = std::move(done)](const std::shared_ptr<ThreadMonoManager::Job>& job) {
            // The caller waits on `done` whatever happened: a failed job is
            // logged, then ends like any other.
            if (job->isError())
                AppDebug::LogError("a worker job failed: " + job->errorMessage(), AppDebug::LogType::File);
            done();
        });
}

// The title page's view of the room's bundle cache and its preloader.
class RoomCaches final : public IRoomCaches {
public:
    int32_t Count() override { return RoomResourcesCache::instance().count(); }
    void UnloadAll() override { RoomResourcesCache::instance().Unload(true); }
    void DestroyPreloader() override { RoomResourcesPreload::Destroy(); }
};
// What the desktop's store sells: builtin/store/catalogue.json, the ids of
// the shop's products with their prices and titles.
void LoadStoreCatalogue(LocalStoreBilling& store) {
    const std::filesystem::path file = std::filesystem::path(AppPaths::builtinDataPath()) / "store" / "catalogue.json";
    try {
        const AppValue doc = AppJson::Parse(AppFile::ReadAllText(file.string()));
        const AppValue* products = doc.map() ? doc.map()->find("products") : nullptr;
        for (const AppValue& row : products && products->list() ? *products->list() : AppList{}) {
            const AppMap* m = row.map();
            const AppValue* id = m ? m->find("id") : nullptr;
            const AppValue* price = m ? m->find("price") : nullptr;
            const AppValue* title = m ? m->find("title") : nullptr;
            if (!id || !id->text() || !price || !price->text()) continue;
            StoreProduct p;
            p.storeSpecificId = *id->text();
            p.localizedPrice = {std::stoll(*price->text()), 0};
            p.localizedTitle = title && title->text() ? *title->text() : *id->text();
            store.AddProduct(std::move(p));
        }
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the store catalogue could not be read", e, AppDebug::LogType::File);
    }
}

// A purchase the server recorded goes to the shell's outside services: the
// attribution event of its token and the analysis facade's entry point.
class ShellPurchaseReport final : public IPurchaseReport {
public:
    void PurchaseEventToken(const std::string& eventToken, const std::string& transactionId, int32_t price) override {
        OutsideServices::attribution().PurchaseEventToken(eventToken, transactionId, price);
    }
    void TrackPurchase(const std::string& productId, double price) override {
        AppAnalysis::TrackPurchase(productId, price);
    }
};

}  // namespace

namespace Startup {

void WireSubsystems() {
    // Every slot is filled here and nowhere else; what is left on a
    // stand-in is listed in docs/ARCHITECTURE.md and checked by a test.
    FrameServices& frame = FrameServices::Get();
    NetServices& net = NetServices::Get();

    FileStoreService& files = FileStoreService::instance();
    frame.file = &files;  // the root's start-up waits for the local file store
    net.fileStore = &files;
    net.localStore = &files;
    net.isFileSizeModalHidden = [] { return FileManager::IsFileSizeModalHidden(); };
    net.user = &UserData();
    frame.toast = &AndroidToast::frameToast();  // the frame's short messages go to the toast
    frame.notices = &NoticeManager::feed();     // notices and badge counts of every answer
    net.notice = &NoticeManager::feed();
    net.badge = &BadgeManager::instance();
    // unread stories from the player's story tables, open exchange shops as before
    BadgeManager::instance().SetSources(std::make_shared<UserStoryBadgeSources>());
    static SceneAccessModals modals;  // system dialogs on the scene's modal stack
    net.modals = &modals;
    static RootAppControl app;  // reboot, outside addresses and the maintenance page
    net.app = &app;
    frame.preDownloadFactory = ResourcePreDownload::Make;  // view pre-downloads fetch through the queue
    net.fileHooks.isLocalPanelPass = IsLocalPanelPass;
    net.fileHooks.isChecksumResource = IsChecksumResource;
    frame.isDevServer = [] {
        try {
            return DEFINE_APP::ACCESS::serverPathSetting().isDev;
        } catch (const std::exception& e) {
            AppDebug::LogDropped("the server setting could not be read", e, AppDebug::LogType::Develop);
            return false;
        }
    };
    frame.resetResourcePack = [] { ResourceDataPack::Reset(); };
    DataClock::Set([] { return AppDateTime::Now(); });  // the configuration's dates and resets read server time

    frame.frontPanelLookup = FrontMasterTables::FindPanelRow;            // panels read their "m_front_panel" rows
    frame.frontTransitionLookup = FrontMasterTables::FindTransitionRow;  // banners and links by transition id
    frame.ownUserId = OwnUserId;
    static ShellNavigationHost navigation;  // the frame's navigation plus the panel explanations
    frame.navigation = &navigation;
    // a panel's status error: the request layer's close-only dialog, then the panel's error view
    frame.statusErrorDialog = [](const std::shared_ptr<ServerAccess>& access, std::function<void()> afterClose) {
        Access::ErrorModalTypeCancel(
            access,
            [afterClose](const std::shared_ptr<Access>&) {
                if (afterClose) afterClose();
            },
            true);
    };
    net.worker = RunOnWorker;  // decoding and checksums off the main thread
    // Download sets make the media accesses, and the sound-file binding adds
    // cue sheets, the sound configuration and packed archives on top.
    static const std::shared_ptr<IResourceAccessFactory> accesses =
        CriSoundBinding::MakeAccessFactory(std::make_shared<MediaAccessFactory>());
    net.accessFactory = accesses.get();
    frame.isNeedAcb = CriSoundBinding::IsNeedAcb;
    net.fileHooks.initAudio = CriSoundBinding::InitAudio;
    net.fileHooks.resetBind = CriSoundBinding::ResetBind;
    frame.movieDownloader = MovieDownloads::Download;
    net.downloadPlans = &GameDownloadPlans::instance();  // the fixed plans read the masters and the player
    // the engine's and the toolkit's component names, clip properties, drawing effects and templates
    RegisterEngineComponentTypes();
    ComponentTypes::Register<SpriteAtlas>("SpriteAtlas");
    ComponentTypes::Register<SpriteAtlasUV>("SpriteAtlasUV");
    ComponentTypes::Register<RestoreFont>("RestoreFont");
    ComponentTypes::Register<RestoreNGUIFont>("RestoreNGUIFont");
    ComponentTypes::Register<RestoreSpriteAtlas>("RestoreSpriteAtlas");
    if (Engine* engine = Engine::current()) {
        UiToolkit::RegisterTypes(engine->templates());
        // the real card and team widgets (the item view's card face among them)
        CardsSubsystem::Register(engine->templates());
        TeamsSubsystem::Register(engine->templates());
        EventsSubsystem::Register(engine->templates());         // the present box, missions and items
        AccessModalTemplates::Register(engine->templates());    // the retry dialog and the size question
        TutorialViewer::RegisterTemplate(engine->templates());  // the tutorial's curtain, arrow and explanations
        FavoritePick::RegisterTemplates(engine->templates());   // the tutorial's favourite page, grid and profile
        AdventureTopPanelController::RegisterTemplate(engine->templates());  // the story page and its viewer
        StorySelectPanels::RegisterTemplates(engine->templates());           // the story menu and its lists
        ShopScreens::RegisterTemplates(engine->templates());  // the shop's list, detail, complete and birthday modals
        QuestSelectSubsystem::Register(engine->templates());  // the quest area map, its rows and modals
        QuestBattleSubsystem::Register(engine->templates());  // the quest battle panel and the resume question
        GachaDrawSubsystem::Register(engine->templates());    // the gacha list, confirm, rates, draw and shows
        RoomPageSubsystem::Register(engine->templates());     // the room page and its main menu
        RoomCharaScreens::RegisterTemplates(engine->templates());  // the room's character and costume modals
        RoomShopSubsystem::Register(engine->templates());          // the furniture shop, storage, sale and extension
        // the tutorial's demo battle with the battle screen's views, and the
        // development battle where the build has it
        AnimeBattleTopPanelController::RegisterTemplate(engine->templates());
        if constexpr (AppDisplayOptions::isTestBattleAvailable) {
            TestBattlePanelController::RegisterTemplate(engine->templates());
            TestQuestMainPanelController::RegisterTemplate(engine->templates());  // the development board
        }
    }
    // the voices' pick among several lines draws from the one random source
    AppVoiceManager::SetRandom(AppRandom::AsRange());
    // the item view's group detail opens the events layer's modal
    ItemGroupDetailModal::SetOptionMaker(EventsSubsystem::ItemGroupDetailOption);
    CacheClearModalController::RegisterTemplate();  // the settings' cache-clear dialog
    QuestRunTemplates::Register();                  // the quest run's rows, gauge, badges, counter and modals
    // the request queue's loading overlay, drawn, with its slideshows and progress views
    LoadingViewController::RegisterTemplate();
    net.overlay = &Overlay();
    // The desktop's store: it keeps purchases the server has not yet granted
    // in the persistent data, so they are finished at the next start.
    static std::unique_ptr<LocalStoreBilling> store;
    const std::filesystem::path purchases =
        std::filesystem::path(AppPaths::persistentDataPath()) / "store" / "open_purchases";
    if (!store || store->purchaseFile() != purchases) {
        const std::string& key = AppSecrets::Get().storeReceiptTestKey;
        if (key.empty())
            AppDebug::LogError("the security settings name no store receipt key", AppDebug::LogType::Develop);
        store = std::make_unique<LocalStoreBilling>(purchases, key);
        LoadStoreCatalogue(*store);
    }
    GachaServices::Get().store = store.get();
    static ShellPurchaseReport purchaseReport;
    GachaServices::Get().purchaseReport = &purchaseReport;  // a recorded purchase's attribution and analysis events
    frame.purchase = &PurchaseService::instance();          // the paid shop, opened by the header, footer and gacha
    SceneMonoManager::ClearSceneRootExtenders();
    SceneMonoManager::AddSceneRootExtender([](SceneMonoManager& scene, SceneObject* root) {
        SceneObject* access = SceneObject::Create("Access", root);
        scene.accessMgr = access->AddComponent<AccessMonoManager>();  // the scene's request queue
    });
    AppMonoManager::ClearRootExtenders();
    AppMonoManager::AddRootExtender([](AppMonoManager& app, SceneObject* root) {
        FrameServices::Get().audio = AppAudioManager::Create(root, &app);
        CriSoundBinding::CreateFileManager(root, &app);
        UiToolkit::InstallOnRoot(root);  // raw touches become the gesture events
        // pointer events for every screen canvas of the process
        SceneObject::Create("EventSystem", root)->AddComponent<EventSystem>();
    });
    StartupPages::Install();  // the start-up pages
    frame.startPageFactory = StartupPages::Make;
    // The tutorial: its state for the frame, its operations for the screens
    // and the step id of every request.
    static SceneTutorialWorld tutorialWorld;
    static TutorialManager tutorial(tutorialWorld);
    AppMgrs::SetTutorial(&tutorial);
    frame.tutorial = &tutorial;
    net.tutorial = &tutorial.accessHook();
    static RoomCaches roomCaches;  // the title drops the room's bundles and stops its preloads
    ShellServices::Get().roomCaches = &roomCaches;
    static RoomAvatars avatars;  // the character screens' puppets, preloaded through the room's preloader
    TeamsServices::Get().avatars = &avatars;
    frame.social = &OutsideServices::social();  // the share sheet
    // The desktop has no notification centre and opens no browser: the local
    // services record what was asked.
    static RecordingLocalNotifications notifications;
    frame.notifications = &notifications;
    static LocalUrlOpener urlOpener;
    frame.urlOpener = &urlOpener;
    frame.player = &UserDataPlayer::instance();          // logged in, tutorial and stamina from the user data
    frame.voiceSource = &MasterVoiceSource::instance();  // m_chara_voice, the card master and the player's holdings
    ShellServices::Get().standing = &CharaStandingPicture::Instance();  // the maintenance and movie pages' chara
    ShellServices::Get().cards = &CardShellViews::Instance();  // the card icon, full-screen view and card choice
    // the card detail's story buttons play through the story player
    CardsServices::Get().startCharaStory = [](int32_t storyId) {
        UtilMain::AdventureStart(UtilMain::STORY_TYPE::CHARA, storyId, {});
    };
    frame.settleQuestArea = QuestSelectSubsystem::SettleArea;  // a quest-area request opens a known area
    frame.loginBonusRows = LoginBonusRules::Rows;              // the date-line check's bonus periods
    frame.loginBonusStart = LoginBonusManager::Start;          // the granted bonuses, one panel each
    ShellServices::Get().staminaRecovery = &QuestSelectSubsystem::StaminaRecovery();  // the header's stamina button
    ShellServices::Get().resume = &QuestBattleSubsystem::ResumeConfirmation();  // a suspended quest run offered again
    ShellChrome::Install();                                            // header, footer, parameter widgets, home page
    VersusViews::Register();                                           // the versus page's placeholder screens
    ShellServices::Get().rewards = &EventsSubsystem::RewardScreens();  // the present box and missions
    ShellServices::Get().news = &InfoNews::Instance();                 // the news modal
    ShellServices::Get().playerDetail = &FriendPlayerDetail::Instance();        // the friend rows' player detail
    ShellServices::Get().supporterRow = &QuestSelectSubsystem::SupporterRow();  // the friend request's row
    // the events listed now (card badges, story rows) and the event page
    CardsServices::Get().openEvents = &GameEventManager::Shared();  // AppMgrs::eventCommon()
    frame.eventPageOption = EventsSubsystem::EventPageOption;
    frame.eventPanelOption = EventsSubsystem::EventPanelOption;
    frame.sceneStart = DebugLogic::OnSceneStart;  // the scene root's debug hook (nothing here)
#if !defined(NDEBUG) || defined(APP_DEVELOPMENT_BUILD)
    DebugTimeMachineModalDisplayOption::RegisterTemplate();  // opened from debug views only
#endif
}

}  // namespace Startup
