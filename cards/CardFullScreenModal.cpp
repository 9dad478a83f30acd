/*
 * Shows one card's picture across the screen, opening it with a joint fade, turn and scale. Make
 * settles the illustration and serial code, ViewActionInstantiate starts the picture and signature
 * loads, and OnCardImageLoaded plays the opening once the picture is there. Each load raises the
 * process count that the modal inherits, and each path out of it has to lower the count once.
 * OnUpdate leaves touches and device turns alone while IsProcess reports work. The layout built at
 * the end keeps the picture under its own turning node, apart from the serial plate and end
 * button.
 */
#include "cards/CardFullScreenModal.h"

#include "base/AppDebug.h"
#include "cards/CardViewKit.h"
#include "cards/ModalViews.h"
#include "data/define/DefineAppFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/screen/AppScreenManager.h"
#include "model/master/MasterTables.h"
#include "model/master/MstCardData.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDataPack.h"
#include "net/image/GameImageView.h"
#include "ui/basic/ButtonComponent.h"

namespace {

// Null when the player does not hold the card; Make relies on this for its fallbacks.
std::shared_ptr<UserCardData> HeldCard(int32_t cardId) {
    const auto& cards = UserDataPack::instance().card();
    auto it = cards.find(cardId);
    return it == cards.end() ? nullptr : it->second;
}

// The opening's curve.
TweenPtr Eased(TweenPtr t) {
    t->SetEase(Ease::OutSine);
    return t;
}

}  // namespace

std::shared_ptr<CardFullScreenModalDisplayOption> CardFullScreenModalDisplayOption::Make(
    int32_t cardId, int32_t illustType, std::optional<std::string> serialCode, AssetRef<Sprite> bgSprite) {
    // Plain new, because std::make_shared cannot reach the protected constructor.
    std::shared_ptr<CardFullScreenModalDisplayOption> o(new CardFullScreenModalDisplayOption());
    o->modalType = MODAL_TYPE::NORMAL;
    o->Setup(nullptr, nullptr);
    o->cardId = cardId;
    o->illustType = illustType;
    o->bgSprite = std::move(bgSprite);
    const std::shared_ptr<UserCardData> held = HeldCard(cardId);
    // Replaces the value stored above when the caller left the type open. For a held card with
    // type 2, Make(id) gives 2, while Make(id, 0) keeps 0.
    if (illustType < 0) o->illustType = held ? held->illust_type() : 0;
    // An empty string passed in still counts as given, so it hides the code of a held card; only
    // nullopt falls back to the record.
    o->serialCode = serialCode ? *serialCode : held ? held->serial_code().value_or("") : "";
    return o;
}

void CardFullScreenModalController::ViewActionInstantiate() {
    // Null when the modal was opened with another kind of option; the reads below then fall back
    // to card 0, type 0 and no serial code.
    displayOption = std::dynamic_pointer_cast<CardFullScreenModalDisplayOption>(modalDispOpt());
    if (Image* fade = fadeImage.Get()) {
        if (displayOption && displayOption->bgSprite) {
            fade->SetSprite(displayOption->bgSprite);
            fade->SetNativeSize();
        }
        // White leaves the sprite's own colors untouched, and alpha 0 gives the opening a point to
        // fade up from.
        fade->SetColor(Color{1, 1, 1, 0});
    }
    // Switching the end button off must not change how it looks.
    if (ButtonComponent* b = btnEnd.Get()) b->SetDisabledColor(Color::white());
    const int32_t cardId = displayOption ? displayOption->cardId : 0;
    const auto* row = MasterTables::instance().card()->Find(cardId);
    // Stays null for a card without a master row, which later skips the signature load.
    mstCard = row == nullptr ? nullptr : *row;
    // The opening turns this node to 90 degrees, so it has to start from 0.
    if (SceneObject* rotate = objRotate.Get()) rotate->transform()->SetLocalEulerAngles({0, 0, 0});
    Handle<CardFullScreenModalController> self(this);
    if (GameImageView* image = cardImageView.Get()) {
        // Raised before the load starts, so that a callback arriving at once finds its count in
        // place. OnCardImageLoaded lowers it on failure, and the end of the opening lowers it on
        // success.
        ProcessIncrement();
        image->LoadImage(DEFINE_APP::FILE::IMAGE_TYPE::CARD_L, cardId, displayOption ? displayOption->illustType : 0,
                         [self](bool ok) {
                             if (auto* c = self.Get()) c->OnCardImageLoaded(ok);
                         });
    }
    const std::string serial = displayOption ? displayOption->serialCode : "";
    if (serial.empty()) {
        if (SceneObject* o = objSerialCode.Get()) o->SetActive(false);
    } else {
        // The signature is looked up by character and rarity, not by card id, so it needs the
        // master row. Without one the serial code is still shown.
        if (GameImageView* sign = signImageView.Get(); sign != nullptr && mstCard) {
            ProcessIncrement();
            sign->LoadImage(DEFINE_APP::FILE::IMAGE_TYPE::CARD_SIGN_L, mstCard->chara_id, mstCard->rarity,
                            [self](bool) {
                                // Lowered whether or not the signature loaded, so a failed one
                                // does not hold up the modal.
                                if (auto* c = self.Get()) c->ProcessDecrement();
                            });
        }
        CardViewKit::SetText(txtSerialCode, serial);
    }
    ModalController::ViewActionInstantiate();
}

