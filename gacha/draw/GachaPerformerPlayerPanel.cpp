/*
 * Runs one draw from request to return: the prep step sends it, the answer is turned into result
 * records, and their pictures are loaded. LoadEnded counts the pictures and calls the base class's
 * prep step after the last one, so the panel's opening waits for them. ViewActionWillAppear then
 * converts the records, builds the card or item show and subscribes to its end, which leads back
 * to the gacha page. The tutorial differs in its request and in remembering one card, then joins
 * the same path. Callbacks hold a Handle to the panel because it may be gone when they run.
 */
#include "gacha/draw/GachaPerformerPlayerPanel.h"

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "cards/CardViewKit.h"
#include "data/define/DefineAppFile.h"
#include "data/define/DefinePrefab.h"
#include "data/kvs/AppKvsOption.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/render/Sprite.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/options/GachaRoomOptions.h"
#include "gacha/draw/GachaShows.h"
#include "model/master/MasterTables.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/NetServices.h"
#include "net/access/ServerAccess.h"
#include "net/atlas/SpriteAtlas.h"
#include "net/atlas/SpriteCellTable.h"
#include "net/image/GameImageView.h"
#include "net/image/ImageAccess.h"
#include "net/notice/NoticeManager.h"

using namespace CardViewKit;
using IMAGE_TYPE = DEFINE_APP::FILE::IMAGE_TYPE;

namespace {

// Loads one picture through the request queue; a load that gives up hands
// the plain white texture on, so a missing picture never stops the show.
void LoadPicture(const std::string& file, std::function<void(const AssetRef<Texture2D>&)> done) {
    // Failed loads and successful ones with an empty texture both come through here, so a receiver
    // gets the white texture instead of null.
    auto finish = [done](AssetRef<Texture2D> t) { done(t ? t : Texture2D::whiteTexture()); };
    auto access = ImageAccess::Create(
        file, [finish](const std::shared_ptr<ImageAccess>&, const AssetRef<Texture2D>& t) { finish(t); },
        [finish, file](const std::shared_ptr<Access>&) {
            AppDebug::Log("the draw's picture " + file + " did not load; a white one stands in",
                          AppDebug::LogType::Develop);
            finish({});
        });
    // A request that was not queued is finished by hand; otherwise LoadEnded would stay one short
    // and the panel would never finish its preparation.
    if (!ImageAccess::Queue(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal)) {
        AppDebug::LogError("no request queue for the draw's picture " + file, AppDebug::LogType::Develop);
        finish({});
    }
}

// A show's template under the panel; null (logged) when it cannot be made.
template <class T>
T* ShowOf(const char* path, SceneObject* parent) {
    Engine* engine = parent ? parent->engine() : nullptr;
    if (engine == nullptr) return nullptr;
    // A template that cannot be made ends as null instead of an exception leaving the panel's
    // appear step. Callers check for null before they touch the show.
    try {
        return engine->templates().Instantiate<T>(path, parent);
    } catch (const std::exception& e) {
        AppDebug::LogDropped(std::string("the draw show ") + path + " could not be made", e,
                             AppDebug::LogType::Develop);
        return nullptr;
    }
}

}  // namespace

// Works without a master row: the name is then empty, and 1 is passed to the rarity and attribute
// conversions. The thumbnail rectangle keeps its full-picture default because each card picture is
// loaded from a file of its own.
Performances::GachaDetailTable GachaPerformerPlayerPanelController::CardResultInstance::ConvertDetail() const {
    Performances::GachaDetailTable t;
    t.cardName = mstCardData ? mstCardData->name : "";
    t.rarity = GachaDraw::ShowRarity(mstCardData ? mstCardData->rarity : 1);
    t.cardTexture = textureCard;
    t.standingTexture = textureStand;
    t.thumbnailTexture = textureThumbnail;
    t.itemCount = convertCoin;
    t.attribute = GachaDraw::ShowAttribute(mstCardData ? static_cast<int32_t>(mstCardData->attr) : 1);
    t.isSign = false;
    t.isCostume = isCostume;
    t.itemTexture = itemThumbnail;
    t.itemUv = itemUv;
    return t;
}

