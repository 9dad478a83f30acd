/*
 * Binds the columns of the story master tables to C++ members and hands out the tables themselves.
 * Each row type publishes a field table that pairs column names with member pointers, and
 * StoryMasterTables asks the master-data pack for a table by name, row type and key type. Two
 * texts that pack several values into one string, background image paths and positions, are cut at
 * commas by a shared splitter, with different rules for bad input: blank image paths are dropped,
 * while a malformed position throws. An episode finds its chapter number by going back through the
 * tables singleton.
 */
#include "model/master/story/MstStoryData.h"

#include <stdexcept>

#include "data/tree/ScalarText.h"

// ---- field tables ----

const FieldTable& MstStoryBaseData::Fields() {
    using R = MstStoryBaseData;
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. Initialisation of a local static is thread-safe in C++11 and later.
    static const auto table = FieldTableOf<R>("MstStoryBaseData")
                                  .Add("scene_id", &R::scene_id)
                                  .Add("story_no", &R::story_no)
                                  .Add("bg_img_file_path", &R::bg_img_file_path)
                                  .Add("story_name", &R::story_name)
                                  .Add("story_summary", &R::story_summary)
                                  .Add("audio_file_names", &R::audio_file_names)
                                  .Add("first_bonus_item_group_id", &R::first_bonus_item_group_id)
                                  .Add("released_at", &R::released_at);
    return table;
}

const FieldTable& MstStoryMainEpisodeData::Fields() {
    using R = MstStoryMainEpisodeData;
    // AddBase brings in the columns bound for MstStoryBaseData, so a table lists just its own
    // extra ones. A shared column belongs in the base table, not in each derived one.
    static const auto table = FieldTableOf<R>("MstStoryMainEpisodeData")
                                  .AddBase<MstStoryBaseData>()
                                  .Add("main_story_id", &R::main_story_id)
                                  .Add("chapter_id", &R::chapter_id)
                                  .Add("first_clear_photo_id", &R::first_clear_photo_id)
                                  .Add("is_voice", &R::is_voice)
                                  .Add("chara_ids", &R::chara_ids)
                                  .Add("release_condition", &R::release_condition)
                                  .Add("release_message", &R::release_message);
    return table;
}

const FieldTable& MstStoryCharaData::Fields() {
    using R = MstStoryCharaData;
    static const auto table = FieldTableOf<R>("MstStoryCharaData")
                                  .AddBase<MstStoryBaseData>()
                                  .Add("chara_story_id", &R::chara_story_id)
                                  .Add("chara_id", &R::chara_id)
                                  .Add("card_id", &R::card_id);
    return table;
}

const FieldTable& MstStoryEvent::Fields() {
    using R = MstStoryEvent;
    static const auto table = FieldTableOf<R>("MstStoryEvent")
                                  .AddBase<MstStoryBaseData>()
                                  .Add("event_story_id", &R::event_story_id)
                                  .Add("event_id", &R::event_id)
                                  .Add("story_type", &R::story_type);
    return table;
}

const FieldTable& MstFrontTutorialStoryData::Fields() {
    using R = MstFrontTutorialStoryData;
    static const auto table = FieldTableOf<R>("MstFrontTutorialStoryData")
                                  .AddBase<MstStoryBaseData>()
                                  .Add("id", &R::id)
                                  .Add("story_id", &R::story_id)
                                  .Add("chara_id", &R::chara_id);
    return table;
}

const FieldTable& MstStoryMainPartData::Fields() {
    using R = MstStoryMainPartData;
    static const auto table = FieldTableOf<R>("MstStoryMainPartData")
                                  .AddBase<MstStoryBaseData>()
                                  .Add("part_id", &R::part_id)
                                  .Add("part_no", &R::part_no)
                                  .Add("part_type", &R::part_type)
                                  .Add("part_name", &R::part_name);
    return table;
}

const FieldTable& MstStoryMainChapterData::Fields() {
    using R = MstStoryMainChapterData;
    static const auto table = FieldTableOf<R>("MstStoryMainChapterData")
                                  .AddBase<MstStoryBaseData>()
                                  .Add("chapter_id", &R::chapter_id)
                                  .Add("part_id", &R::part_id)
                                  .Add("chapter_no", &R::chapter_no)
                                  .Add("chapter_type", &R::chapter_type)
                                  .Add("chapter_name", &R::chapter_name);
    return table;
}

const FieldTable& MstAdventureActorData::Fields() {
    using R = MstAdventureActorData;
    // No AddBase here: actor rows carry none of the shared story columns such as story_no or
    // released_at.
    static const auto table = FieldTableOf<R>("MstAdventureActorData")
                                  .Add("id", &R::id)
                                  .Add("actor_id", &R::actor_id)
                                  .Add("pose_id", &R::pose_id)
                                  .Add("image_path", &R::image_path)
                                  .Add("base_pos", &R::base_pos)
                                  .Add("face_pos", &R::face_pos);
    return table;
}