void CardFullScreenModalController::OnCardImageLoaded(bool ok) {
    GameImageView* image = cardImageView.Get();
    RawImage* raw = image ? image->targetTexture.Get() : nullptr;
    // The width check also guards the division below. No opening runs on this path, so the count
    // raised for the picture has to be lowered here.
    if (!ok || raw == nullptr || image->textureSize.x <= 0) {
        AppDebug::Log("the full-screen picture of card " + std::to_string(displayOption ? displayOption->cardId : 0) +
                          " did not load",
                      AppDebug::LogType::Develop);
        ProcessDecrement();
        return;
    }
    raw->SetColor(Color{1, 1, 1, 0});
    // Turned by 90 degrees, the picture's width spans the screen's height.
    const float f = AppScreenManager::instance().baseSize().y / image->textureSize.x;
    Transform* picture = raw->object()->transform();
    // Starts at three quarters of the final size. With a base height of 750 and a picture 1000
    // wide, f is 0.75 and the scale grows from 0.5625 to 0.75.
    picture->SetLocalScale({0.75f * f, 0.75f * f, 1});
    // The parts are joined, not appended, so they run side by side and end together after
    // kOpenSeconds.
    startSequence = Tweens::CreateSequence();
    if (Image* fade = fadeImage.Get()) startSequence->Join(Eased(Tweens::DoFade(fade, 1, kOpenSeconds)));
    startSequence->Join(Eased(Tweens::DoFade(raw, 1, kOpenSeconds)));
    if (SceneObject* rotate = objRotate.Get())
        startSequence->Join(Eased(Tweens::DoLocalRotate(rotate->transform(), {0, 0, 90}, kOpenSeconds)));
    startSequence->Join(Eased(Tweens::DoScale(picture, {f, f, 1}, kOpenSeconds)));
    Handle<CardFullScreenModalController> self(this);
    // Lowers the count raised before the picture's load; until then the modal counts as busy,
    // through load and opening alike.
    startSequence->OnComplete([self] {
        if (auto* c = self.Get()) c->ProcessDecrement();
    });
    startSequence->SetLink(object());
}

