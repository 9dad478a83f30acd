/*
 * Binds the columns of the front tables to the fields of their records, and holds the few
 * decisions those records make themselves. Each Fields() builds its binding table once, and the
 * record constructors fill themselves from a row through MstRowReader. Page texts go through one
 * forgiving parser, which the tutorial steps use as well. Banner visibility is decided from place,
 * platform and period together.
 */
#include "model/master/front/MstFrontData.h"

#include "engine/platform/UrlOpener.h"
#include "frame/core/FrameServices.h"

AppDataPtr MstFrontPageRequest::Parse(const std::string& text) {
    try {
        // The shape is not checked here, so a caller that expects an object must test the tree for
        // a map before reading keys.
        return MiniJsonData::Deserialize(text);
    } catch (const std::exception&) {
        // Text that is no JSON gives a tree holding nothing, so a bad page
        // never fails a table or a jump.
        return MiniJsonData::Deserialize(std::nullopt);
    }
}

// The table is a function-local static, built on the first call and then shared by all rows of the
// type; the language makes that first build thread-safe. The texts are the column names in the
// data, so renaming a C++ member must leave them unchanged, and a new column needs both a member
// and an Add line. The other Fields() methods work the same way.
const FieldTable& MstFrontTransitionData::Fields() {
    using R = MstFrontTransitionData;
    static const auto table = FieldTableOf<R>("MstFrontTransitionData")
                                  .Add("transition_id", &R::transition_id)
                                  .Add("transition_name", &R::transition_name)
                                  .Add("transition_type", &R::transition_type)
                                  .Add("page", &R::page)
                                  .Add("web_url_ios", &R::web_url_ios)
                                  .Add("web_title_ios", &R::web_title_ios)
                                  .Add("web_url_android", &R::web_url_android)
                                  .Add("web_title_android", &R::web_title_android);
    return table;
}

// Null means that no page was given. Text that fails to parse still yields a non-null tree, so a
// null test alone does not show that there is a usable request.
AppDataPtr MstFrontTransitionData::pageParam() const {
    if (page.empty()) return nullptr;
    return MstFrontPageRequest::Parse(page);
}

// Needs the frame services to be set up with a urlOpener first, as it is used without a null test.
bool MstFrontTransitionData::OpenWebPage() const { return FrameServices::Get().urlOpener->OpenURL(webUrl()); }

// The dates stay text in the record; openData() and closeData() convert them each time they are
// called.
const FieldTable& MstBannerData::Fields() {
    using R = MstBannerData;
    static const auto table = FieldTableOf<R>("MstBannerData")
                                  .Add("banner_id", &R::banner_id)
                                  .Add("image_path", &R::image_path)
                                  .Add("display_place_id", &R::display_place_id)
                                  .Add("transition_id", &R::transition_id)
                                  .Add("transition_info_id", &R::transition_info_id)
                                  .Add("front_scheme_id", &R::front_scheme_id)
                                  .Add("os_type", &R::os_type)
                                  .Add("priority", &R::priority)
                                  .Add("open_date", &R::open_date)
                                  .Add("close_date", &R::close_date)
                                  .Add("badge_value", &R::badge_value)
                                  .Add("badge_type", &R::badge_type);
    return table;
}

// All three conditions must hold. Place and platform are bit masks: display_place_id 5 is HOME (1)
// plus INFO (4), so place 4 gives 5 & 4 = 4 and passes, while QUEST_AREA gives 5 & 2 = 0 and
// fails. A mask of 0 on either side matches nothing. The caller passes the time in, so one list
// can be judged at one moment.
bool MstBannerData::IsShownAt(int32_t place, DateTime now) const {
    return (display_place_id & place) >= 1 && (os_type & static_cast<int32_t>(DEFINE_APP::currentOSType)) >= 1 &&
           IsWithIn(openData(), closeData(), now);
}

// The four picture and text blocks are fixed columns, so a fifth would need new members and new
// Add lines.
const FieldTable& MstHelpData::Fields() {
    using R = MstHelpData;
    static const auto table = FieldTableOf<R>("MstHelpData")
                                  .Add("help_id", &R::help_id)
                                  .Add("title", &R::title)
                                  .Add("des_order", &R::des_order)
                                  .Add("category_id", &R::category_id)
                                  .Add("image1", &R::image1)
                                  .Add("description1", &R::description1)
                                  .Add("image2", &R::image2)
                                  .Add("description2", &R::description2)
                                  .Add("image3", &R::image3)
                                  .Add("description3", &R::description3)
                                  .Add("image4", &R::image4)
                                  .Add("description4", &R::description4);
    return table;
}

// This des_order ranks the categories among themselves; the pages inside a category are ranked by
// their own column.
const FieldTable& MstHelpCategoryData::Fields() {
    using R = MstHelpCategoryData;
    static const auto table = FieldTableOf<R>("MstHelpCategoryData")
                                  .Add("category_id", &R::category_id)
                                  .Add("name", &R::name)
                                  .Add("des_order", &R::des_order)
                                  .Add("faq_flg", &R::faq_flg);
    return table;
}

const FieldTable& MstInfoCategoryData::Fields() {
    using R = MstInfoCategoryData;
    static const auto table =
        FieldTableOf<R>("MstInfoCategoryData").Add("category_id", &R::category_id).Add("name", &R::name);
    return table;
}

const FieldTable& MstWarningData::Fields() {
    using R = MstWarningData;
    static const auto table =
        FieldTableOf<R>("MstWarningData").Add("warning_id", &R::warning_id).Add("description", &R::description);
    return table;
}
