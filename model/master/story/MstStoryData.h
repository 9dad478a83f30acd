#pragma once
// The story tables: parts, chapters and episodes of the main story,
// character and card stories, event stories, the tutorial's story, the
// actors' pictures, and the command rows of a story script.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/master/MasterTableGroup.h"
#include "engine/core/Math.h"
#include "data/master/MasterDataPack.h"
#include "model/master/MstBaseData.h"

// The columns every episode table shares.
class MstStoryBaseData : public MstBaseData {
public:
    static const FieldTable& Fields();

    // bg_img_file_path split at ",", each part trimmed; empty parts left out.
    std::vector<std::string> bgImgList() const;
    DateTime releasedDate() const { return StrictDate(released_at); }

    int32_t scene_id = 0;
    // Shown as "第{0}話".
    int32_t story_no = 0;
    std::string bg_img_file_path;
    std::string story_name;
    std::string story_summary;
    std::string audio_file_names;
    int32_t first_bonus_item_group_id = 0;
    std::string released_at;
};

// m_story_main, keyed by main_story_id.
class MstStoryMainEpisodeData : public MstStoryBaseData {
public:
    MstStoryMainEpisodeData() = default;
    explicit MstStoryMainEpisodeData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(main_story_id)}; }

    // chapter_no of the episode's chapter; std::out_of_range when the chapter
    // row is missing.
    int32_t chapterNo() const;

    int32_t main_story_id = 0;
    int32_t chapter_id = 0;
    int32_t first_clear_photo_id = 0;
    int32_t is_voice = 0;
    int32_t chara_ids = 0;
    std::string release_condition;
    std::string release_message;
};

// m_story_chara, keyed by chara_story_id.
class MstStoryCharaData : public MstStoryBaseData {
public:
    MstStoryCharaData() = default;
    explicit MstStoryCharaData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(chara_story_id)}; }

    int32_t chara_story_id = 0;
    int32_t chara_id = 0;
    // The card whose story it is; 0 for the character's own story.
    int32_t card_id = 0;
};

// m_story_event, keyed by event_story_id.
class MstStoryEvent : public MstStoryBaseData {
public:
    MstStoryEvent() = default;
    explicit MstStoryEvent(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(event_story_id)}; }

    int32_t event_story_id = 0;
    int32_t event_id = 0;
    // 1 marks the event's prologue.
    int32_t story_type = 0;
};

// m_front_tutorial_story, keyed by id.
class MstFrontTutorialStoryData : public MstStoryBaseData {
public:
    MstFrontTutorialStoryData() = default;
    explicit MstFrontTutorialStoryData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(id)}; }

    int32_t id = 0;
    int32_t story_id = 0;
    int32_t chara_id = 0;
};

// m_story_main_part, keyed by part_id.
class MstStoryMainPartData : public MstStoryBaseData {
public:
    MstStoryMainPartData() = default;
    explicit MstStoryMainPartData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(part_id)}; }

    int32_t part_id = 0;
    int32_t part_no = 0;
    int32_t part_type = 0;
    std::string part_name;
};

// m_story_main_chapter, keyed by chapter_id.
class MstStoryMainChapterData : public MstStoryBaseData {
public:
    MstStoryMainChapterData() = default;
    explicit MstStoryMainChapterData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(chapter_id)}; }

    int32_t chapter_id = 0;
    int32_t part_id = 0;
    // Shown in the episode header and used in the script path.
    int32_t chapter_no = 0;
    int32_t chapter_type = 0;
    std::string chapter_name;
};

// m_story_actor, keyed by actor_id then pose_id: a picture of an actor.
class MstAdventureActorData : public MstBaseData {
public:
    MstAdventureActorData() = default;
    explicit MstAdventureActorData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(actor_id), AppValue(pose_id)}; }

    // "x,y" as a vector, parsed on each call; std::invalid_argument for a
    // text without "," or with a part that is no number.
    Vector2 basePos() const { return ParsePos(base_pos); }
    Vector2 facePos() const { return ParsePos(face_pos); }
    static Vector2 ParsePos(const std::string& text);

    int32_t id = 0;
    int32_t actor_id = 0;
    int32_t pose_id = 0;
    std::string image_path;
    std::string base_pos;
    std::string face_pos;
};

// One command row of a story script, filled from the script's header
// names by the story loader.
class MstAdventureSceneData : public MstBaseData {
public:
    MstAdventureSceneData() = default;
    explicit MstAdventureSceneData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(id)}; }

    // The ten arguments, a new array on each call.
    std::array<std::string, 10> argArray() const {
        return {arg_0, arg_1, arg_2, arg_3, arg_4, arg_5, arg_6, arg_7, arg_8, arg_9};
    }

    int32_t id = 0;
    int32_t scene_id = 0;
    int32_t sequence_no = 0;
    std::string command_name;
    std::string arg_0, arg_1, arg_2, arg_3, arg_4, arg_5, arg_6, arg_7, arg_8, arg_9;
};

// The story tables in the master-data pack.
class StoryMasterTables : public MasterTableGroup {
public:
    explicit StoryMasterTables(MasterDataPack& pack) : MasterTableGroup(pack) {}
    static StoryMasterTables& instance();

    Slot<KV<int32_t, MstStoryMainPartData>> storyMainPart();
    Slot<KV<int32_t, MstStoryMainChapterData>> storyMainChapter();
    Slot<KV<int32_t, MstStoryMainEpisodeData>> storyMain();
    Slot<KV<int32_t, MstStoryCharaData>> storyChara();
    Slot<KV<int32_t, MstStoryEvent>> storyEvent();
    Slot<KV<int32_t, MstFrontTutorialStoryData>> frontTutorialStory();
    // actor_id -> pose_id -> picture
    Slot<KKV<int32_t, int32_t, MstAdventureActorData>> storyActor();

private:
    Slot<KV<int32_t, MstStoryMainPartData>> storyMainPart_;
    Slot<KV<int32_t, MstStoryMainChapterData>> storyMainChapter_;
    Slot<KV<int32_t, MstStoryMainEpisodeData>> storyMain_;
    Slot<KV<int32_t, MstStoryCharaData>> storyChara_;
    Slot<KV<int32_t, MstStoryEvent>> storyEvent_;
    Slot<KV<int32_t, MstFrontTutorialStoryData>> frontTutorialStory_;
    Slot<KKV<int32_t, int32_t, MstAdventureActorData>> storyActor_;
};
