/*
 * Lays out and styles small screen widgets by writing to their transforms, rect sizes and sprites.
 * The stack is laid out again on every update and passes its child list on to the search for the
 * entry nearest the scroll offset. Page dots are rebuilt as a set and afterwards only change
 * sprites, while stars are painted at once or through a timed routine. The fitting and extending
 * components rewrite sizeDelta from their start hooks.
 */
#include "ui/list/LayoutUtilities.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "frame/screen/AppScreenManager.h"
#include "ui/basic/SwitchingControls.h"

// ---- ObjectListRePosition ----

void ObjectListRePosition::ObjectRePosition() {
    const std::vector<SceneObject*> kids = object()->children();
    // With inActiveScale 100 and bounds 10 the pitch is 110, so children sit at y 0, -110, -220
    // for Down and 0, 110, 220 for Up.
    const float step = inActiveScale + bounds;
    for (size_t i = 0; i < kids.size(); ++i) {
        Transform* t = kids[i]->transform();
        const float y = static_cast<float>(i) * step;
        t->SetLocalPosition({t->localPosition().x, direction == Direction::Up ? y : -y, 0});
    }
    CenterObjectSearch(kids);
}

void ObjectListRePosition::CenterObjectSearch(const std::vector<SceneObject*>& children) {
    if (scrollView == nullptr) return;
    const float sy = scrollView->transform()->localPosition().y;
    // Below zero the search is skipped, so centerObj and the colliders keep their last state.
    if (sy < 0) return;
    std::map<int64_t, SceneObject*> byDistance;
    for (SceneObject* c : children) {
        const float cy = c->transform()->localPosition().y;
        // Comparing magnitudes removes the sign of the stack direction: sy 250 against children at
        // -220 and -330 gives keys 30 and 80. The map is ordered, so the loop below meets the
        // nearest child first.
        const auto key = static_cast<int64_t>(std::trunc(std::fabs(std::fabs(sy) - std::fabs(cy))));
        byDistance.emplace(key, c);  // the first child with a key is kept
    }
    bool first = true;
    for (const auto& [key, entry] : byDistance) {
        // Entries without a collider still take part in the search.
        ObjectCollider2D* collider = entry->GetComponent<ObjectCollider2D>();
        if (collider != nullptr) {
            collider->ElasticityObject(first);
            collider->SpriteChanger(first);
        }
        if (first) centerObj = entry;
        first = false;
        SceneObject* hidden = collider != nullptr ? collider->hiedeObj.Get() : nullptr;
        if (hidden != nullptr) hidden->SetActive(key < 481);
    }
}

// ---- PageDot ----

void PageDot::Init(int32_t startIndex, int32_t count) {
    // The larger argument sets the number of dots: Init(2, 5) makes five and lights the third.
    const int32_t n = std::max(startIndex, count);
    for (const Handle<SpriteAtlasUV>& dot : pageDotList)
        if (SpriteAtlasUV* d = dot.Get(); d != nullptr && d->object() != nullptr) d->object()->Destroy();
    pageDotList.clear();
    if (objOriginalDot == nullptr) return;
    // The template only serves as the source and stays hidden, which is why each new dot is
    // switched on below.
    objOriginalDot->SetActive(false);
    for (int32_t b = 0; b < n; ++b) {
        SpriteAtlasUV* dot = nullptr;
        if (dotFactory) {
            dot = dotFactory(objOriginalDot, object());
        } else {
            SceneObject* copy = ObjectCloner::Clone(objOriginalDot, object());
            dot = copy != nullptr ? copy->GetComponent<SpriteAtlasUV>() : nullptr;
        }
        if (dot == nullptr) continue;
        dot->object()->SetName(fmt::format("PageDot_{:0>2}", b));
        dot->object()->SetActive(true);
        pageDotList.emplace_back(dot);
    }
    SetIndex(startIndex);
}

// Positions count from zero; an index outside the list turns every dot off.
void PageDot::SetIndex(int32_t index) {
    for (size_t i = 0; i < pageDotList.size(); ++i)
        if (SpriteAtlasUV* dot = pageDotList[i].Get())
            dot->setSpriteName(static_cast<int32_t>(i) == index ? pageDotOnName : pageDotOffName);
}

// ---- RectTable ----

float RectTable::btnWidth() const {
    // Integer division drops the remainder: 641 pixels with two in a row gives 320 each, 310 after
    // a margin of 10.
    const int32_t perButton = btnInRow != 0 ? screenWidth_ / btnInRow : 0;
    return static_cast<float>(perButton) - btnMargin.x;
}