const FieldTable& MstAdventureSceneData::Fields() {
    using R = MstAdventureSceneData;
    // The ten arguments are bound one by one under generic names; what they mean is not settled
    // here, so keep each number paired with the member of the same number.
    static const auto table = FieldTableOf<R>("MstAdventureSceneData")
                                  .Add("id", &R::id)
                                  .Add("scene_id", &R::scene_id)
                                  .Add("sequence_no", &R::sequence_no)
                                  .Add("command_name", &R::command_name)
                                  .Add("arg_0", &R::arg_0)
                                  .Add("arg_1", &R::arg_1)
                                  .Add("arg_2", &R::arg_2)
                                  .Add("arg_3", &R::arg_3)
                                  .Add("arg_4", &R::arg_4)
                                  .Add("arg_5", &R::arg_5)
                                  .Add("arg_6", &R::arg_6)
                                  .Add("arg_7", &R::arg_7)
                                  .Add("arg_8", &R::arg_8)
                                  .Add("arg_9", &R::arg_9);
    return table;
}
namespace {

// Compares plain ASCII characters instead of calling std::isspace, so the result does not depend
// on the locale and bytes of multi-byte text, which may be negative as char, are simply not blank.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Narrows the half-open range [b, e) from both ends. For an all-blank text b reaches e, the second
// loop does not run, and the result is empty.
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Keeps empty parts, so n commas give n + 1 parts: "a,,b" gives "a", "", "b", and an empty text
// gives one empty part. Callers must deal with the empty ones; nothing is trimmed here.
std::vector<std::string> SplitComma(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, comma - start));
        // After a trailing comma start equals text.size(). That is still a valid position for find
        // and substr, so "a," ends with an empty part rather than an exception.
        start = comma + 1;
    }
}

}  // namespace

// Splits on each call and keeps the order of the text. " a.png, ,b.png" gives "a.png" and "b.png":
// parts are trimmed first, then dropped if nothing is left, so positions in the list can differ
// from positions in the text.
std::vector<std::string> MstStoryBaseData::bgImgList() const {
    std::vector<std::string> list;
    if (bg_img_file_path.empty()) return list;
    for (const std::string& part : SplitComma(bg_img_file_path)) {
        std::string trimmed = Trim(part);
        if (!trimmed.empty()) list.push_back(std::move(trimmed));
    }
    return list;
}

// Goes through the chapter table on every call instead of storing the number in the episode. The
// row for chapter_id must exist, as the result of at() is dereferenced without a check.
int32_t MstStoryMainEpisodeData::chapterNo() const {
    return StoryMasterTables::instance().storyMainChapter()->at(chapter_id)->chapter_no;
}

// Turns "10,-5" into {10, -5}. Parts after the second are ignored, so "1,2,3" gives {1, 2}. Unlike
// bgImgList, it hands the parts to the number parser untrimmed.
Vector2 MstAdventureActorData::ParsePos(const std::string& text) {
    const std::vector<std::string> parts = SplitComma(text);
    // An empty text also ends here, since it splits into a single part.
    if (parts.size() < 2) throw std::invalid_argument("position is not \"x,y\": \"" + text + "\"");
    const std::optional<float> x = ScalarText::ParseFloat(parts[0]);
    const std::optional<float> y = ScalarText::ParseFloat(parts[1]);
    // Both values are checked before either optional is dereferenced, so a half-readable position
    // is refused as a whole instead of getting a zero.
    if (!x || !y) throw std::invalid_argument("position has a part that is no number: \"" + text + "\"");
    return {*x, *y};
}

// ---- tables ----

StoryMasterTables& StoryMasterTables::instance() { return MasterDataPack::instance().Extension<StoryMasterTables>(); }

// The table name is plain text, so the compiler cannot tell whether it fits the row type beside
// it; change the two together, along with the slot member.
StoryMasterTables::Slot<StoryMasterTables::KV<int32_t, MstStoryMainPartData>> StoryMasterTables::storyMainPart() {
    return pack_.ShapeKV<int32_t, MstStoryMainPartData>("m_story_main_part", storyMainPart_);
}
// chapterNo() looks rows up here by chapter_id, so the key has to remain the chapter's id and not
// its chapter_no.
StoryMasterTables::Slot<StoryMasterTables::KV<int32_t, MstStoryMainChapterData>> StoryMasterTables::storyMainChapter() {
    return pack_.ShapeKV<int32_t, MstStoryMainChapterData>("m_story_main_chapter", storyMainChapter_);
}
// Rows of m_story_main are episodes; parts and chapters have tables of their own.
StoryMasterTables::Slot<StoryMasterTables::KV<int32_t, MstStoryMainEpisodeData>> StoryMasterTables::storyMain() {
    return pack_.ShapeKV<int32_t, MstStoryMainEpisodeData>("m_story_main", storyMain_);
}
StoryMasterTables::Slot<StoryMasterTables::KV<int32_t, MstStoryCharaData>> StoryMasterTables::storyChara() {
    return pack_.ShapeKV<int32_t, MstStoryCharaData>("m_story_chara", storyChara_);
}
StoryMasterTables::Slot<StoryMasterTables::KV<int32_t, MstStoryEvent>> StoryMasterTables::storyEvent() {
    return pack_.ShapeKV<int32_t, MstStoryEvent>("m_story_event", storyEvent_);
}
StoryMasterTables::Slot<StoryMasterTables::KV<int32_t, MstFrontTutorialStoryData>>
StoryMasterTables::frontTutorialStory() {
    return pack_.ShapeKV<int32_t, MstFrontTutorialStoryData>("m_front_tutorial_story", frontTutorialStory_);
}
// Shaped with two int32_t keys, where the other tables here take one, so a lookup by a single id
// does not name one row.
StoryMasterTables::Slot<StoryMasterTables::KKV<int32_t, int32_t, MstAdventureActorData>>
StoryMasterTables::storyActor() {
    return pack_.ShapeKKV<int32_t, int32_t, MstAdventureActorData>("m_story_actor", storyActor_);
}