void CardFullScreenModalController::OnUpdate() {
    ModalController::OnUpdate();
    if (IsProcess(false, true, true)) return;
    const Input& input = Input::instance();
    ButtonComponent* end = btnEnd.Get();
    if (input.touchCount() > 0) {
        // Only the first touch is timed. A new one restarts the clock, and each later frame adds
        // its length: at 60 frames a second the button goes off after about 15 frames, while a
        // shorter tap leaves it on.
        if (input.GetTouch(0).phase == TouchPhase::Began) {
            tapSeconds = 0;
        } else {
            Engine* engine = Engine::current();
            tapSeconds += engine != nullptr ? static_cast<float>(engine->time().deltaTime()) : 0;
            if (tapSeconds >= kHoldSeconds && end != nullptr) {
                end->SetGrayOut(true);
                end->SetEnabled(false);
            }
        }
    } else if (end != nullptr) {
        // Reached only in a frame with no touches at all, so the button stays off for as long as a
        // long-resting finger is still reported.
        end->SetGrayOut(false);
        end->SetEnabled(true);
    }
    const DeviceOrientation now = input.deviceOrientation();
    // The stored value starts as Unknown, so the first landscape reading is applied too. Portrait
    // or flat readings are remembered but leave the view as it stands.
    if (now != deviceOrientation) {
        deviceOrientation = now;
        // Turns the whole modal, buttons included; the picture's own 90 degrees sit on objRotate
        // and are not disturbed.
        if (now == DeviceOrientation::LandscapeLeft) object()->transform()->SetLocalEulerAngles({0, 0, 0});
        else if (now == DeviceOrientation::LandscapeRight) object()->transform()->SetLocalEulerAngles({0, 0, 180});
    }
}

void CardFullScreenModalController::OnDestroyed() {
    // The modal can go while the opening is still running, so the sequence is stopped before the
    // base class cleans up.
    if (startSequence) startSequence->Kill();
    ModalController::OnDestroyed();
}

const FieldTable& CardFullScreenModalController::Fields() {
    using C = CardFullScreenModalController;
    static const FieldTable table = FieldTableOf<C>("CardFullScreenModalController")
                                        .Add("objRotate", &C::objRotate)
                                        .Add("cardImageView", &C::cardImageView)
                                        .Add("signImageView", &C::signImageView)
                                        .Add("objSerialCode", &C::objSerialCode)
                                        .Add("txtSerialCode", &C::txtSerialCode)
                                        .Add("fadeImage", &C::fadeImage)
                                        .Add("btnEnd", &C::btnEnd);
    return table;
}

namespace {

using namespace CardViewKit;

SceneObject* BuildModal(SceneObject* parent) {
    SceneObject* root = SceneObject::CreateRect("CardFullScreenModal", parent);
    ModalCanvas(root);
    // Anchored to the parent's corners with no size of its own, the root follows the parent's
    // size.
    root->rect()->SetAnchorMin({0, 0});
    root->rect()->SetAnchorMax({1, 1});
    root->rect()->SetSizeDelta({0, 0});
    auto* ctrl = root->AddComponent<CardFullScreenModalController>();
    Panel("Back", root, 0, 0, 1200, 750, Color{0, 0, 0, 1}, true);
    ctrl->fadeImage = Panel("FadeImage", root, 0, 0, 1200, 750, Color{1, 1, 1, 0});
    // Only the picture hangs under this node. The serial plate and the end button belong to the
    // root, so they stay upright when the picture turns.
    SceneObject* rotate = Box("Rotate", root, 0, 0, 10, 10);
    ctrl->objRotate = rotate;
    // The loader keeps the picture's pixel size; the opening scales it.
    ctrl->cardImageView = PictureView(Box("CardImage", rotate, 0, 0, 10, 10));
    SceneObject* serial = Box("SerialCode", root, 380, -250, 360, 180);
    ctrl->objSerialCode = serial;
    ctrl->signImageView = PictureView(Box("SignImage", serial, 0, 30, 10, 10));
    Panel("SerialPlate", serial, 0, -60, 340, 40, kPlate);
    ctrl->txtSerialCode = Label("TxtSerialCode", serial, 0, -60, 330, 40, "", 20, Color::white());
    PressModalButton* end = PressModalButton::Build("BtnEnd", root, 520, 325, 140, 60, "閉じる", kPlate);
    end->greyWhenDisabled = false;
    ctrl->btnEnd = end->button;
    // The end button is entered as the cancel button; no click handler of its own is set here.
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {end};
    return root;
}

}  // namespace

// The path is the one the display option passes to its base, so both must keep using the same
// constant.
void CardFullScreenModalController::RegisterTemplate(TemplateRegistry& templates) {
    RegisterOnce(templates, CardFullScreenModalDisplayOption::kPrefabPath, BuildModal);
}
