/*
 * Builds the speech balloon's objects in code, paints its two pictures pixel by pixel and keeps
 * the balloon over the speaking avatar. Connect hooks Show to the state's change callback, so a
 * change either fills and places the balloon or hides it. Show works in a fixed order: text, body
 * height, picture, then position, because Follow fits the finished size into the visible area.
 * Step repeats only the visibility check and the placing.
 */
#include "room/life/AvatarSerifBalloon.h"

#include <algorithm>
#include <cmath>

#include "base/AppDebug.h"
#include "cards/CardViewKit.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "room/life/RoomAvatarSerif.h"
#include "room/space/RoomContext.h"

namespace {

constexpr float kWidth = 220;
constexpr float kPaddingX = 14;
constexpr float kPaddingY = 12;
constexpr float kArrowWidth = 26;
constexpr float kArrowHeight = 18;
// The arrow reaches this far into the balloon, over its border.
constexpr float kArrowOverlap = 3;
constexpr float kRadius = 16;
constexpr float kLine = 2.5f;
constexpr int kFontSize = 18;
constexpr Color32 kFill{255, 255, 255, 245};
constexpr Color32 kBorder{96, 92, 110, 255};
constexpr Color kInk{0.2f, 0.18f, 0.26f, 1};

// Distance outside a rounded rectangle of w × h (negative inside).
float RoundedDistance(float x, float y, float w, float h, float r) {
    // qx and qy tell how far the point lies beyond the inner rectangle that joins the corner
    // centres. For 220 by 42 with radius 16, the point (0.5, 21) gives qx = 15.5 and qy = -5, so
    // the result is 15.5 - 16 = -0.5, just inside the left edge. The corners are round only if w
    // and h are at least 2 * r.
    const float qx = std::fabs(x - w / 2) - (w / 2 - r);
    const float qy = std::fabs(y - h / 2) - (h / 2 - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

Color32 Blend(Color32 inner, Color32 outer, float t) {
    // t must stay within 0 to 1, or the result could leave the byte range.
    auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); };
    return {mix(inner.r, outer.r), mix(inner.g, outer.g), mix(inner.b, outer.b), mix(inner.a, outer.a)};
}

AssetRef<Sprite> BalloonPicture(int w, int h) {
    auto texture = Texture2D::Create(w, h);
    PixelBuffer& px = texture->mutableBuffer();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Samples the pixel's centre, so the outermost pixels of the straight sides are at
            // -0.5 and stay solid; only the corners reach the fading band below.
            const float d = RoundedDistance(x + 0.5f, y + 0.5f, static_cast<float>(w), static_cast<float>(h), kRadius);
            Color32 c{0, 0, 0, 0};
            // From the inside out: fill, a border 2.5 pixels wide, then one pixel of fading, where
            // d = 0.5 gives the border colour with alpha 128.
            if (d <= -kLine) c = kFill;
            else if (d <= 0) c = kBorder;
            else if (d < 1) c = Blend(kBorder, Color32{kBorder.r, kBorder.g, kBorder.b, 0}, d);
            px.at(x, y) = c;
        }
    }
    texture->Apply();
    return Sprite::Create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.0f}, 1.0f,
                          "room_serif_balloon");
}

// The arrow under the balloon, tip at the bottom; its top edge has no
// border, so it joins the balloon's fill.
AssetRef<Sprite> ArrowPicture() {
    const int w = static_cast<int>(kArrowWidth), h = static_cast<int>(kArrowHeight);
    auto texture = Texture2D::Create(w, h);
    PixelBuffer& px = texture->mutableBuffer();
    const float half = kArrowWidth / 2;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Row y = 0 is the tip; the half width grows towards the top.
            const float py = y + 0.5f, px0 = std::fabs(x + 0.5f - half);
            // In row y = 8 the edge lies 13 * 8.5 / 18, about 6.1 pixels, from the middle; a pixel
            // 5.5 out is border and one 2.5 out is fill.
            const float edge = half * py / kArrowHeight;
            // Distance to the slanted edge, measured across it.
            const float d = (px0 - edge) * kArrowHeight / std::sqrt(kArrowHeight * kArrowHeight + half * half);
            Color32 c{0, 0, 0, 0};
            if (d <= -kLine) c = kFill;
            else if (d <= 0) c = kBorder;
            px.at(x, y) = c;
        }
    }
    texture->Apply();
    return Sprite::Create(texture, {0, 0, kArrowWidth, kArrowHeight}, {0.5f, 0.0f}, 1.0f, "room_serif_arrow");
}

