/*
 * Shows a character picture with a typed line, driven by three tweens: slide-in, pause after the
 * line and fade-out. A first showing chains slide, typing, pause and callback, each step started
 * by the end of the one before; a showing while the cut-in is already active goes straight to the
 * typing. The isActive flag tells the two apart, and hiding clears it. Each tween's end clears its
 * own member, which is how the skip button knows what is still running.
 */
#include "quest/battle/QuestCharaCutIn.h"

#include "cards/CardViewKit.h"
#include "cards/CharaStandDataView.h"
#include "cards/CharaStandViews.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "ui/basic/ButtonComponent.h"

using namespace CardViewKit;

namespace {

SceneObject* Build(SceneObject* parent) {
    SceneObject* root = Fill("QuestCharaCutIn", parent);
    auto* cutIn = root->AddComponent<QuestCharaCutIn>();
    SceneObject* chara = Box("CharaParent", root, -330, -40, 460, 620);
    cutIn->charaParent = chara;
    if (auto* stand = Nested<CharaStandDataView>(CharaStandDataView::kPrefabPath, chara, 0, 0)) {
        stand->SetBoxSize(460, 620);
        cutIn->charaStandDataView = stand;
    }
    cutIn->charaMassageDataView = Nested<CharaMassageDataView>(CharaMassageDataView::kPrefabPath, root, 220, -200);
    cutIn->btnSkip = FlatButton("BtnSkip", root, 500, -320, 160, 60, "スキップ", Color{0.2f, 0.24f, 0.34f, 0.9f}, 22);
    return root;
}

}  // namespace

void QuestCharaCutIn::RegisterTemplate(TemplateRegistry& templates) {
    ComponentTypes::Register<QuestCharaCutIn>("QuestCharaCutIn");
    CharaStandDataView::RegisterTemplate(templates);
    CharaMassageDataView::RegisterTemplate(templates);
    CardViewKit::RegisterOnce(templates, PREFAB_PATH, Build);
}

void QuestCharaCutIn::Init() {
    cutinFadeInTween = nullptr;
    cutinFadeOutTween = nullptr;
    messageWaitTween = nullptr;
    if (ButtonComponent* b = btnSkip.Get()) {
        Handle<QuestCharaCutIn> self(this);
        b->BtnInit([self] {
            if (auto* c = self.Get()) c->MassageWaitSkip();
        });
    }
    // Hiding here also starts the 0.5 s fade-out, so a cut-in shown right after Init meets a
    // running fade, which DisplayCutIn has to stop.
    HideCutIn();
}

void QuestCharaCutIn::DisplayCutIn(int32_t charaId, const std::string& massage,
                                   std::function<void()> messageEndCallback, bool isSlideIn) {
    if (CharaStandDataView* stand = charaStandDataView.Get()) {
        stand->object()->SetActive(true);
        stand->Init(charaId, CharaStandDataView::IMAGE_TYPE::CARD_STAND_NORMAL);
        if (cutinFadeOutTween) {
            // A fade-out left running would go on lowering the alpha and switch the picture off at
            // its end, although it has just been shown again.
            cutinFadeOutTween->Kill();
            cutinFadeOutTween = nullptr;
        }
        if (RawImage* picture = stand->standPicture.Get()) {
            Color c = picture->color();
            // The fade may have stopped anywhere between 1 and 0, so full opacity is put back by
            // hand.
            c.a = 1;
            picture->SetColor(c);
        }
    }
    SceneObject* holder = charaParent.Get();
    // Slides only when the cut-in was hidden before; a change of line or character while it is up
    // leaves the holder where it stands. The move runs from x -1000 to 0 in 0.3 s.
    if (!isActive && isSlideIn && holder != nullptr) {
        Transform* t = holder->transform();
        Vector3 p = t->localPosition();
        p.x = SLIDE_FROM_X;
        t->SetLocalPosition(p);
        Handle<QuestCharaCutIn> self(this);
        cutinFadeInTween = Tweens::DoLocalMoveX(t, 0, SLIDE_SECONDS);
        cutinFadeInTween->SetTarget(this);
        cutinFadeInTween->OnComplete([self, massage, messageEndCallback] {
            auto* c = self.Get();
            if (!c) return;
            c->cutinFadeInTween = nullptr;
            // The line starts only after the slide. If it is empty, UpdateSerif drops the
            // callback, so the pause below never begins.
            c->UpdateSerif(massage, [self, messageEndCallback] {
                auto* d = self.Get();
                if (!d) return;
                d->messageWaitTween = Tweens::DelayedCall(
                    LINE_WAIT_SECONDS,
                    [self, messageEndCallback] {
                        // The member is cleared before the callback runs, so a callback that shows
                        // the next line does not find the old pause. The callback is called even
                        // if the cut-in is gone by then.
                        if (auto* e = self.Get()) e->messageWaitTween = nullptr;
                        if (messageEndCallback) messageEndCallback();
                    },
                    true);
                d->messageWaitTween->SetTarget(d);
            });
        });
    } else {
        UpdateSerif(massage, std::move(messageEndCallback));
    }
    isActive = true;
}

