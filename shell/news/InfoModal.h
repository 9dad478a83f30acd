#pragma once
// The news: a modal that lists the operator's announcements afresh from the
// server each time it opens, in two tabs (ordinary news and defect reports),
// with a banner strip of featured entries above the ordinary news and a
// detail view per entry (four texts, five pictures, and a jump button when
// the entry names a destination). A successful load marks the news as read.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/text/DateTime.h"
#include "data/tree/AppData.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "model/master/front/IBannerData.h"
#include "shell/ShellServices.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class GameImageView;
class Image;
class LayoutElement;
class ScrollRect;
class SceneObject;
class Text;

// One news entry of the "info/list" answer; also a banner of the strip.
class InfoModalData : public IBannerData {
public:
    int32_t info_id = 0;
    int32_t info_tab = 0;
    std::string title;
    int32_t info_category = 0;
    std::string image_path1, image_path2, image_path3, image_path4;
    std::string description1, description2, description3, description4;
    int32_t os_type = 0;
    int32_t priority = 0;
    std::string banner_url;
    int32_t transition_id = 0;
    int32_t is_show_banner = 0;
    std::string open_date;
    std::string close_date;
    DateTime openData;
    DateTime closeData;

    // The entry of one list element. None, with the reason in `why`, when a
    // required key is missing or a date does not parse: one broken entry
    // must not cost the player the whole list.
    static std::optional<InfoModalData> FromData(const AppDataPtr& element, std::string* why = nullptr);

    int32_t baseBannerId() const override { return info_id; }
    std::string baseImagePath() const override { return banner_url; }
    int32_t baseTransitionId() const override { return transition_id; }
    int32_t baseOsType() const override { return os_type; }
    int32_t basePriority() const override { return priority; }
    std::string baseOpenDate() const override { return open_date; }
    std::string baseCloseDate() const override { return close_date; }
    int32_t baseTransitionInfoId() const override { return info_id; }
};

using InfoModalDataPtr = std::shared_ptr<InfoModalData>;

// What the answer gives each tab and the strip, already filtered and sorted.
struct InfoLists {
    std::vector<InfoModalDataPtr> info;
    std::vector<InfoModalDataPtr> defect;
    std::vector<InfoModalDataPtr> banner;
};

namespace InfoRules {
// The server's tab number of the ordinary news.
inline constexpr int32_t INFO_TAB_NORMAL_NUM = 1;
// Entries shown at `now` (open <= now < close) split by tab, the ordinary
// ones with a banner also in the strip, each list sorted. Broken elements
// are skipped and logged.
InfoLists Build(const AppDataPtr& infoData, DateTime now);
// Larger priority first; at equal priority equal open-date texts put the
// larger id first, else the later open date comes first.
void SortInfoData(std::vector<InfoModalDataPtr>& list);
void SortBannerData(std::vector<InfoModalDataPtr>& list);
// The list's and the detail's date line.
std::string DateLine(const InfoModalData& entry);
// The tag: the category's colour and its master name (empty when the
// category has no row).
Color TagColor(int32_t category);
std::string TagName(int32_t category);
}  // namespace InfoRules

class InfoModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Info/InfoModal";
    static std::shared_ptr<InfoModalDisplayOption> Make();

private:
    InfoModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

// One row of the list.
class InfoModalDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Info/InfoCategoryDataView";
    Handle<ButtonComponent> btnSelect;
    Handle<Image> tagImg;
    Handle<Text> dayTxt, titleTxt, tagTxt;

    void Init(const InfoModalData& entry, std::function<void(int32_t)> onSelect);
};

// The detail of one entry: titles, date, tag, four texts, five pictures.
class InfoModalDetailDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Info/InfoDetailDataView";
    Handle<ButtonComponent> btnBack;
    Handle<Image> tagImg;
    Handle<Text> tagTxt, dayTxt, titleTxt_1, titleTxt_2;
    std::array<Handle<SceneObject>, 4> discriptObj;
    std::array<Handle<Text>, 4> discriptTxt;
    std::array<Handle<SceneObject>, 5> imgObj;
    std::array<Handle<GameImageView>, 5> gameImageView;
    std::array<Handle<LayoutElement>, 5> layoutElement;
    // Pictures wider than this are scaled down to it, proportions kept.
    float imageWidth = 860;

    void Init(const InfoModalData& entry, std::function<void(bool)> onBack);

private:
    void SetText(size_t index, const std::string& text);
    void SetImage(size_t index, const std::string& fileName);
};

class InfoModalController : public ModalController {
public:
    enum class INFO_TAB : int32_t { NORMAL = 0, DEFECT = 1, MAX = 2 };

    // ---- template settings ----
    std::array<Handle<ButtonComponent>, 2> tabButtons;
    std::array<Handle<Image>, 2> tabFaces;
    Handle<SceneObject> infoParent;
    Handle<SceneObject> infoObj;
    Handle<SceneObject> objOneButton, objTwoButton;
    Handle<ButtonComponent> btnTransition;
    Handle<Text> txtTransition;
    std::array<Handle<ScrollRect>, 2> scrollRectComponent;
    Handle<SceneObject> detailObj, detailParent;

    // ---- state ----
    std::vector<InfoModalDataPtr> infoDataList, defectDataList, bannerData;
    Handle<InfoModalDetailDataView> detailDataView;
    InfoModalDataPtr infoData;
    INFO_TAB shownTab = INFO_TAB::NORMAL;
    bool loaded = false;

    void OnClickTab(INFO_TAB tab);
    void OnClickTransition();
    // The "info/list" answer's "action" block.
    void ApiAccessSuccess(const AppDataPtr& action);
    // The rows now under the list (the banner holder not counted).
    std::vector<InfoModalDataView*> rows() const;

protected:
    void ViewActionPrep() override;

private:
    bool Busy() const;
    void CreateDataView(INFO_TAB tab);
    void SetDetailDataList(int32_t infoId);
    void ShowDetailDataView();
    void BackToList();
    void ShowFooter(bool twoButtons);
    void MarkTab(INFO_TAB tab);
};

// The shell's news service: opens the modal; `onClose` runs after it closed.
class InfoNews final : public INewsModal {
public:
    static InfoNews& Instance();
    void Show(std::function<void()> onClose) override;
};

namespace InfoViews {
// The modal, the row, the detail and the banner strip, drawn in code.
void Register();
}  // namespace InfoViews
