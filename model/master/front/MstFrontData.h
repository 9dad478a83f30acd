#pragma once
// Screen-side master records: jump destinations (m_front_transition),
// banners (m_banner), help pages and categories (m_help, m_help_category),
// news categories (m_info_category) and warning texts (m_warning). The
// per-screen presentation rows (m_front_panel) use the navigation's own
// MstFrontPanelData.

#include <cstdint>
#include <string>
#include <vector>

#include "data/define/DefineApp.h"
#include "data/tree/AppData.h"
#include "model/master/MstBaseData.h"
#include "model/master/front/IBannerData.h"

// A navigation request written as a JSON object text.
namespace MstFrontPageRequest {
// The parsed tree; a tree holding nothing for text that is no JSON.
AppDataPtr Parse(const std::string& text);
}  // namespace MstFrontPageRequest

// m_front_transition, keyed by transition_id.
class MstFrontTransitionData : public MstBaseData {
public:
    MstFrontTransitionData() = default;
    explicit MstFrontTransitionData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(transition_id)}; }

    const std::string& webUrl() const { return web_url_android; }
    const std::string& webTitle() const { return web_title_android; }
    // Null for an empty page; else the page parsed anew (a tree holding
    // nothing when the text is no JSON).
    AppDataPtr pageParam() const;
    // Hands webUrl to the application's address opener, which accepts only
    // http and https addresses; false when it was refused.
    bool OpenWebPage() const;

    int32_t transition_id = 0;
    std::string transition_name;
    DEFINE_APP::TRANSITION_TYPE transition_type{};
    std::string page;
    std::string web_url_ios;
    std::string web_title_ios;
    std::string web_url_android;
    std::string web_title_android;
};

// m_banner, keyed by banner_id.
class MstBannerData : public MstBaseData, public IBannerData {
public:
    // Bits of display_place_id.
    struct DISPLAY_PLACE_ID {
        static constexpr int32_t HOME = 1;
        static constexpr int32_t QUEST_AREA = 2;
        static constexpr int32_t INFO = 4;
    };

    MstBannerData() = default;
    explicit MstBannerData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(banner_id)}; }

    int32_t baseBannerId() const override { return banner_id; }
    std::string baseImagePath() const override { return image_path; }
    int32_t baseTransitionId() const override { return transition_id; }
    int32_t baseOsType() const override { return os_type; }
    int32_t basePriority() const override { return priority; }
    std::string baseOpenDate() const override { return open_date; }
    std::string baseCloseDate() const override { return close_date; }
    int32_t baseTransitionInfoId() const override { return transition_info_id; }

    DateTime openData() const { return OpenOrEarliest(open_date); }
    DateTime closeData() const { return CloseOrLatest(close_date); }
    bool isExistCloseData() const { return !close_date.empty(); }
    // Shown at the place (a bit of DISPLAY_PLACE_ID) on this platform now.
    bool IsShownAt(int32_t place, DateTime now) const;

    int32_t banner_id = 0;
    std::string image_path;
    int32_t display_place_id = 0;
    int32_t transition_id = 0;
    int32_t transition_info_id = 0;
    int32_t front_scheme_id = 0;
    int32_t os_type = 0;
    int32_t priority = 0;
    std::string open_date;
    std::string close_date;
    int32_t badge_value = 0;
    int32_t badge_type = 0;
};

// m_help, keyed by help_id: one help page of up to four blocks.
class MstHelpData : public MstBaseData {
public:
    MstHelpData() = default;
    explicit MstHelpData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(help_id)}; }

    int32_t help_id = 0;
    std::string title;
    // Order inside the category, higher first.
    int32_t des_order = 0;
    int32_t category_id = 0;
    std::string image1, description1, image2, description2, image3, description3, image4, description4;
};

// m_help_category, keyed by category_id.
class MstHelpCategoryData : public MstBaseData {
public:
    MstHelpCategoryData() = default;
    explicit MstHelpCategoryData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(category_id)}; }

    int32_t category_id = 0;
    std::string name;
    int32_t des_order = 0;
    // The page list ends with the support-contact button.
    bool faq_flg = false;
};

// m_info_category, keyed by category_id.
class MstInfoCategoryData : public MstBaseData {
public:
    MstInfoCategoryData() = default;
    explicit MstInfoCategoryData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(category_id)}; }

    int32_t category_id = 0;
    std::string name;
};

// m_warning, keyed by warning_id.
class MstWarningData : public MstBaseData {
public:
    MstWarningData() = default;
    explicit MstWarningData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(warning_id)}; }

    int32_t warning_id = 0;
    std::string description;
};
