/*
 * Places small marks on the canvas over room contents and keeps them there as the view changes.
 * Each late update runs Step, which shows or hides the visible child and, when shown, recomputes
 * position and scale from the content and the context. The warning view first copies its piece and
 * offset from a bound state object, then takes the same path. The manager makes indicators from
 * templates, keeps them in one list and destroys them through it, so pointers from Create end with
 * Delete or the next Prepare.
 */
#include "room/space/RoomIndicator.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Graphic.h"
#include "room/space/RoomArt.h"
#include "room/space/RoomContent.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomFurnitureManager.h"
#include "room/space/RoomGrid.h"

using INDICATOR = DEFINE_APP::ROOM::INDICATOR;

void RoomIndicatorBase::Prepare(RoomContext* context) {
    context_ = context;
    offset = {0, 0};
}

bool RoomIndicatorBase::ShouldShow() const {
    return content != nullptr && content->isActiveInScene() && !(context_ && context_->isClippingMode());
}

void RoomIndicatorBase::Step() {
    const bool show = ShouldShow();
    // Switches the visible child and not the indicator's own object, whose active state belongs to
    // the manager's Create and SetDisplay.
    if (objRoot && objRoot->activeSelf() != show) objRoot->SetActive(show);
    if (show) UpdateTransform();
}

void RoomIndicatorBase::UpdateTransform() {
    if (!content || !context_) return;
    Vector3 point = content->localPosition;
    // The warning view follows the cell its piece is over, when there is one, instead of the
    // piece's own position.
    if (offsetFromActiveGrid() && content->activeGrid()) point = content->activeGrid()->GetCenter();
    // The offset is added before the conversion, so it is measured in room units, not canvas
    // units.
    point.x += offset.x;
    point.y += offset.y;
    const Vector2 onCanvas = context_->MoveToCanvasFromRoomOffset(point);
    if (RectLayout* r = object()->rect()) {
        r->SetAnchoredPosition(onCanvas);  // the layout pass keeps a rect where its anchors say
    } else {
        const Vector3 local = transform()->localPosition();
        transform()->SetLocalPosition({onCanvas.x, onCanvas.y, local.z});
    }
    // The mark follows the zoom within limits: with the default 0.5 to 1.5, a product of 2 is
    // drawn at 1.5 and one of 0.3 at 0.5.
    const float s = std::clamp(context_->roomScale * context_->displayScale.content * scaleUp(), displayMinScale(),
                               displayMaxScale());
    transform()->SetLocalScale({s, s, 1});
}

// Moves to the new target at once instead of waiting for the next Step. With null the position
// stays as it was, and the next Step hides the mark.
void RoomContentCursorIndicator::Set(RoomContentBase* target) {
    content = target;
    UpdateTransform();
}

bool RoomNgIconIndicatorView::isDisplay() const { return state_ && state_->isShown() && content != nullptr; }

void RoomNgIconIndicatorView::Prepare(RoomContext* context) {
    RoomIndicatorBase::Prepare(context);
    // Must follow the base Prepare, which zeroes the offset. Once a state is bound, Step replaces
    // this value with the state's own.
    offset = {0, 40};
}

void RoomNgIconIndicatorView::Step() {
    if (state_) {
        // The bob runs from the icon's making on, shown or not.
        state_->Update(Engine::currentTime().deltaTime());
        // Content and offset have to be set before the base Step, which reads both; a null content
        // makes it hide the icon.
        content = state_->isShown() ? state_->content() : nullptr;
        offset = state_->offset;
    }
    RoomIndicatorBase::Step();
    if (objRoot && state_) {
        if (RectLayout* r = objRoot->rect()) {
            // The bob moves the child alone, so it adds to the root's followed position without
            // disturbing it.
            r->SetAnchoredPosition({0, state_->localY()});
        } else {
            objRoot->transform()->SetLocalPosition({0, state_->localY(), 0});
        }
    }
}

// The manager.

