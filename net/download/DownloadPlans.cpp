// The fixed plans of the download sets: loading images, the first download,
#include "net/access/NetServices.h"
// the home resources and the normal download.

#include "base/text/Format.h"
#include "frame/clock/AppDateTime.h"
#include "net/download/DownloadPlanSource.h"
#include "net/download/ResourceDownLoad.h"
#include "net/file/FileManager.h"

namespace {
using DEFINE_APP::ACCESS::LOADER_TYPE;
using DEFINE_APP::FILE::IMAGE_TYPE;

// The first download covers kFirstCardCount consecutive ids from here, 10011001 to 10011024.
constexpr int32_t kFirstCardId = 10011001;
constexpr int32_t kFirstCardCount = 24;
constexpr int32_t ITEM_TYPE_ITEM = 6;
constexpr int32_t ITEM_TYPE_CHARA_STORY = 12;
}  // namespace

IDownloadPlanSource& DownloadPlanSource::Get() {
    static EmptyDownloadPlanSource none;
    IDownloadPlanSource* plans = NetServices::Get().downloadPlans;
    return plans != nullptr ? *plans : none;
}

// Starts at index 1 because the first image belongs to the loading screen itself. A list with one
// name or none adds nothing.
void ResourceDownLoad::AddWoldLoader() {
    auto images = DownloadPlanSource::Get().loaderImages();
    for (size_t i = 1; i < images.size(); ++i) AddImage(images[i], loaderType);
}

// Two images for each of the 24 cards make 48 entries, followed by the must files and the tutorial
// battle's files.
void ResourceDownLoad::AddFirstDownload() {
    auto& src = DownloadPlanSource::Get();
    FileManager::instance().AddResourceDLUpdateTabe(*this, std::nullopt);
    for (int32_t i = 0; i < kFirstCardCount; ++i) {
        AddImage(IMAGE_TYPE::CARD_STAND_NORMAL, kFirstCardId + i, loaderType);
        AddImage(IMAGE_TYPE::CARD_LONG_NAME, kFirstCardId + i, loaderType);
    }
    AddMustFiles();
    auto battle = src.tutorialBattleImages();
    // The battle background, at index 0, goes on the None line; the other battle images follow
    // this set's own loaderType.
    for (size_t i = 0; i < battle.size(); ++i) AddImage(battle[i], i == 0 ? LOADER_TYPE::None : loaderType);
    for (int32_t id : src.charaIds()) AddImage(IMAGE_TYPE::TUTORIAL_THUMBNAIL, id, loaderType);
    for (const auto& v : src.tutorialBattleVoices()) AddAcb(v, CRI_BIND_TYPE::TEMP, true);
}

void ResourceDownLoad::AddHomeResource(bool isPre) {
    auto& src = DownloadPlanSource::Get();
    auto slots = src.favoriteDeckSlots();
    // One entry per slot, all starting at 0. In the tutorial the loop stops after the first slot,
    // so three slots give the first card's id followed by two zeros.
    std::vector<int32_t> cardIds(slots.size(), 0);
    bool tutorial = src.isTutorial();
    for (size_t i = 0; i < slots.size(); ++i) {
        cardIds[i] = slots[i].cardId;
        // A negative background id falls back to background 1; 0 is passed on as it stands.
        int32_t bg = slots[i].homeBgId < 0 ? 1 : slots[i].homeBgId;
        AddImage(src.homeBgImagePath(bg), LOADER_TYPE::None);
        AddImage(IMAGE_TYPE::CARD_STAND_NORMAL, slots[i].cardId, LOADER_TYPE::None);
        if (tutorial) break;
    }
    // A preload passes NONE as the bind type for the voices, a direct load TEMP. The images are
    // the same either way.
    AddAcb(src.GetHomeVoice(cardIds), isPre ? CRI_BIND_TYPE::NONE : CRI_BIND_TYPE::TEMP, true);
}

// The home resources are added as a preload and left out during the tutorial. The character list
// is read once and used twice, first for voices and later for names and icons.
void ResourceDownLoad::AddNormalDownload() {
    auto& src = DownloadPlanSource::Get();
    if (!src.isTutorial()) AddHomeResource(true);
    if (auto title = src.titleBg()) {
        if (!title->configValue.empty()) AddImage(title->configValue, LOADER_TYPE::CHARA);
        // The custom title image is wanted until its closing time has passed; the configured one
        // has no time limit. Both are added when both apply.
        if (!title->customValue.empty() && !AppDateTime::IsPast(title->closedAt))
            AddImage(title->customValue, LOADER_TYPE::CHARA);
    }
    auto charas = src.charaIds();
    for (int32_t id : charas)
        if (src.hasCharaVoice(id))
            AddAcb(Format(DEFINE_APP::FILE::FILE_NAME::CRI_ACB_CHARA_VOICE, id), CRI_BIND_TYPE::NONE, true);
    for (const auto& group : src.itemGroups()) {
        for (const auto& item : group) {
            // The first item of another kind ends its group.
            if (item.itemType != ITEM_TYPE_ITEM && item.itemType != ITEM_TYPE_CHARA_STORY) break;
            // With item types 6, 12, 3, 6 in a group, the first two are added; the 3 ends the
            // group, so the last 6 is not reached. The next group starts afresh.
            AddImage(IMAGE_TYPE::ITEM, item.itemType, item.itemId, LOADER_TYPE::None);
        }
    }
    for (int32_t id : charas) {
        AddImage(IMAGE_TYPE::CHARA_NAME, id, loaderType);
        AddImage(IMAGE_TYPE::CHARA_ICON, id, loaderType);
    }
    for (const auto& [image, thumb] : src.homeBgRows()) {
        AddImage(image, loaderType);
        AddImage(thumb, loaderType);
    }
    for (const auto& s : src.shopImages()) AddImage(s, loaderType);
    for (const auto& s : src.itemGroupInfoImages()) AddImage(s, loaderType);
}
