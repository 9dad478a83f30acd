/*
 * Shows one line of text that fades in, holds, fades out, then reports and removes itself. Init
 * sets the text and starts PlayIE, a coroutine that moves the alpha frame by frame.
 */
#include "net/notice/ToastNoticeView.h"

#include <algorithm>

#include "base/text/Format.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "frame/core/UtilComponent.h"
#include "net/notice/NoticeSources.h"

ToastNoticeView::ViewParam ToastNoticeView::CreateViewParamFromAppData(const std::string& listKey, int32_t id) {
    ViewParam param;
    if (listKey == "mission_ids") param.title = INoticeSources::Current().MissionTitle(id).value_or("");
    return param;
}

void ToastNoticeView::RegisterTemplate(TemplateRegistry& templates) {
    templates.Register(kPrefabPath, [](SceneObject* parent) {
        SceneObject* root = SceneObject::CreateRect("ToastNoticeDataView", parent);
        auto* view = root->AddComponent<ToastNoticeView>();
        view->canvasGroup = root->AddComponent<CanvasGroup>();
        view->txtTitle = SceneObject::CreateRect("txtTitle", root)->AddComponent<Text>();
        return root;
    });
}

void ToastNoticeView::SetAlpha(float alpha) {
    if (CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(alpha);
}

void ToastNoticeView::Init(ViewParam param) {
    param_ = std::move(param);
    shownText_ = Format(kTextFormat, param_.title);
    if (Text* text = txtTitle.Get()) text->SetText(shownText_);
    // Hidden at once, because PlayIE first changes the alpha a frame later.
    SetAlpha(0);
    StartRoutine(PlayIE(fadeInDuration, stayDuration, fadeOutDuration));
}

Routine ToastNoticeView::PlayIE(float fadeIn, float stay, float fadeOut) {
    float t = 0;
    // A duration of zero skips the loop and with it the division.
    while (t < fadeIn) {
        co_await NextFrame{};
        Engine* engine = Engine::current();
        // Without an engine the whole duration is added, so the loop still ends.
        t += engine ? engine->time().deltaTime() : fadeIn;
        // With 0.25 s and frames of 0.1 s the alpha goes 0.4, 0.8, then 1.2 cut to 1.
        SetAlpha(std::min(1.0f, t / fadeIn));
    }
    SetAlpha(1);
    WaitSeconds hold{stay};
    co_await hold;
    t = 0;
    while (t < fadeOut) {
        co_await NextFrame{};
        Engine* engine = Engine::current();
        t += engine ? engine->time().deltaTime() : fadeOut;
        SetAlpha(std::max(0.0f, 1.0f - t / fadeOut));
    }
    SetAlpha(0);
    // Taken out first so it can run only once, and run before the view is destroyed.
    std::function<void()> callback = std::move(param_.callback);
    param_.callback = nullptr;
    if (callback) callback();
    UtilComponent::DestroyObj(this);
}