namespace {

// Splits the indicator into a root that is positioned and scaled and a child that holds the image
// and can be hidden or bobbed separately. The image takes no pointer hits, so it does not block
// the room beneath.
template <class T>
SceneObject* BuildIndicator(SceneObject* parent, const char* name, AssetRef<Sprite> mark, Vector2 size) {
    SceneObject* root = SceneObject::CreateRect(name, parent);
    auto* indicator = root->AddComponent<T>();
    indicator->objRoot = SceneObject::CreateRect("Root", root);
    auto* image = indicator->objRoot->template AddComponent<Image>();
    image->SetSprite(mark);
    image->SetRaycastTarget(false);
    indicator->objRoot->rect()->SetSizeDelta(size);
    return root;
}

}  // namespace

void RoomIndicatorManager::RegisterTemplates(TemplateRegistry& templates) {
    templates.Register("Prefabs/Parts/Room/RoomContentCursorIndicator", [](SceneObject* p) {
        const float w = 36, h = 28;
        return BuildIndicator<RoomContentCursorIndicator>(
            p, "RoomContentCursorIndicator",
            RoomArt::Polygon(36, 28, {{0, h}, {w / 2, 0}, {w, h}}, {255, 214, 64, 255}, {120, 80, 0, 255},
                             "indicator_cursor"),
            {w, h});
    });
    templates.Register("Prefabs/Parts/Room/RoomFurnitureNgIconIndicator", [](SceneObject* p) {
        return BuildIndicator<RoomNgIconIndicatorView>(
            p, "RoomFurnitureNgIconIndicator",
            RoomArt::Disc(44, {255, 255, 255, 255}, {220, 40, 40, 255}, true, "indicator_ng"), {44, 44});
    });
}

void RoomIndicatorManager::Prepare(RoomContext* context) {
    prefabNames = {{INDICATOR::CONTENT_CURSOR, "Prefabs/Parts/Room/RoomContentCursorIndicator"},
                   {INDICATOR::NG_ICON, "Prefabs/Parts/Room/RoomFurnitureNgIconIndicator"},
                   {INDICATOR::AVATAR_SERIF, "Prefabs/Parts/Room/RoomAvatarSerifIndicator"}};
    context_ = context;
    // Destroys what an earlier Prepare left, last made first, so calling it again starts from an
    // empty list.
    for (auto it = indicatorList_.rbegin(); it != indicatorList_.rend(); ++it) (*it)->object()->Destroy();
    indicatorList_.clear();
    TemplateRegistry& templates = object()->engine()->templates();
    // The cursor's template stands for both: if it is present, neither is registered again.
    if (!templates.Contains(prefabNames[INDICATOR::CONTENT_CURSOR])) RegisterTemplates(templates);
}

// Gives null for a type without a name, an unregistered template or a template lacking an
// indicator component. A successful result is listed but handed back inactive, so it stays unseen
// until SetDisplay or the caller activates it.
RoomIndicatorBase* RoomIndicatorManager::Create(INDICATOR type) {
    auto it = prefabNames.find(type);
    if (it == prefabNames.end() || it->second.empty()) return nullptr;
    TemplateRegistry& templates = object()->engine()->templates();
    if (!templates.Contains(it->second)) return nullptr;
    SceneObject* made = templates.Instantiate(it->second, object());
    made->SetActive(true);
    auto* indicator = made->GetComponent<RoomIndicatorBase>();
    if (!indicator) {
        made->Destroy();
        return nullptr;
    }
    indicator->Prepare(context_);
    indicatorList_.push_back(indicator);
    made->SetActive(false);
    return indicator;
}

void RoomIndicatorManager::Delete(RoomIndicatorBase* indicator) {
    auto it = std::find(indicatorList_.begin(), indicatorList_.end(), indicator);
    // An indicator not in the list, null included, is ignored, so deleting twice does nothing the
    // second time.
    if (it == indicatorList_.end()) return;
    indicatorList_.erase(it);
    indicator->object()->Destroy();
}

void RoomIndicatorManager::SetActive(bool isActive) {
    if (object()->activeSelf() != isActive) object()->SetActive(isActive);
}

void RoomIndicatorManager::SetDisplay(bool isDisplay, const std::vector<INDICATOR>* ignore) {
    for (RoomIndicatorBase* indicator : indicatorList_) {
        // Ignored types keep their present state. The others need both the flag and their own
        // isDisplay, so a cursor without content stays hidden even when display is turned on.
        if (ignore && std::find(ignore->begin(), ignore->end(), indicator->type()) != ignore->end()) continue;
        indicator->object()->SetActive(isDisplay && indicator->isDisplay());
    }
}