Performances::NormalGachaDetailTable GachaPerformerPlayerPanelController::ItemResultInstance::ConvertDetail() const {
    Performances::NormalGachaDetailTable t;
    t.thumbnailTexture = textureThumbnail;
    t.itemCount = itemNum;
    // This is the cell's rectangle when the picture came from the item atlas, and the full picture
    // when it was downloaded.
    t.thumbnailUv = thumbnailUv;
    t.itemUv = thumbnailUv;
    return t;
}

void GachaPerformerPlayerPanelController::ViewActionPrep() {
    presenterDisplayOption = GetOption<GachaPerformerPlayerPanelDisplayOption>();
    if (!presenterDisplayOption || !presenterDisplayOption->mstGachaShopData) {
        AppDebug::LogError("the draw panel opened without a gacha row", AppDebug::LogType::Develop);
        // Also works with no option at all: BackToList then leaves the gacha id out.
        BackToList();
        return;
    }
    AppValue args = AppValue::NewMap();
    // The request names the shop row by gacha_shop_id, while BackToList selects the gacha by
    // gacha_id; the two are separate fields.
    args.map()->set("gacha_shop_id", AppValue(int64_t{presenterDisplayOption->mstGachaShopData->gacha_shop_id}));
    args.map()->set("exec_count", AppValue(int64_t{presenterDisplayOption->execCount}));
    Handle<GachaPerformerPlayerPanelController> self(this);
    // The draw's notices wait for the result list.
    auto access = ApiAccess::Create(
        "gacha/exec", std::move(args),
        [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr& answer) {
            // An answer that is not a map, or has no "action" entry, is passed on as null, so the
            // reading of rows and the handling of an empty draw stay in one place.
            if (auto* p = self.Get())
                p->ApiGachaExecAccessSuccess(
                    answer && answer->isMap() && answer->ContainsKey("action") ? answer->Item("action") : nullptr);
        },
        false, nullptr, nullptr);
    if (AccessMonoManager* queue = AccessMonoManager::Current())
        queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    else AppDebug::LogError("no request queue for \"gacha/exec\"", AppDebug::LogType::Develop);
}

void GachaPerformerPlayerPanelController::TutorialViewActionPrep() {
    presenterDisplayOption = GetOption<GachaPerformerPlayerPanelDisplayOption>();
    AppValue args = AppValue::NewMap();
    args.map()->set("chara_id", AppValue(int64_t{AppMgrs::tutorial().favoriteId()}));
    Handle<GachaPerformerPlayerPanelController> self(this);
    auto access = ApiAccess::Create(
        "tutorial/step/update", std::move(args),
        [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr& answer) {
            GachaPerformerPlayerPanelController* p = self.Get();
            if (p == nullptr) return;
            const AppDataPtr action =
                answer && answer->isMap() && answer->ContainsKey("action") ? answer->Item("action") : nullptr;
            // The rows are read here just to find the tenth card; ApiGachaExecAccessSuccess reads
            // the same action again for the show.
            const std::vector<GachaDraw::DrawnCard> cards = GachaDraw::ReadDrawnCards(action);
            // The tenth card is the one the tutorial remembers; a shorter draw remembers none.
            if (cards.size() >= 10) AppMgrs::tutorial().SetCardId(cards[9].cardId);
            p->ApiGachaExecAccessSuccess(action);
        },
        false, nullptr, nullptr);
    if (AccessMonoManager* queue = AccessMonoManager::Current())
        queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
}

