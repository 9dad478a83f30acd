#pragma once
// One card's large illustration over the whole screen, turned sideways so
// the portrait picture fills the landscape screen, with the signature and
// serial code when the card carries one. While a finger rests on the screen
// the end button is off, so that looking at the picture does not close it.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/asset/Asset.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/Sequence.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"

class ButtonComponent;
class GameImageView;
class Image;
class MstCardData;
class Text;

class CardFullScreenModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Card/CardFullScreenModal";
    // An illustration type below 0 takes the owned card's (0 when not owned);
    // no serial code takes the owned card's ("" when not owned), while an
    // empty one shows none.
    static std::shared_ptr<CardFullScreenModalDisplayOption> Make(int32_t cardId, int32_t illustType = -1,
                                                                  std::optional<std::string> serialCode = std::nullopt,
                                                                  AssetRef<Sprite> bgSprite = {});
    // The view opens silently.
    std::string openSEName() const override { return ""; }

    int32_t cardId = 0;
    int32_t illustType = 0;
    std::string serialCode;
    AssetRef<Sprite> bgSprite;

protected:
    CardFullScreenModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class CardFullScreenModalController : public ModalController {
public:
    // How long a finger must rest before the end button goes off.
    static constexpr float kHoldSeconds = 0.25f;
    static constexpr float kOpenSeconds = 0.25f;

    Handle<SceneObject> objRotate;
    Handle<GameImageView> cardImageView;
    Handle<GameImageView> signImageView;
    Handle<SceneObject> objSerialCode;
    Handle<Text> txtSerialCode;
    Handle<Image> fadeImage;
    Handle<ButtonComponent> btnEnd;

    std::shared_ptr<CardFullScreenModalDisplayOption> displayOption;
    std::shared_ptr<MstCardData> mstCard;
    SequencePtr startSequence;
    float tapSeconds = 0;
    DeviceOrientation deviceOrientation = DeviceOrientation::Unknown;

    void ViewActionInstantiate() override;
    // The illustration's load: the opening animation, or the background
    // alone on failure.
    void OnCardImageLoaded(bool ok);

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardFullScreenModalController)

protected:
    void OnUpdate() override;
    void OnDestroyed() override;
};
