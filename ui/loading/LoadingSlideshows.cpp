/*
 * Runs the two slideshows of the loading screen, tips and characters. Each keeps a list of ids and
 * a current index; a step moves the old picture out, changes the entry and brings the new picture
 * in from the other side. The tips use a tween sequence built per step, the characters an animator
 * whose event calls back into the code. Pictures arrive later through callbacks that check a
 * Handle, since the view may be gone by then.
 */
#include "ui/loading/LoadingSlideshows.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "frame/core/UtilComponent.h"

namespace {
using IMAGE_TYPE = DEFINE_APP::FILE::IMAGE_TYPE;
}

// ---- item tips ----

const std::array<std::pair<const char*, const char*>, LoadingItemView::ITEM_COUNT>& LoadingItemView::DefaultTips() {
    // The order matters: the pair at index i goes with picture id i + 1, so texts and pictures
    // must be reordered together. ITEM_COUNT must match the number of pairs, as a missing one
    // would hold null pointers, from which Init() cannot make strings.
    static const std::array<std::pair<const char*, const char*>, ITEM_COUNT> tips = {{
        {"学園", "山あいの小さな学園。\n一座の少女たちが通う、\nいつもにぎやかな場所。"},
        {"呪いの村", "学園のふもとに広がる村。\nある日から呪いに覆われ、\n人の姿が消えてしまった。"},
        {"かざぐるま", "村のあちこちに立つかざぐるま。\n風が止まると、\n呪いが濃くなるという。"},
        {"棺", "村の奥で見つかった古い棺。\n誰が、何のために\n運んできたのだろう。"},
        {"怪物", "呪いで姿を変えられた村人たち。\n歌と踊りが届けば、\n人の姿に戻れる。"},
        {"始まりの女", "呪いの始まりにいたという女。\nその名を知る者は、\nまだ誰もいない。"},
        {"一座の力", "少女たちの歌と踊りは、\n呪いをほどく力を持つ。\n心をそろえるほど強くなる。"},
        {"壁", "村を囲むように現れた壁。\n外へ出ようとする者を\n静かに押し戻す。"},
        {"ドローン", "空から村を見張るドローン。\n一座の探索を助ける\n頼もしい目になる。"},
        {"写真メモ", "探索の途中で撮った写真。\n気づいたことを書き留めれば、\n謎を解く手がかりになる。"},
        {"探索", "村の奥へ進むほど、\n呪いは強くなる。\n仲間と力を合わせて進もう。"},
        {"拠点の学園", "学園は一座の拠点。\n休み、語り合い、\n次の探索に備える場所。"},
    }};
    return tips;
}

void LoadingItemView::Init(bool active) {
    if (!active) return;
    if (gameImageRectTran.Get() == nullptr)
        if (GameImageView* v = gameImageView.Get(); v != nullptr && v->object() != nullptr)
            gameImageRectTran = Handle<RectLayout>(v->object()->rect());
    TimeReset();
    isSwipeProcces = false;
    if (sequence) sequence->Kill();
    sequence = Tweens::CreateSequence();
    // The empty optional marks the first show; later shows keep the entry, texts and button
    // actions. Texts already supplied are kept, but only the titles are tested, so bodies must
    // come with them.
    if (!dataList) {
        dataList.emplace();
        for (int32_t id = 1; id <= ITEM_COUNT; ++id) dataList->push_back(id);
        if (titleTexts.empty())
            for (const auto& tip : DefaultTips()) {
                titleTexts.emplace_back(tip.first);
                bodyTexts.emplace_back(tip.second);
            }
        if (PageDot* dots = pageDot.Get()) dots->Init(START_INDEX, ITEM_COUNT);
        currentIdx = START_INDEX;
        Handle<LoadingItemView> self(this);
        if (ButtonComponent* b = btnPrev.Get())
            b->BtnInit([self] {
                if (LoadingItemView* v = self.Get()) v->OnPrev();
            });
        if (ButtonComponent* b = btnNext.Get())
            b->BtnInit([self] {
                if (LoadingItemView* v = self.Get()) v->OnNext();
            });
        SetView();
    }
    if (GameImageView* bg = bgImageView.Get()) bg->LoadImageName(BgImagePath());
}

// The old picture leaves towards `first`, jumps to `jumpTo` and enters from there. For next, in
// the template's window, that is 0 to -700, a jump to 700, then back to 0. A step asked for during
// a slide is dropped, not queued.
void LoadingItemView::Slide(RectLayout* first, RectLayout* jumpTo, int32_t step) {
    if (isSliding()) return;
    RectLayout* picture = gameImageRectTran.Get();
    RectLayout* centre = centerItemView.Get();
    if (sequence) sequence->Kill();
    sequence = Tweens::CreateSequence();
    TimeReset();
    if (picture == nullptr || first == nullptr || jumpTo == nullptr || centre == nullptr) {
        // A template without the three positions still changes the entry.
        currentIdx += step;
        SetView();
        return;
    }
    Handle<RectLayout> pic(picture), to(jumpTo);
    Handle<LoadingItemView> self(this);
    TweenPtr out = Tweens::DoAnchorPos(picture, first->anchoredPosition(), SWIPE_SPEED);
    // The jump must happen before the second tween starts, or the picture would come back from the
    // side it left by.
    out->OnComplete([pic, to] {
        if (pic && to) pic->SetAnchoredPosition(to->anchoredPosition());
    });
    TweenPtr in = Tweens::DoAnchorPos(picture, centre->anchoredPosition(), SWIPE_SPEED);
    // The index moves only now, while the picture is off to the side; a sequence killed earlier
    // leaves the old entry current.
    in->OnStart([self, step] {
        if (LoadingItemView* v = self.Get()) {
            v->currentIdx += step;
            v->SetView();
        }
    });
    sequence->Append(out);
    sequence->Append(in);
}

