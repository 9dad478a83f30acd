#pragma once
// The achievement toast: one line "達成：<title>" that fades in, stays a
// second, fades out, runs its parameter's callback and destroys itself. The
// notice feed starts one at a time under the system-modal layer.
//
// The built-in template (RegisterTemplate) is a rect with a canvas group and
// a text; a shell template at the same path replaces it.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "frame/core/PrefabBehaviour.h"

class Text;
class CanvasGroup;
class TemplateRegistry;

class ToastNoticeView : public PrefabBehaviour {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Common/ToastNoticeDataView";
    static constexpr const char* kTextFormat = "達成：{0}";

    struct ViewParam {
        std::string title;
        std::function<void()> callback;
    };

    // title = the mission's title from m_mission for "mission_ids" when the
    // mission exists; otherwise empty.
    static ViewParam CreateViewParamFromAppData(const std::string& listKey, int32_t id);
    static void RegisterTemplate(TemplateRegistry& templates);

    Handle<Text> txtTitle;
    Handle<CanvasGroup> canvasGroup;
    // Seconds of game time.
    float fadeInDuration = 0.25f;
    float stayDuration = 1.0f;
    float fadeOutDuration = 0.25f;

    void Init(ViewParam param);
    const std::string& shownText() const { return shownText_; }

private:
    Routine PlayIE(float fadeIn, float stay, float fadeOut);
    void SetAlpha(float alpha);
    ViewParam param_;
    std::string shownText_;
};
