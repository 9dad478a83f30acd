/*
 * Fills the explanation, loading-screen and tutorial records and queues the files that
 * explanations need. Most records are filled through field tables, two of which end with an
 * AfterRead step that derives a parsed tree from a text column. The loading tips and comics
 * instead read their row map directly in SetData. For downloads, a panel row looks up its
 * explanation's pages in FrontMasterTables, and each page adds its own files to the list.
 */
#include "model/master/front/MstFrontExplainData.h"

#include "data/util/UtilAppData.h"
#include "model/master/front/FrontMasterTables.h"
#include "model/master/front/MstFrontData.h"
#include "net/download/ResourceDownLoad.h"

namespace {

// Keeps an absent column apart from an empty one: a null row, a row that is no map or a missing
// key gives none, while a key that is present is converted to text.
std::optional<std::string> TextOf(const AppDataPtr& row, std::string_view key) {
    if (!row || !row->isMap() || !row->ContainsKey(key)) return std::nullopt;
    return AppData::ToString(row->Item(key));
}

// Gives -1 when there is nothing to read, so a missing id differs from an id of 0. The members'
// own default of 0 remains only in objects built without a row.
int32_t IntOf(const AppDataPtr& row, std::string_view key) {
    if (!row || !row->isMap() || !row->ContainsKey(key)) return -1;
    return AppData::ToInt(row->Item(key));
}

// Every line break ("\r\n", "\n" or "\r") replaced by "&".
std::string LinesToAmpersands(const std::string& s) {
    std::string out;
    // Each break becomes one character and other characters are copied, so the result is never
    // longer than the input.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            out += '&';
            // Skips the second half of "\r\n" so that the pair counts as one break: "a=1\r\nb=2"
            // becomes "a=1&b=2", not "a=1&&b=2". Two separate breaks, as in "a\n\nb", still give
            // two ampersands.
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else if (s[i] == '\n') {
            out += '&';
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

// ---- explanations ----

const FieldTable& MstFrontExplainData::Fields() {
    using R = MstFrontExplainData;
    // explain_type is bound as a plain number and explainType() merely casts it, so code that
    // switches on the enum can meet values it does not name.
    static const auto table = FieldTableOf<R>("MstFrontExplainData")
                                  .Add("front_explain_id", &R::front_explain_id)
                                  .Add("front_explain_index", &R::front_explain_index)
                                  .Add("explain_type", &R::explain_type)
                                  .Add("is_back_grayout", &R::is_back_grayout)
                                  .Add("image_path", &R::image_path)
                                  .Add("voice_audio_path", &R::voice_audio_path)
                                  .Add("voice_cue_name", &R::voice_cue_name);
    return table;
}

// Picture and voice are independent: a page with only one of the paths adds just that file.
void MstFrontExplainData::AddDownload(ResourceDownLoad* list) const {
    if (!list) return;
    if (!image_path.empty()) list->AddImage(image_path, DEFINE_APP::ACCESS::LOADER_TYPE::None);
    if (!voice_audio_path.empty()) list->AddAcb(voice_audio_path, CRI_BIND_TYPE::TEMP, true);
}

const FieldTable& MstFrontExplainPanelData::Fields() {
    using R = MstFrontExplainPanelData;
    static const auto table = FieldTableOf<R>("MstFrontExplainPanelData")
                                  .Add("front_panel_name", &R::front_panel_name)
                                  .Add("front_explain_id", &R::front_explain_id)
                                  .Add("open_date", &R::open_date)
                                  .Add("close_date", &R::close_date)
                                  .Add("release_condition", &R::release_condition);
    return table;
}

void MstFrontExplainPanelData::AddDownload(ResourceDownLoad* list) const {
    // The slot is held in a local because the pages pointer below leads into its table and is used
    // until the loop ends. The table comes from the current pack, whichever pack this row was read
    // from.
    auto explain = FrontMasterTables::instance().frontExplain();
    const auto* pages = explain->Find(front_explain_id);
    if (!pages) return;
    for (const auto& page : *pages) page->AddDownload(list);
}

// ---- loading tips and comics ----

void MstFrontLoadingTipsData::SetData(const AppDataPtr& row) {
    frontLoadingMangaId_ = IntOf(row, "front_loading_manga_id");
    groupId_ = IntOf(row, "group_id");
    title_ = TextOf(row, "title");
    tips_ = TextOf(row, "tips");
}

void MstFrontLoadingMangaData::SetData(const AppDataPtr& row) {
    frontLoadingMangaId_ = IntOf(row, "front_loading_manga_id");
    groupId_ = IntOf(row, "group_id");
    title_ = TextOf(row, "title");
    // Takes image_path first as the fallback; the block below replaces it when image_name has
    // text.
    imagePath_ = TextOf(row, "image_path");
    if (row && row->isMap() && row->ContainsKey("image_name")) {
        const std::optional<std::string> name = TextOf(row, "image_name");
        // For example, image_name "ep1" gives "loading/manga/ep1"; no file extension is added. An
        // empty image_name leaves the path from image_path in place.
        if (name && !name->empty()) imagePath_ = "loading/manga/" + *name;
    }
}

// ---- tutorial ----

const FieldTable& MstTutorialStepData::Fields() {
    using R = MstTutorialStepData;
    static const auto table = FieldTableOf<R>("MstTutorialStepData")
                                  .Add("tutorial_step_id", &R::tutorial_step_id)
                                  .Add("tutorial_step_key", &R::tutorial_step_key)
                                  .Add("step_description", &R::step_description)
                                  .Add("page", &R::page)
                                  .Add("tutorial_step_increment_api", &R::tutorial_step_increment_api)
                                  .AfterRead([](R& r) {
                                      // Runs once per row read, so pageParam() can hand out a
                                      // reference without parsing again. Changing page afterwards
                                      // does not update the tree.
                                      if (!r.page.empty()) r.pageParam_ = MstFrontPageRequest::Parse(r.page);
                                  });
    return table;
}

// Makes the file-local line joining reachable from the class, so that AfterRead and outside
// callers share one rule.
std::string MstFrontTutorialActionData::JoinLines(const std::string& parameter) { return LinesToAmpersands(parameter); }

const FieldTable& MstFrontTutorialActionData::Fields() {
    using R = MstFrontTutorialActionData;
    static const auto table = FieldTableOf<R>("MstFrontTutorialActionData")
                                  .Add("id", &R::id)
                                  .Add("front_tutorial_action_id", &R::front_tutorial_action_id)
                                  .Add("index", &R::index)
                                  .Add("command", &R::command)
                                  .Add("parameter", &R::parameter)
                                  .Add("bg_type", &R::bg_type)
                                  .Add("isMaskClear", &R::isMaskClear)
                                  .Add("chara_type", &R::chara_type)
                                  .Add("explain_id", &R::explain_id)
                                  .AfterRead([](R& r) {
                                      // Leaving early keeps parameterData_ null, which is how a
                                      // reader can tell that the action has no parameters.
                                      if (r.parameter.empty()) return;
                                      // The joined text replaces the original, so parameter holds
                                      // no line breaks after reading. This must come before the
                                      // split, which knows only "&": "x=1\ny=2" becomes "x=1&y=2"
                                      // and then a map with x as "1" and y as "2". An "&" inside a
                                      // value splits there too.
                                      r.parameter = JoinLines(r.parameter);
                                      r.parameterData_ = UtilAppData::GetAppDataParameter(r.parameter, "&", "");
                                  });
    return table;
}

// The key is sec_id, so finding the pages of one explain_id takes a scan of the table, not a key
// lookup.
const FieldTable& MstFrontTutorialExplainData::Fields() {
    using R = MstFrontTutorialExplainData;
    static const auto table = FieldTableOf<R>("MstFrontTutorialExplainData")
                                  .Add("sec_id", &R::sec_id)
                                  .Add("explain_id", &R::explain_id)
                                  .Add("chara_id", &R::chara_id)
                                  .Add("page_index", &R::page_index)
                                  .Add("description", &R::description)
                                  .Add("voice_file_name", &R::voice_file_name);
    return table;
}