void LoadingItemView::OnNext() { Slide(leftItemView.Get(), rightItemView.Get(), +1); }
void LoadingItemView::OnPrev() { Slide(rightItemView.Get(), leftItemView.Get(), -1); }

void LoadingItemView::SetView() {
    const int32_t id = currentData();  // wraps the index first
    if (PageDot* dots = pageDot.Get()) dots->SetIndex(currentIdx);
    // The cast relies on the wrap: a step back from 0 gives -1, which would become a huge index
    // and leave both labels blank.
    const size_t i = static_cast<size_t>(currentIdx);
    UtilComponent::SetLabel(titleText.Get(), i < titleTexts.size() ? titleTexts[i] : std::string());
    UtilComponent::SetLabel(bodyText.Get(), i < bodyTexts.size() ? bodyTexts[i] : std::string());
    if (GameImageView* v = gameImageView.Get()) {
        Handle<LoadingItemView> self(this);
        v->LoadImage(IMAGE_TYPE::TUTORIAL_ITEM_DOWNLOAD, id, [self](bool ok) {
            if (LoadingItemView* view = self.Get()) view->OnLoadItemImage(ok);
        });
    }
}

void LoadingItemView::OnLoadItemImage(bool success) {
    if (!success) return;  // the previous picture stays
    GameImageView* v = gameImageView.Get();
    if (v == nullptr) return;
    v->SetWrapMode(TextureWrapMode::Clamp);
    if (RawImage* raw = v->targetTexture.Get()) UtilComponent::SetGraphicPixelPerfect(raw);
}

// Names each file the tips ask for, so it must use the same type, ids and background path as
// SetView() and Init(). Twelve tips give thirteen names.
std::vector<std::string> LoadingItemView::GetLoaderImage() {
    std::vector<std::string> out;
    for (int32_t id = 1; id <= ITEM_COUNT; ++id)
        out.push_back(GameImageView::GetImageFileName(IMAGE_TYPE::TUTORIAL_ITEM_DOWNLOAD, id));
    out.push_back(BgImagePath());
    return out;
}

// ---- characters ----

void LoadingCharaDataView::Init(bool active) {
    if (!active) return;
    TimeReset();
    if (dataList) return;
    dataList.emplace();
    for (int32_t id = 1; id <= CHARA_COUNT; ++id) dataList->push_back(id);
    if (PageDot* dots = pageDot.Get()) dots->Init(START_INDEX, CHARA_COUNT);
    currentIdx = START_INDEX;
    isDirectionLeft = true;
    Handle<LoadingCharaDataView> self(this);
    auto prev = [self] {
        if (LoadingCharaDataView* v = self.Get()) v->OnPrev();
    };
    auto next = [self] {
        if (LoadingCharaDataView* v = self.Get()) v->OnNext();
    };
    if (ButtonComponent* b = btnPrev.Get()) b->BtnInit(prev);
    if (ButtonComponent* b = btnNext.Get()) b->BtnInit(next);
    if (SwipeContents* s = swipeCard.Get()) s->SetCallBack(prev, next);
    // Called directly instead of SetView(), so the first picture appears in place without a slide.
    AnimSetCharaView();
}

bool LoadingCharaDataView::isProcess() const {
    const Animator* a = anim.Get();
    if (a == nullptr) return false;
    return !a->GetCurrentAnimatorStateInfo(0).IsName("LoadCharaWait");
}

void LoadingCharaDataView::OnNext() {
    // The direction changes only once the step is accepted, because SetView() reads it to pick the
    // trigger and a refused press must not alter it.
    if (isProcess()) return;
    isDirectionLeft = true;
    AutoChangeDataListView<int32_t>::OnNext();
}

void LoadingCharaDataView::OnPrev() {
    if (isProcess()) return;
    isDirectionLeft = false;
    AutoChangeDataListView<int32_t>::OnPrev();
}

void LoadingCharaDataView::SetView() {
    // With an animator only the trigger is set here; dots and picture follow when the clip's event
    // fires, 0.25 later.
    if (Animator* a = anim.Get()) {
        a->SetTrigger(isDirectionLeft ? "Out" : "OutRight");
        return;
    }
    AnimSetCharaView();
}

void LoadingCharaDataView::AnimSetCharaView() {
    const int32_t id = currentData();
    if (PageDot* dots = pageDot.Get()) dots->SetIndex(currentIdx);
    if (GameImageView* v = gameImageView.Get()) {
        Handle<LoadingCharaDataView> self(this);
        v->LoadImage(IMAGE_TYPE::CHARA_DOWNLOAD, id, [self](bool ok) {
            if (LoadingCharaDataView* view = self.Get()) view->OnLoadCharaImage(ok);
        });
    }
}

void LoadingCharaDataView::OnLoadCharaImage(bool success) {
    if (!success) return;
    if (GameImageView* v = gameImageView.Get()) v->SetWrapMode(TextureWrapMode::Clamp);
}

bool LoadingCharaDataView::OnAnimationEvent(const AnimationEvent& e) {
    // The name must match the event in the animator's clips; other events are left alone and
    // answered with false.
    if (e.functionName != "AnimSetCharaView") return false;
    AnimSetCharaView();
    return true;
}