// Starts the preparation over: the counter, the flag and both record lists are reset before
// anything loads. maxDlCnt has to be set before the first picture is requested, because a load can
// finish inside its own call and LoadEnded compares against it. An empty draw goes back to the
// list and never reaches the base class's prep step.
void GachaPerformerPlayerPanelController::ApiGachaExecAccessSuccess(const AppDataPtr& action) {
    totalDlCnt = 0;
    prepared_ = false;
    cardResultInstancesList.clear();
    itemResultInstancesList.clear();
    const bool isCard = presenterDisplayOption && presenterDisplayOption->isCardGacha;
    if (isCard) {
        const std::vector<GachaDraw::DrawnCard> cards = GachaDraw::ReadDrawnCards(action);
        // One load per picture of a usable row: an answer with fewer rows
        // than asked still ends its preparation.
        maxDlCnt = static_cast<int32_t>(cards.size()) * 3;
        if (cards.empty()) {
            AppDebug::LogError("the draw answer holds no card", AppDebug::LogType::Develop);
            BackToList();
            return;
        }
        std::shared_ptr<MstItemConsumeData> crystal;
        // The first row of the crystal category supplies the picture shown for converted
        // duplicates. Without such a row a white texture takes its place and the cards are
        // prepared at once.
        if (auto items = MasterTables::instance().item())
            for (const auto& [id, row] : *items)
                if (row && row->item_category == DEFINE_APP::ITEM_CONSUME_CATEGORY::CRYSTAL) {
                    crystal = row;
                    break;
                }
        if (!crystal) {
            InstanceCardData(cards, Texture2D::whiteTexture());
            return;
        }
        Handle<GachaPerformerPlayerPanelController> self(this);
        // The card records are created in this callback because each of them stores the crystal
        // texture. A failed load still gets here, with the white texture.
        LoadPicture(GameImageView::GetImageFileName(IMAGE_TYPE::ITEM, 6, crystal->item_consume_id),
                    [self, cards](const AssetRef<Texture2D>& t) {
                        if (auto* p = self.Get()) p->InstanceCardData(cards, t);
                    });
        return;
    }
    const std::vector<GachaDraw::DrawnItem> items = GachaDraw::ReadDrawnItems(action);
    // One load per item, and an item found in the atlas counts as well.
    maxDlCnt = static_cast<int32_t>(items.size());
    if (items.empty()) {
        AppDebug::LogError("the draw answer holds no item", AppDebug::LogType::Develop);
        BackToList();
        return;
    }
    InstanceItemData(items);
}

// Creates one record per card and requests its three pictures. Records are appended before their
// loads start, so the list keeps the order of the draw whatever order the pictures arrive in.
void GachaPerformerPlayerPanelController::InstanceCardData(const std::vector<GachaDraw::DrawnCard>& cards,
                                                           const AssetRef<Texture2D>& crystal) {
    Handle<GachaPerformerPlayerPanelController> self(this);
    for (const GachaDraw::DrawnCard& c : cards) {
        auto r = std::make_shared<CardResultInstance>();
        // A card missing from the master table stays in the draw. Its pictures are requested by id
        // all the same, and ConvertDetail fills in for the missing row.
        if (const auto* row = MasterTables::instance().card()->Find(c.cardId)) r->mstCardData = *row;
        else AppDebug::Log("m_card has no card_id " + std::to_string(c.cardId), AppDebug::LogType::Develop);
        r->convertCoin = c.convertCoin;
        r->isCostume = c.isCostume;
        r->itemThumbnail = crystal;
        cardResultInstancesList.push_back(r);
        // Builds the callback for one picture: field says which texture member of the record it
        // fills. The callback shares ownership of the record, so the write is valid even after the
        // panel has gone or cleared its list; the count moves on only if the panel still exists.
        auto into = [self](AssetRef<Texture2D> CardResultInstance::*field, std::shared_ptr<CardResultInstance> r) {
            return [self, field, r](const AssetRef<Texture2D>& t) {
                (*r).*field = t;
                if (auto* p = self.Get()) p->LoadEnded();
            };
        };
        LoadPicture(GameImageView::GetImageFileName(IMAGE_TYPE::CARD_M, c.cardId, 0),
                    into(&CardResultInstance::textureCard, r));
        LoadPicture(GameImageView::GetImageFileName(IMAGE_TYPE::CARD_STAND_NORMAL, c.cardId),
                    into(&CardResultInstance::textureStand, r));
        LoadPicture(GameImageView::GetImageFileName(IMAGE_TYPE::CARD_S, c.cardId, 0),
                    into(&CardResultInstance::textureThumbnail, r));
    }
}