SceneObject* BuildBalloon(SceneObject* parent) {
    using namespace CardViewKit;
    SceneObject* root = SceneObject::CreateRect("RoomAvatarSerifIndicator", parent);
    root->rect()->SetSizeDelta({0, 0});
    auto* balloon = root->AddComponent<AvatarSerifBalloon>();
    // Follow slides this inner object and leaves the outer one on the followed point; Step
    // switches it on and off.
    SceneObject* visible = SceneObject::CreateRect("Root", root);
    visible->rect()->SetSizeDelta({0, 0});
    balloon->objRoot = visible;

    // The picture stands on the arrow, whose tip is the followed point.
    SceneObject* body = Box("Balloon", visible, 0, kArrowHeight - kArrowOverlap, kWidth, 2 * kPaddingY);
    // The pivot on the lower edge makes the body grow upward with its text, so that edge stays 15
    // above the tip.
    body->rect()->SetPivot({0.5f, 0.0f});
    auto* image = body->AddComponent<Image>();
    image->SetRaycastTarget(false);
    balloon->balloonImage = image;

    SceneObject* arrow = Box("Arrow", visible, 0, 0, kArrowWidth, kArrowHeight);
    arrow->rect()->SetPivot({0.5f, 0.0f});
    auto* arrowImage = arrow->AddComponent<Image>();
    arrowImage->SetSprite(ArrowPicture());
    arrowImage->SetRaycastTarget(false);
    balloon->arrowImage = arrowImage;

    Text* words = Label("SerifText", body, 0, 0, kWidth - 2 * kPaddingX, kFontSize, "", kFontSize, kInk,
                        TextAnchor::MiddleCenter);
    // The width is fixed at 192, so long words add lines, and Show turns their height into the
    // balloon's.
    words->SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
    balloon->serifText = words;
    return root;
}

}  // namespace

void AvatarSerifBalloon::RegisterTemplate(TemplateRegistry& templates) {
    if (!templates.Contains(kPrefabPath)) templates.Register(kPrefabPath, BuildBalloon);
}

AvatarSerifBalloon* AvatarSerifBalloon::Connect(RoomIndicatorManager* indicators, RoomAvatarSerifIndicator& state) {
    if (indicators == nullptr) return nullptr;
    auto* balloon = dynamic_cast<AvatarSerifBalloon*>(indicators->Create(INDICATOR::AVATAR_SERIF));
    if (balloon == nullptr) {
        AppDebug::LogWarning("room: no speech balloon template; the characters' words are not shown");
        return nullptr;
    }
    // The state may outlive the balloon, so the callback keeps a handle and resolves it on each
    // change instead of holding the pointer.
    Handle<AvatarSerifBalloon> view(balloon);
    state.onChanged = [view](const RoomAvatarSerifIndicator& s) {
        if (AvatarSerifBalloon* b = view.Get()) b->Show(s);
    };
    // The callback reports later changes only; words already set need this first call.
    balloon->Show(state);
    return balloon;
}

void AvatarSerifBalloon::Prepare(RoomContext* context) {
    RoomIndicatorBase::Prepare(context);
    // Must run while the body still has its template height, 2 * 12 = 24. After Show has resized
    // it, the text's height would be counted in.
    if (Image* image = balloonImage.Get()) balloonBaseHeight = image->object()->rect()->sizeDelta().y;
}