// Fills rows left to right, starting half a margin in. With width 640, two in a row, margins of 10
// and base height 50, the third call has column 0 and row 1: x 5, y 55, 310 by 40. Each call uses
// up one cell until Reset.
Rect RectTable::NextRect() {
    const int32_t col = btnInRow != 0 ? currentIdx % btnInRow : 0;
    const int32_t row = btnInRow != 0 ? currentIdx / btnInRow : 0;
    const float w = btnWidth(), h = btnHeight();
    Rect r{btnMargin.x / 2 + col * (btnMargin.x + w), btnMargin.y / 2 + row * (btnMargin.y + h), w, h};
    ++currentIdx;
    return r;
}

// ---- DifficultStarGrid ----

void DifficultStarGrid::SetSpriteName(SpriteAtlasUV* image, bool on) {
    if (image != nullptr) image->setSpriteName(spriteBase + (on ? stringOn : stringOff));
}

void DifficultStarGrid::SetColor(SpriteAtlasUV* image, bool on) {
    if (image != nullptr) image->SetImageColor(on ? activeColor : unActiveColor);
}

void DifficultStarGrid::SetOne(SpriteAtlasUV* image, bool on) {
    if (starType == STAR_TYPE::COLOR) SetColor(image, on);
    else SetSpriteName(image, on);
}

void DifficultStarGrid::SetStar(int32_t activeNum) {
    // Without a delay, or while the object is inactive in the hierarchy, the stars are painted at
    // once instead of by the routine.
    if ((animateInterval != 0 || startAt != 0) && object()->activeInHierarchy()) {
        StartRoutine(SetStarIE(activeNum));
        return;
    }
    for (size_t i = 0; i < starObjects.size(); ++i) SetOne(starObjects[i].Get(), static_cast<int32_t>(i) < activeNum);
}

Routine DifficultStarGrid::SetStarIE(int32_t activeNum) {
    // Every star goes dark before the first wait. The handles are read again after each wait,
    // because a star may be gone by then.
    for (const Handle<SpriteAtlasUV>& star : starObjects) SetOne(star.Get(), false);
    co_await WaitSeconds{startAt};
    for (size_t i = 0; i < starObjects.size(); ++i) {
        SetOne(starObjects[i].Get(), static_cast<int32_t>(i) < activeNum);
        co_await WaitSeconds{animateInterval};
    }
}

// ---- FitRectTransformSize ----

void FitRectTransformSize::OnFirstFrame() {
    switch (fitSize) {
        case FIT_SIZE::SCREEN: FitScreenSize(); break;
        case FIT_SIZE::CANVAS: FitCanvasSize(); break;
        case FIT_SIZE::MANUAL: FitSize(fitType, baseSize); break;
    }
}

void FitRectTransformSize::FitScreenSize() { FitSize(fitType, AppScreenManager::instance().manualSize()); }

void FitRectTransformSize::FitCanvasSize() {
    Vector2 base = AppScreenManager::instance().manualSize();
    // The climb starts at this object and the nearest Canvas with a rect wins. An object without a
    // parent ends it unexamined, leaving the manual size.
    for (SceneObject* o = object(); o != nullptr && o->parent() != nullptr; o = o->parent()) {
        if (o->GetComponent<Canvas>() != nullptr && o->rect() != nullptr) {
            base = o->rect()->sizeDelta();
            break;
        }
    }
    FitSize(fitType, base);
}

// Scales the other side by the same ratio: WIDTH with size 200 by 100 and base.x 400 gives 400 by
// 200. AUTO matches neither branch and keeps the size.
void FitRectTransformSize::FitSize(FIT_TYPE type, Vector2 base) {
    RectLayout* r = object()->rect();
    if (r == nullptr) return;
    const Vector2 s = r->sizeDelta();
    // A zero side or base cannot set a ratio: the size stays.
    if (type == FIT_TYPE::WIDTH && s.x != 0 && base.x != 0) r->SetSizeDelta({base.x, s.y / (s.x / base.x)});
    else if (type == FIT_TYPE::HEIGHT && s.y != 0 && base.y != 0) r->SetSizeDelta({s.x / (s.y / base.y), base.y});
}

// ---- ExtendSizeWidgetsComponent ----

void ExtendSizeWidgetsComponent::OnCreated() {
    ContentsBehaviour::OnCreated();
    if (rectTransform == nullptr) rectTransform = object()->rect();
    ExtendWidget();
}

// Starts from the current size and keeps no record of an earlier one, so a repeated call works on
// the previous result.
void ExtendSizeWidgetsComponent::ExtendWidget() {
    if (rectTransform == nullptr) return;
    const Vector2 s = rectTransform->sizeDelta();
    Vector3 grown = AppScreenManager::instance().GetExtendSize({s.x, s.y, 0}, isHorizontal, isVertical);
    rectTransform->SetSizeDelta({grown.x, grown.y});
}