// Takes each item's picture from the atlas when it is there and downloads it otherwise. Both
// routes end in one LoadEnded call, which keeps the count equal to the number of items.
void GachaPerformerPlayerPanelController::InstanceItemData(const std::vector<GachaDraw::DrawnItem>& items) {
    Handle<GachaPerformerPlayerPanelController> self(this);
    for (const GachaDraw::DrawnItem& item : items) {
        auto r = std::make_shared<ItemResultInstance>();
        itemResultInstancesList.push_back(r);
        SpriteAtlas* atlas = itemSpriteAtlas.Get();
        // Without an atlas the sprite is empty and the item takes the download route below.
        AssetRef<Sprite> sprite =
            atlas ? atlas->GetSprite(DEFINE_APP::FILE::GetItemAtlasSpriteName(item.itemType, item.itemId, false))
                  : AssetRef<Sprite>{};
        if (sprite && sprite->texture()) {
            const RectF rect = sprite->rect();
            const float w = static_cast<float>(sprite->texture()->width());
            const float h = static_cast<float>(sprite->texture()->height());
            r->textureThumbnail = sprite->texture();
            // Turns the cell from pixels into fractions of the whole texture: a 64 by 64 cell at x
            // 128, y 0 in a 512 by 256 texture becomes 0.25, 0, 0.125, 0.25.
            r->thumbnailUv = {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
            // Nothing has to be waited for, so the item is counted right away. If it is the last
            // one outstanding, the base class's prep step runs from inside this loop.
            LoadEnded();
            continue;
        }
        LoadPicture(Format("item/item_{0}_{1}.png", item.itemType, item.itemId),
                    [self, r](const AssetRef<Texture2D>& t) {
                        r->textureThumbnail = t;
                        if (auto* p = self.Get()) p->LoadEnded();
                    });
    }
}

// With 30 loads expected, calls 1 to 29 just count and the 30th goes on. prepared_ keeps a further
// call from running the prep step twice for one answer.
void GachaPerformerPlayerPanelController::LoadEnded() {
    ++totalDlCnt;
    if (prepared_ || totalDlCnt < maxDlCnt) return;
    prepared_ = true;
    // The class name is needed: the unqualified call would run this panel's own override and send
    // the draw again.
    PanelController::ViewActionPrep();
}

// The continuation is handed on to ShowNotice, so the show resumes from the notice callback and
// not when this method returns. An empty continuation is accepted.
void GachaPerformerPlayerPanelController::OnShowList(std::function<void()> continuation) {
    NoticeManager::instance().ShowNotice([continuation] {
        if (continuation) continuation();
    });
}

// Serves both as the normal end of a show and as the way out when a draw has no gacha row or no
// results. The gacha to select is passed only if the option holds its row.
void GachaPerformerPlayerPanelController::BackToList() {
    AppValue tree = AppValue::NewMap();
    if (presenterDisplayOption && presenterDisplayOption->mstGachaShopData)
        tree.map()->set("gacha_id", AppValue(int64_t{presenterDisplayOption->mstGachaShopData->gacha_id}));
    if (SceneMonoManager* scene = AppMgrs::scene())
        scene->Next(std::make_shared<GachaPageDisplayOption>(AppDataPtr(TreeData::New(std::move(tree)))), true);
}

void GachaPerformerPlayerPanelController::ViewActionWillAppear() {
    // A panel that has been displayed before does not build a second show when it appears again.
    if (displayed) {
        PanelController::ViewActionWillAppear();
        return;
    }
    Handle<GachaPerformerPlayerPanelController> self(this);
    auto finished = [self] {
        if (auto* p = self.Get()) p->BackToList();
    };
    const bool isCard = presenterDisplayOption && presenterDisplayOption->isCardGacha;
    // GachaModel throws on an empty list, so the card branch is entered only with at least one
    // record.
    if (isCard && !cardResultInstancesList.empty()) {
        std::vector<Performances::GachaDetailTable> records;
        for (const auto& r : cardResultInstancesList) records.push_back(r->ConvertDetail());
        // Full quality is the default, so a setting that cannot be read does not stop the show.
        bool lowSpec = false;
        try {
            lowSpec = AppKvsOption::instance().isLowSpecMode();
        } catch (const std::exception& e) {
            AppDebug::LogDropped("the reduced-quality setting could not be read; the show plays at full quality", e,
                                 AppDebug::LogType::Develop);
        }
        // The model is kept in a member as well as given to the performer, so it can be read from
        // the panel while the show plays.
        cardModel = std::make_shared<Performances::GachaModel>(
            std::move(records), lowSpec ? Performances::TypeOfQuality::Low : Performances::TypeOfQuality::High);
        auto* performer = ShowOf<Performances::GachaPerformer>(Performances::GachaShowTemplates::kCardShow, object());
        if (performer != nullptr) {
            show = performer->object();
            // First passes on a single event, so the end of the show opens the gacha page once.
            // The other callback is called by the show with its continuation, which OnShowList
            // holds until the notices have run.
            performer
                ->Initialize(
                    cardModel,
                    [self](std::function<void()> next) {
                        if (auto* p = self.Get()) p->OnShowList(std::move(next));
                    },
                    false)
                .First()
                .Subscribe(finished);
        }
    } else if (!itemResultInstancesList.empty()) {
        std::vector<Performances::NormalGachaDetailTable> records;
        for (const auto& r : itemResultInstancesList) records.push_back(r->ConvertDetail());
        auto* performer =
            ShowOf<Performances::NormalGachaPerformer>(Performances::GachaShowTemplates::kItemShow, object());
        if (performer != nullptr) {
            show = performer->object();
            performer->Initialize(std::make_shared<Performances::NormalGachaModel>(std::move(records)), false)
                .First()
                .Subscribe(finished);
        }
    }
    // Called after the show is built, so the show already hangs under the panel when the base
    // class carries on.
    PanelController::ViewActionWillAppear();
}

namespace {

// Builds the panel's object tree: the controller on the root, a dark backdrop and a child that
// holds the item atlas. The shows are not part of it; ViewActionWillAppear adds the one it needs.
SceneObject* BuildPanel(SceneObject* parent) {
    SceneObject* root = Fill("GachaPerformerPlayerPanel", parent);
    auto* ctrl = root->AddComponent<GachaPerformerPlayerPanelController>();
    Panel("Backdrop", root, 0, 0, 1200, 750, Color{0.02f, 0.03f, 0.08f, 1});
    SceneObject* holder = SceneObject::Create("ItemSpriteAtlas", root);
    auto* atlas = holder->AddComponent<SpriteAtlas>();
    atlas->packingTag = "item_atlas";
    // An unreadable set is logged and stays empty: every item is then downloaded.
    if (AssetRef<SpriteAtlasAsset> set =
            SpriteCellTable::LoadBuiltin("gacha", "item_atlas", 100.0f, "[GachaPerformerPlayerPanel]"))
        atlas->sprites = set->sprites();
    // The controller keeps a handle to the atlas, which belongs to the child object under the same
    // root. InstanceItemData looks sprites up through it.
    ctrl->itemSpriteAtlas = atlas;
    return root;
}

}  // namespace

// Registers the show templates along with the panel's own, since ShowOf creates the shows by
// template path when the panel appears. The Contains check lets a repeated call keep the panel
// template that is already registered.
void GachaPerformerPlayerPanelController::RegisterTemplate(TemplateRegistry& templates) {
    Performances::GachaShowTemplates::Register(templates);
    const std::string path = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::GACHA_PERFORMER_PLAYER);
    if (!templates.Contains(path)) templates.Register(path, BuildPanel);
}
