#pragma once
// The tutorial driver. The server owns the tutorial step; each step names
// the page it takes place on and the request that completes it. Scripted
// rows grouped by action (step / 100) run one after the other: each row
// sets up the overlay (curtain, explanation) and its command word's handler
// runs. Requests during the tutorial carry the step the client expects to
// reach (GetNextTutorialStep). Five preferences keep the player's tutorial
// choices on the device.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/services/OutsideServices.h"
#include "base/LayerServices.h"
#include "frame/core/ITutorial.h"
#include "model/master/front/MstFrontExplainData.h"
#include "net/access/NetServices.h"
#include "story/tutorial/ITutorialOverlay.h"

class PanelController;

// One row with the handler of its command word.
class TutorialCommand {
public:
    using Handler = std::function<void(const std::shared_ptr<const MstFrontTutorialActionData>&)>;
    void Initialize(std::shared_ptr<const MstFrontTutorialActionData> row, Handler handler) {
        actionData = std::move(row);
        expired = std::move(handler);
    }
    void Expire() const {
        if (expired) expired(actionData);
    }
    std::shared_ptr<const MstFrontTutorialActionData> actionData;
    Handler expired;
};

class TutorialManager final : public ITutorialManager {
public:
    static constexpr int32_t kDefaultFavoriteId = 1;
    static constexpr int32_t kDefaultCardId = 40081001;
    static constexpr const char* kStepUpdateApi = "tutorial/step/update";
    static constexpr const char* kCharaIdKey = "tutorialCharaId";
    static constexpr const char* kCardIdKey = "tutorialCardId";
    static constexpr const char* kSupportUserKey = "tutorialSupportUser";
    static constexpr const char* kSkipWorldMovieKey = "skipWorldMovie";
    static constexpr const char* kSkipOpeningMovieKey = "skipOpeningMovie";

    // `world` reaches the running client (the scene, the request queue,
    // the overlay); it must outlive the manager.
    explicit TutorialManager(ITutorialWorld& world);

    // ---- ITutorialState / ITutorialManager ----
    bool isTutorial() override;
    void ApiTutorialBlank(std::function<void()> done, AppValue params = AppValue()) override;
    void NextPage() override { TryNextPage(); }
    void ShowTutorialExplain(int32_t explainId, std::function<void()> done) override;
    void NextCommand() override { NextCommand(nullptr); }
    int32_t GetNextTutorialStep(const std::string& apiName, int32_t currentTutorialStep) override;
    const MstFrontTutorialActionData* currentCommand() override { return currentCommand_.get(); }
    int32_t favoriteId() override;
    void SetFavoriteId(int32_t charaId) override;
    int32_t cardId() override;
    void SetCardId(int32_t cardId) override;
    std::shared_ptr<SupportUserParamData> supportUserParamData() override;
    void SetSupportUserParamData(const std::shared_ptr<SupportUserParamData>& user) override;
    bool skipWorldMovie() override;
    void SetSkipWorldMovie(bool value) override;
    bool skipOpeningMovie() override;
    void SetSkipOpeningMovie(bool value) override;
    void AddMaskObject(SceneObject* target, bool isShowArrow) override;
    void AddMaskObject(SceneObject* target, int32_t arrowDirection, Vector2 targetSize) override;
    SceneObject* TutorialCopyObj(SceneObject* source) override;
    Button* TutorialCopyButton(SceneObject* source) override;
    void ReturnMaskAll() override {}
    void ReturnMaskAll2() override;
    void ChangePanel() override;

    // Runs the next row; a panel, when given, also receives a row meant for panels.
    void NextCommand(PanelController* panel);
    // Goes to the page of the current step; false outside the tutorial or
    // for a step the table lacks.
    bool TryNextPage();
    // Deletes the five preferences and saves.
    static void DeleteSaveData();
    void DeleteTutorialSaveData() override { DeleteSaveData(); }

    // The request layer's tutorial hook: the step id of every request.
    IAccessTutorialHook& accessHook() { return hook_; }

    int32_t currentActionId() const { return currentActionId_; }
    int32_t index() const { return index_; }
    // The end of a tutorial story: the tutorial goes on (the story page's
    // way back for stories chosen from page parameters).
    void CallbackAdv();
    // Rows per action id, in table order; built on first use.
    const std::map<int32_t, std::vector<TutorialCommand>>& commands();

private:
    class AccessHook final : public IAccessTutorialHook {
    public:
        explicit AccessHook(TutorialManager& m) : manager_(m) {}
        int32_t GetNextTutorialStep(const std::string& command, int32_t step) override {
            return manager_.GetNextTutorialStep(command, step);
        }
        // The step's attribution event, and the analytics entry points (which
        // do nothing, as no analytics service is part of the game).
        void EventTokenTutorial(int32_t step) override { OutsideServices::attribution().EventTokenTutorial(step); }
        void UpdateTutorialStep(int32_t, int32_t) override { AppAnalysis::UpdateTutorialStep(); }
        void Logined(bool isNewUser) override { AppAnalysis::Logined(isNewUser); }

    private:
        TutorialManager& manager_;
    };

    TutorialCommand::Handler GetCommandAction(const std::string& word);
    void CreateCommand();
    void ResetIndex(int32_t playerActionId);
    int32_t playerStep() const;
    void PlayAdv(const MstFrontTutorialActionData& row);
    void RequestApi(const MstFrontTutorialActionData& row);
    void SuccessApi();
    void TutorialEnd();

    ITutorialWorld& world_;
    AccessHook hook_{*this};
    std::map<int32_t, std::vector<TutorialCommand>> commands_;
    bool commandsBuilt_ = false;
    int32_t currentActionId_ = 0;
    int32_t index_ = 0;
    std::shared_ptr<const MstFrontTutorialActionData> currentCommand_;
};

// Text of a row parameter, none when the row has no such key.
std::optional<std::string> TutorialParam(const MstFrontTutorialActionData& row, const std::string& key);
