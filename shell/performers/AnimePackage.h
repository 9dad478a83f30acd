#pragma once
// Animated banner scenes that screens download and show (an event's top and
// ranking result, a gacha's header): a view whose animator decides which of
// its pages shows. Each state entered shows the page named by the state's
// tag ("001", "002", ...) and hides the others, at once or by a cross-fade;
// clip events play sounds and signal the end of a one-shot animation.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/Observable.h"
#include "engine/ui/Canvas.h"

namespace Performances {

// Reports every state the animator enters.
class AnimePackageStateMachineController : public StateMachineBehaviour {
public:
    Subject<AnimatorStateInfo> onChangeStateSubject;
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int32_t layer) override;
    Observable<AnimatorStateInfo> onChangeStateObservable() const { return onChangeStateSubject.AsObservable(); }
};

class AnimePackagePageBase : public Component {
public:
    int32_t assetId = 0;
    int32_t pageId = 0;
    CanvasGroup* canvasGroup = nullptr;

    // Keeps both numbers and the page's alpha group (added when missing).
    virtual void Initialize(int32_t assetId, int32_t pageId);

    // The fields a page's template sets (each page kind adds this table).
    static const FieldTable& Fields();
};

class AnimePackageBase : public Component, public IAnimationEventReceiver {
public:
    enum class PACKAGE_STATE : int32_t { START = 0, RESTART = 1 };
    enum class PAGE_SWITCH_TYPE : int32_t { NORMAL = 0, CROSS_FADE = 1 };
    struct PageSwitchSetting {
        PAGE_SWITCH_TYPE pageSwitchType = PAGE_SWITCH_TYPE::NORMAL;
        float pageSwitchTime = 0;  // seconds of a cross-fade
        static const FieldTable& Fields();
    };

    static constexpr const char* EFFECT_LAYER = "02_Effect";
    static constexpr const char* LAYER_PATH = "Base Layer.{0}";
    // The message logged when a package is assembled without its effect layer.
    static constexpr const char* NO_EFFECT_LAYER = "エフェクトレイヤーがありません";

    std::map<PACKAGE_STATE, std::string> stateTrigger{{PACKAGE_STATE::START, "isStart"}};
    std::map<PACKAGE_STATE, std::string> fixState{{PACKAGE_STATE::START, "Start"}};
    std::vector<AnimePackagePageBase*> pageList;
    SceneObject* pageParent = nullptr;
    Animator* stateMachine = nullptr;
    int32_t assetId = 0;
    CanvasGroup* canvasGroup = nullptr;
    SceneObject* effectLayer = nullptr;
    PageSwitchSetting pageSwitchSetting;
    AnimatorStateInfo currentStateInfo;
    bool isFirstSwitch = false;
    Disposable pageStateDisposer;
    Subject<Unit> animationEndSubject;

    // Hides every page (transparent and inactive); the id is not used.
    virtual void Initialize(int32_t id);
    // Shows the package and plays its animator from "Start"; once the
    // animator stands in that state the start trigger is set and the pages
    // follow the states; `callback` runs then. An animator that never
    // reaches "Start" never calls back.
    virtual void Activate(std::function<void()> callback);
    // Hides the package, rewinds the animator to "Start" and stops it, stops
    // the page fades and clears the pages; `callback` (when given) runs
    // before this returns.
    virtual void Inactivate(std::function<void()> callback);

    Observable<Unit> animationEndObserver() const { return animationEndSubject.AsObservable(); }
    // Clip events.
    void APAnimationEnd() { animationEndSubject.OnNext(Unit{}); }
    void APPlaySe(const std::string& cueName);
    void APPlayBgm(const std::string& cueName);
    bool OnAnimationEvent(const AnimationEvent& e) override;

    // Applies one state change to one page.
    void PageSwitch(const AnimatorStateInfo& state, AnimePackagePageBase* page);
    const std::vector<AnimePackagePageBase*>& GetPackagePageListForEditor() const { return pageList; }
    void SetClipLength() {}

    // Assembles a package: `pageNum` copies of the page template named "001"
    // onward under pageParent (or the package), each given a page of class P.
    template <class P>
    void CreatePackageForEditor(const SceneObject* pageTemplate, Animator* animator, int32_t id, int32_t pageNum,
                                PAGE_SWITCH_TYPE switchType, float switchTime);

    // The full path of the start state on the first layer.
    std::string StartStatePath() const;

    // The fields a package's template sets (each package kind adds this
    // table). A package read from data gets the state hook on its animator
    // there, as an animator's hooks are code and not data.
    static const FieldTable& Fields();
    static void LogNotAPackage(const std::string& templateName);

protected:
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void Listen();
    void FindEffectLayer();
    std::function<void()> pendingActivate_;
    bool waitingForStart_ = false;
};

template <class P>
void AnimePackageBase::CreatePackageForEditor(const SceneObject* pageTemplate, Animator* animator, int32_t id,
                                              int32_t pageNum, PAGE_SWITCH_TYPE switchType, float switchTime) {
    assetId = id;
    stateMachine = animator;
    pageSwitchSetting = {switchType, switchTime};
    canvasGroup = object()->GetOrAddComponent<CanvasGroup>();
    FindEffectLayer();
    SceneObject* parent = pageParent != nullptr ? pageParent : object();
    for (int32_t n = 1; n <= pageNum; ++n) {
        SceneObject* copy = ObjectCloner::Clone(pageTemplate, parent);
        std::string name = std::to_string(n);
        if (name.size() < 3) name.insert(0, 3 - name.size(), '0');
        copy->SetName(name);
        P* page = copy->GetOrAddComponent<P>();
        pageList.push_back(page);
        page->Initialize(assetId, pageNum);
    }
}

}  // namespace Performances
