#pragma once
// Runs after every login behind the loading overlays: applies the server's
// remove list, fetches the user tables the client lacks, moves the tutorial
// past steps already seen, downloads in two stages chosen by the tutorial
// step, then hands over to the tutorial, or to the login bonus and the home
// page (or the resume confirmation of a suspended quest run).

#include <cstdint>
#include <memory>
#include <string>

#include "frame/nav/PanelController.h"

class MultiResourceDownload;
class Text;

namespace PrepareRules {
constexpr const char* kTutorialTables =
    "user_param_leader,user_card,user_chara,user_chara_costume,user_deck,user_favorite_deck,user_growboard_sheet,"
    "user_item,user_quest,user_story_main,user_room,user_room_deck,user_room_item,user_room_status,user_story_chara";
constexpr const char* kTables = "user_chara,user_card,user_deck,user_quest,user_item,user_favorite_deck";

// The step ids of the keys the page compares with (-1 when a key is absent).
struct Steps {
    int32_t start = -1, firstMovie = -1, secondMovie = -1, firstDlMovie = -1, secondDlMovie = -1;
    static Steps FromMaster();
};
enum class SecondStage { None, First, Normal };
SecondStage SecondStageFor(int32_t step, const Steps& steps);
// Whether the start of the downloads first posts "tutorial/step/update".
bool AdvancesBeforeDownload(int32_t step, const Steps& steps, bool skipWorldMovie, bool skipOpeningMovie);
}  // namespace PrepareRules

class PrepareTopPanelController : public PanelController {
public:
    std::shared_ptr<MultiResourceDownload> multiResourceDownload;
    Handle<Text> txtStatus;

    void RemoveFile();
    void ResourceDownloadCharaEnd();
    std::string GetUserTableByTutorialStep() const;
    void ResourceDownloadPrep();
    void ResourceDownloadAllStart();
    void ResourceDownloadAllEnd();
    void Next();
    static void CheckRestore();
    static void GoNext();

protected:
    void ViewActionPrep() override;
    void ViewActionWillAppear() override;

private:
    void AfterUserTables();
    void PostStepUpdate(std::function<void()> then);
    void SetStatus(const std::string& text);
};

void RegisterPrepareTemplates();
