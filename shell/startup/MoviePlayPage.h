#pragma once
// Full-screen tutorial movies (the world and opening movies, and the
// characters' introductions). While a tutorial movie plays, the resources
// the next part of the game needs download in the background; skipping is
// offered only once that download has finished. At the end the page hands
// back to the tutorial.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "frame/core/ITutorial.h"
#include "frame/nav/PanelController.h"
#include "net/access/DefineAppAccess.h"

class ButtonComponent;
class CriManaMovieWraper;
class MoviePlayTopPanelDisplayOption;
class MultiResourceDownload;
class SceneObject;
class Text;

namespace MovieRules {
// The movie's reference size.
constexpr float kWidth = 1334;
constexpr float kHeight = 750;
// The larger of the two factors when both are below 1, else the smaller.
float Scale(float screenWidth, float screenHeight);
}  // namespace MovieRules

class MoviePlayTopPanelController : public PanelController, public ITutorial {
public:
    static constexpr bool IS_MOVIE_PLAY_STREAMING = false;

    Handle<ButtonComponent> btnEnd;
    Handle<CriManaMovieWraper> criManaMovieWraper;
    Handle<SceneObject> objBackground;
    Handle<SceneObject> objMovies;
    // The silent movie backend decodes no picture: this line says which
    // movie plays and where it is.
    Handle<Text> txtMovieInfo;
    std::shared_ptr<MoviePlayTopPanelDisplayOption> dispOpt;
    bool isPushed = false;
    bool isBackgroundLoading = false;
    bool isMovieReady = false;
    float volumeBgm = 1, volumeSe = 1;
    DEFINE_APP::ACCESS::LOADER_TYPE movieEndLoaderType = DEFINE_APP::ACCESS::LOADER_TYPE::CHARA;
    std::shared_ptr<MultiResourceDownload> multiResourceDownload;

    void BackResourceDownLoad();
    void ActionStartDL();
    Routine PlayMovie();
    Routine PlayMovieSkip();
    void UpdateStreaming(bool flag);
    void MovieEnd();
    void TutorialMovieEnd();
    void Complete();
    void OnSkipMovie() { isPushed = true; }
    void OnBack() override;

    void TutorialViewActionPrep() override;
    void TutorialViewActionInstantiate() override { ViewActionInstantiate(); }
    void TutorialViewActionWillAppear() override { BackResourceDownLoad(); }
    void TutorialViewActionDidAppear() override { PanelController::ViewActionDidAppear(); }
    void TutorialViewActionWillDisappear() override { PanelController::ViewActionWillDisappear(); }

protected:
    void ViewActionPrep() override;
    void ViewDidDisappear() override;

private:
    Routine WaitBackgroundThenComplete();
    void ApplyScale();
    int32_t step() const;
};

void RegisterMoviePlayTemplates();
