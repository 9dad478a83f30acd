/*
 * Serves the shell's card requests through one shared object, either placing a scaled icon in a
 * holder or opening a card modal on the current scene.
 */
#include "cards/CardShellViews.h"

#include <algorithm>

#include "base/AppDebug.h"
#include "cards/CardDataView.h"
#include "cards/CardFullScreenModal.h"
#include "cards/CardSelectModal.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"

CardShellViews& CardShellViews::Instance() {
    static CardShellViews views;
    return views;
}

void CardShellViews::ShowCard(SceneObject* parent, int32_t cardId) {
    Engine* engine = Engine::current();
    if (parent == nullptr || engine == nullptr) return;
    // The holder is emptied first, so a repeated call replaces the icon instead of stacking a
    // second one.
    parent->DestroyChildren();
    auto* icon = engine->templates().Instantiate<CardDataView>(CardDataView::kPrefabPath, parent);
    if (icon == nullptr) {
        AppDebug::Log("the card icon template is missing; card " + std::to_string(cardId) + " is not shown",
                      AppDebug::LogType::Develop);
        return;
    }
    icon->Init(cardId, true);
    // The icon is drawn at 120 x 120; it is scaled to fill the holder.
    const Vector2 box = parent->rect()->sizeDelta();
    // The shorter side decides, so the icon stays square and inside the holder: 240 x 180 gives
    // 180 / 120 = 1.5. A holder of size 0 leaves the icon's scale alone.
    const float scale = std::min(box.x, box.y) / 120.0f;
    if (scale > 0) icon->object()->transform()->SetLocalScale({scale, scale, 1});
}

void CardShellViews::ShowFullScreen(int32_t cardId, int32_t illustType) {
    if (SceneMonoManager* scene = AppMgrs::scene())
        scene->ShowModal(CardFullScreenModalDisplayOption::Make(cardId, illustType));
}

void CardShellViews::ShowCardSelect(std::function<void(int32_t)> onSelect) {
    // Without a scene the request is dropped and onSelect is not called.
    if (SceneMonoManager* scene = AppMgrs::scene())
        scene->ShowModal(CardSelectModalDisplayOption::Make(std::move(onSelect)));
}
