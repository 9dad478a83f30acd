#pragma once
// Explanations, loading-screen tips and comics, and the tutorial's steps,
// scripted actions and explanation pages.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/tree/AppData.h"
#include "model/master/MstBaseData.h"

class ResourceDownLoad;

// m_front_explain, rows grouped by front_explain_id: one explanation page.
class MstFrontExplainData : public MstBaseData {
public:
    enum class EXPLAIN_TYPE : int32_t { MODAL = 1, BALLON = 2 };

    MstFrontExplainData() = default;
    explicit MstFrontExplainData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(front_explain_id)}; }

    EXPLAIN_TYPE explainType() const { return static_cast<EXPLAIN_TYPE>(explain_type); }
    // Adds the page's picture (loader None) and its voice cue sheet (bound
    // for temporary use, read in the background); nothing for empty paths or
    // a null list.
    void AddDownload(ResourceDownLoad* list) const;

    int32_t front_explain_id = 0;
    int32_t front_explain_index = 0;
    int32_t explain_type = 0;
    bool is_back_grayout = false;
    std::string image_path;
    std::string voice_audio_path;
    std::string voice_cue_name;
};

// m_front_explain_panel, rows grouped by front_panel_name: the explanations
// a screen offers.
class MstFrontExplainPanelData : public MstBaseData {
public:
    MstFrontExplainPanelData() = default;
    explicit MstFrontExplainPanelData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(front_panel_name)}; }

    DateTime openDate() const { return OpenOrEarliest(open_date); }
    DateTime closeDate() const { return CloseOrLatest(close_date); }
    // Open at or before now and now before close.
    bool isReleased() const { return IsWithIn(openDate(), closeDate()); }
    // Every page of the explanation, in list order; nothing when the
    // explanation has no pages.
    void AddDownload(ResourceDownLoad* list) const;

    std::string front_panel_name;
    int32_t front_explain_id = 0;
    std::string open_date;
    std::string close_date;
    std::string release_condition;
};

// m_front_loading_tips (columns-and-rows form, grouped by group_id).
// Built from a row map: an absent integer reads as -1, an absent text as none.
class MstFrontLoadingTipsData : public MstBaseData {
public:
    MstFrontLoadingTipsData() = default;
    explicit MstFrontLoadingTipsData(const AppDataPtr& row) { SetData(row); }
    void SetData(const AppDataPtr& row) override;
    std::vector<AppValue> primaryKeys() const override { return {AppValue(groupId_)}; }

    int32_t frontLoadingMangaId() const { return frontLoadingMangaId_; }
    void set_frontLoadingMangaId(int32_t v) { frontLoadingMangaId_ = v; }
    int32_t groupId() const { return groupId_; }
    void set_groupId(int32_t v) { groupId_ = v; }
    const std::optional<std::string>& title() const { return title_; }
    void set_title(std::optional<std::string> v) { title_ = std::move(v); }
    const std::optional<std::string>& tips() const { return tips_; }
    void set_tips(std::optional<std::string> v) { tips_ = std::move(v); }

private:
    int32_t frontLoadingMangaId_ = 0;
    int32_t groupId_ = 0;
    std::optional<std::string> title_;
    std::optional<std::string> tips_;
};

// m_front_loading_manga (same form and grouping): a short comic.
class MstFrontLoadingMangaData : public MstBaseData {
public:
    MstFrontLoadingMangaData() = default;
    explicit MstFrontLoadingMangaData(const AppDataPtr& row) { SetData(row); }
    // "image_name", when present and not empty, names a file under
    // "loading/manga/" and wins over "image_path".
    void SetData(const AppDataPtr& row) override;
    std::vector<AppValue> primaryKeys() const override { return {AppValue(groupId_)}; }

    int32_t frontLoadingMangaId() const { return frontLoadingMangaId_; }
    void set_frontLoadingMangaId(int32_t v) { frontLoadingMangaId_ = v; }
    int32_t groupId() const { return groupId_; }
    void set_groupId(int32_t v) { groupId_ = v; }
    const std::optional<std::string>& title() const { return title_; }
    void set_title(std::optional<std::string> v) { title_ = std::move(v); }
    const std::optional<std::string>& imagePath() const { return imagePath_; }
    void set_imagePath(std::optional<std::string> v) { imagePath_ = std::move(v); }

private:
    int32_t frontLoadingMangaId_ = 0;
    int32_t groupId_ = 0;
    std::optional<std::string> title_;
    std::optional<std::string> imagePath_;
};

// m_tutorial_step, keyed by tutorial_step_id.
class MstTutorialStepData : public MstBaseData {
public:
    MstTutorialStepData() = default;
    explicit MstTutorialStepData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(tutorial_step_id)}; }

    // The step's navigation request, parsed once after reading; null for an
    // empty page.
    const AppDataPtr& pageParam() const { return pageParam_; }

    int32_t tutorial_step_id = 0;
    std::string tutorial_step_key;
    std::string step_description;
    std::string page;
    std::string tutorial_step_increment_api;

private:
    AppDataPtr pageParam_;
};

// m_front_tutorial_action, keyed by id: one scripted action.
class MstFrontTutorialActionData : public MstBaseData {
public:
    enum class BG_TYPE : int32_t { NONE = 0, CLEAR = 1, CLEAR_GRAY = 2 };
    enum class CHARA_TYPE : int32_t { NONE = 0, TAP_SCREEN = 1, THUMB_UP = 21, THUMB_MIDDLE = 22, THUMB_DOWN = 23 };

    MstFrontTutorialActionData() = default;
    explicit MstFrontTutorialActionData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(id)}; }

    // The parameters as a map of texts, built after reading; null for an
    // empty parameter.
    const AppDataPtr& parameterData() const { return parameterData_; }
    // Line breaks become "&"; then the pairs split at "&" into a map (the
    // key before the first "=", the rest the value).
    static std::string JoinLines(const std::string& parameter);

    int32_t id = 0;
    int32_t front_tutorial_action_id = 0;
    int32_t index = 0;
    std::string command;
    std::string parameter;
    int32_t bg_type = 0;
    bool isMaskClear = false;
    int32_t chara_type = 0;
    int32_t explain_id = 0;

private:
    AppDataPtr parameterData_;
};

// m_front_tutorial_explain, keyed by sec_id.
class MstFrontTutorialExplainData : public MstBaseData {
public:
    MstFrontTutorialExplainData() = default;
    explicit MstFrontTutorialExplainData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(sec_id)}; }

    int32_t sec_id = 0;
    int32_t explain_id = 0;
    int32_t chara_id = 0;
    int32_t page_index = 0;
    std::string description;
    std::string voice_file_name;
};
