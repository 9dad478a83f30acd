#pragma once
// One explanation: a run of picture pages a screen shows the first times the
// player comes to it. Full pages carry a counter and previous/next arrows;
// balloon pages point at parts of the screen. A modal plays the pages of one
// type; where the type changes, the rest go to a fresh modal of the other
// template. OnShowEnd runs once, when the last page is on screen; OnClose
// once, after the last modal has closed. The device back key is ignored.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"

class ButtonComponent;
class GameImageView;
class MstFrontExplainData;
class SceneObject;
class Text;

class ExplainModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kModalPath = "Prefabs/Modal/Explain/ExplainModal";
    static constexpr const char* kBallonPath = "Prefabs/Modal/Explain/ExplainBallonModal";
    using Page = std::shared_ptr<const MstFrontExplainData>;

    // The template follows the first page's type.
    static std::shared_ptr<ExplainModalDisplayOption> Make(std::vector<Page> pages, std::function<void()> onShowEnd,
                                                           std::function<void()> onClose);

    std::vector<Page> ExplainData;
    std::function<void()> OnShowEnd;
    std::function<void()> OnClose;

private:
    explicit ExplainModalDisplayOption(std::string path) : ModalDisplayOption(std::move(path)) {}
};

class ExplainModalController : public ModalController {
public:
    Handle<GameImageView> image;
    Handle<SceneObject> objBackGrayout;
    Handle<ButtonComponent> btnPrevious;
    std::vector<Handle<ButtonComponent>> btnNext;
    Handle<SceneObject> btnEnd;
    Handle<SceneObject> previousBtnGrayOut, nextBtnGrayOut;
    Handle<Text> txtExplainCount;

    int32_t currentIndex = 0;
    int32_t explainShowCount = 1;
    int32_t explainShowMaxCount = 0;
    int32_t explainMaxCount = 0;
    std::shared_ptr<ExplainModalDisplayOption> opt;

    // The pages after `current` by their index: what the next modal plays.
    static std::vector<ExplainModalDisplayOption::Page> RestAfter(
        const std::vector<ExplainModalDisplayOption::Page>& pages, const MstFrontExplainData& current);
    // Opens the modal for `option` over the scene (the next run's too).
    static void Show(const std::shared_ptr<ExplainModalDisplayOption>& option);
    static void RegisterTemplates();

    void ViewActionInstantiate() override;
    void OnNext();
    void OnPrevious();

private:
    const MstFrontExplainData* Page(int32_t index) const;
    void EndCheck();
    void PlayVoice(bool stop);
    void Draw();
};