void AvatarSerifBalloon::Show(const RoomAvatarSerifIndicator& state) {
    if (!state.isUsing() || state.avatar() == nullptr || state.serif().empty()) {
        Hide();
        return;
    }
    RoomContentAvatar* avatar = state.avatar();
    content = avatar;
    offset = {0, avatar->displayHeight()};
    serif_ = state.serif();
    isUsing_ = true;
    object()->SetActive(true);
    if (objRoot) objRoot->SetActive(true);
    Image* image = balloonImage.Get();
    if (Text* words = serifText.Get()) {
        words->SetText(serif_);
        // Measured after the new text is set, and rounded up so the last line has room: 43.2
        // becomes 44 and the body 24 + 44 = 68 high.
        const float textHeight = std::ceil(words->preferredHeight());
        const Vector2 size = words->object()->rect()->sizeDelta();
        words->object()->rect()->SetSizeDelta({size.x, textHeight});
        if (image != nullptr) {
            const float width = image->object()->rect()->sizeDelta().x;
            image->object()->rect()->SetSizeDelta({width, balloonBaseHeight + textHeight});
            FitPicture(width, balloonBaseHeight + textHeight);
        }
    }
    // Over every other indicator (the cursor, the warning).
    object()->SetAsLastSibling();
    // Needs the new size, so it comes last; without it the balloon would keep its old place until
    // the next Step.
    Follow();
}

void AvatarSerifBalloon::Step() {
    const bool show = ShouldShow();
    if (objRoot && objRoot->activeSelf() != show) objRoot->SetActive(show);
    if (show) Follow();
}

void AvatarSerifBalloon::Follow() {
    // Comes first, because the root's position and scale are read below.
    UpdateTransform();
    RectLayout* visible = objRoot ? objRoot->rect() : nullptr;
    RectLayout* root = object()->rect();
    if (visible == nullptr || root == nullptr) return;
    Image* image = balloonImage.Get();
    const Vector2 size = image ? image->object()->rect()->sizeDelta() : Vector2{kWidth, 2 * kPaddingY};
    const float scale = transform()->localScale().x;
    if (scale <= 0) return;
    const bool fullScreen =
        context_ != nullptr && context_->mainMenu != nullptr && context_->mainMenu->isFullScreenMode();
    const float top = fullScreen ? screenHalfHeight : visibleTop;
    const float bottom = fullScreen ? -screenHalfHeight : visibleBottom;
    // The balloon's extent on the canvas with the arrow's tip at `tip`.
    const Vector2 tip = root->anchoredPosition();
    const float half = size.x / 2 * scale;
    const float height = (kArrowHeight - kArrowOverlap + size.y) * scale;
    // Gives the smallest move that brings low to high within min to max. With the oversized case
    // handled first, at most one end sticks out.
    auto shift = [](float low, float high, float min, float max) {
        if (high - low >= max - min) return (min + max) / 2 - (low + high) / 2;  // too big: centred
        if (low < min) return min - low;
        if (high > max) return max - high;
        return 0.0f;
    };
    // At scale 1 and tip.x = 560 the right edge is at 670, 70 past the limit, so dx = -70.
    const float dx = shift(tip.x - half, tip.x + half, -visibleHalfWidth, visibleHalfWidth);
    const float dy = shift(tip.y, tip.y + height, bottom, top);
    // The inner object lies inside the scaled root, so at scale 2 a canvas shift of -70 is stored
    // as -35.
    visible->SetAnchoredPosition({dx / scale, dy / scale});
}

void AvatarSerifBalloon::Hide() {
    content = nullptr;
    serif_.clear();
    isUsing_ = false;
    if (Text* words = serifText.Get()) words->SetText("");
    object()->SetActive(false);
}

void AvatarSerifBalloon::FitPicture(float width, float height) {
    Image* image = balloonImage.Get();
    const int w = std::max(1, static_cast<int>(std::lround(width)));
    const int h = std::max(1, static_cast<int>(std::lround(height)));
    // The remembered size starts at 0 by 0 and both sides are at least 1, so the first call
    // paints; later ones do so only for a new size.
    if (image == nullptr || (w == pictureWidth_ && h == pictureHeight_)) return;
    pictureWidth_ = w;
    pictureHeight_ = h;
    image->SetSprite(BalloonPicture(w, h));
}
