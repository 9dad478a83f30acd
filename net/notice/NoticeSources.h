#pragma once
// What the notice feed and its modals read of the master tables: story
// names for released stories, mission titles for toasts, and the stamina
// and friend caps of a player rank. The game data model may install its own
// lookup (SetCurrent); the default reads the stored table files through the
// master-data pack, keyed by their primary keys, and answers none for a
// missing row or an unreadable table (the reason is logged).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct NoticeUserRankRow {
    int32_t stamina_max = 0;
    int32_t friend_max = 0;
};

class INoticeSources {
public:
    virtual ~INoticeSources() = default;
    // story_name of m_story_main / m_story_event.
    virtual std::optional<std::string> MainStoryName(int32_t mainStoryId) = 0;
    virtual std::optional<std::string> EventStoryName(int32_t eventStoryId) = 0;
    // title of m_mission.
    virtual std::optional<std::string> MissionTitle(int32_t missionId) = 0;
    // The m_user_rank row of a rank.
    virtual std::optional<NoticeUserRankRow> UserRank(int32_t rank) = 0;

    // NetServices' noticeSources, else the table reader.
    static INoticeSources& Current();
};

class MasterTableNoticeSources : public INoticeSources {
public:
    std::optional<std::string> MainStoryName(int32_t mainStoryId) override;
    std::optional<std::string> EventStoryName(int32_t eventStoryId) override;
    std::optional<std::string> MissionTitle(int32_t missionId) override;
    std::optional<NoticeUserRankRow> UserRank(int32_t rank) override;
};