void QuestCharaCutIn::UpdateSerif(const std::string& massage, std::function<void()> messageEndCallback) {
    CharaMassageDataView* balloon = charaMassageDataView.Get();
    // Without a balloon the callback is dropped too, so a caller must not rely on it to go on.
    if (balloon == nullptr) return;
    balloon->object()->SetActive(true);
    if (massage.empty()) {
        balloon->HideSerif();
        return;
    }
    balloon->DisplaySerif(massage, [messageEndCallback] {
        if (messageEndCallback) messageEndCallback();
    });
    if (ButtonComponent* b = btnSkip.Get()) b->object()->SetActive(true);
}

void QuestCharaCutIn::HideCutIn() {
    if (CharaStandDataView* stand = charaStandDataView.Get()) {
        if (RawImage* picture = stand->standPicture.Get()) {
            Handle<QuestCharaCutIn> self(this);
            // The picture's view and the cut-in can go away separately during the fade, so each
            // has its own handle and is checked alone.
            Handle<CharaStandDataView> standLife(stand);
            cutinFadeOutTween = Tweens::DoFade(picture, 0, FADE_OUT_SECONDS);
            cutinFadeOutTween->SetTarget(this);
            cutinFadeOutTween->OnComplete([self, standLife] {
                if (auto* s = standLife.Get()) s->object()->SetActive(false);
                if (auto* c = self.Get()) c->cutinFadeOutTween = nullptr;
            });
        } else {
            stand->object()->SetActive(false);
        }
    }
    if (CharaMassageDataView* balloon = charaMassageDataView.Get()) balloon->HideSerif();
    if (ButtonComponent* b = btnSkip.Get()) b->object()->SetActive(false);
    // Cleared at once and not at the end of the fade, so a showing during the fade counts as a
    // first one and may slide in again.
    isActive = false;
}

void QuestCharaCutIn::MassageWaitSkip() {
    if (Running(cutinFadeInTween)) {
        // The local pointer keeps the tween alive while Complete runs the end callback that
        // empties the member. One press ends one stage: a press during the slide brings up the
        // line, and the next one is free to hurry the typing.
        TweenPtr running = cutinFadeInTween;  // its end clears the member
        running->Complete();
        return;
    }
    if (Running(messageWaitTween)) {
        TweenPtr running = messageWaitTween;  // its end clears the member
        running->Complete();
        return;
    }
    if (Running(cutinFadeOutTween)) {
        TweenPtr running = cutinFadeOutTween;  // its end clears the member
        running->Complete();
        return;
    }
    if (CharaMassageDataView* balloon = charaMassageDataView.Get()) balloon->ShowAllSerif();
}
