#pragma once
// The storage extension (one more block of places for the paid currency,
// or the paid shop when the balance is short), its success report, and the
// storage-full dialog that offers to extend or to tidy up.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"

class ButtonComponent;
class RoomContext;
class SceneObject;
class Text;

class RoomStorageExtendModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Room/RoomStorageExtendModal";
    static std::shared_ptr<RoomStorageExtendModalDisplayOption> Make();
    static std::shared_ptr<RoomStorageExtendModalDisplayOption> Make(RoomContext* context,
                                                                     std::function<void()> successCallback);
    RoomContext* roomContext = nullptr;
    std::function<void()> successCallback;

private:
    RoomStorageExtendModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class RoomStorageExtendModalController : public ModalController {
public:
    Handle<SceneObject> objExtend;
    Handle<SceneObject> objExtendLimit;
    Handle<SceneObject> objOneButton;
    Handle<SceneObject> objTwoButton;
    Handle<Text> txtConfirm;
    Handle<Text> txtBeforeStorageValue;
    Handle<Text> txtAfterStorageValue;
    Handle<Text> txtBeforeCrystalValue;
    Handle<Text> txtAfterCrystalValue;
    Handle<ButtonComponent> btnCenter;
    Handle<ButtonComponent> btnRight;
    Handle<ButtonComponent> btnLeft;

    RoomContext* roomContext = nullptr;
    std::function<void()> successCallback;
    int32_t beforeStorageMax = 0;
    int32_t afterStorageMax = 0;
    bool isExtendLimit = false;
    // The right button leads to the paid shop (the balance is short).
    bool isPurchase = false;

protected:
    void ViewActionWillAppear() override;

private:
    void OnRight();
    void Extend();
};

class RoomStorageExtendSuccessModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Room/RoomStorageExtendSuccessModal";
    static std::shared_ptr<RoomStorageExtendSuccessModalDisplayOption> Make(int32_t before, int32_t after);
    int32_t BeforeStorageValue = 0;
    int32_t AfterStorageValue = 0;

private:
    RoomStorageExtendSuccessModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class RoomStorageExtendSuccessModalController : public ModalController {
public:
    Handle<Text> txtBeforeStorageValue;
    Handle<Text> txtAfterStorageValue;

protected:
    void ViewActionWillAppear() override;
};

class RoomFullStorageModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Room/RoomFullStorageModal";
    static std::shared_ptr<RoomFullStorageModalDisplayOption> Make(int32_t totalStorageCount,
                                                                   std::function<void()> callbackAddStorageLimit,
                                                                   std::function<void()> callbackOrderStorage);
    int32_t totalStorageCount = 0;
    std::function<void()> callbackAddStorageLimit;
    std::function<void()> callbackOrderStorage;

private:
    RoomFullStorageModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class RoomFullStorageModalController : public ModalController {
public:
    Handle<SceneObject> objOneBtn;
    Handle<SceneObject> objTwoBtn;
    Handle<Text> txtFullStorage;
    Handle<ButtonComponent> btnCenter;
    Handle<ButtonComponent> btnRight;
    Handle<ButtonComponent> btnLeft;
    bool isExtendMax = false;

protected:
    void ViewActionWillAppear() override;
};

// The room's ways into these dialogs; the room's views (IRoomViews) answer
// their storage-full and storage-extension requests with them.
namespace RoomExtend {
// The extension dialog; with a context the request carries its layout edits.
void ShowStorageExtendModal(RoomContext* context, std::function<void()> successCallback);
// The storage-full dialog: extend, tidy up, or cancel (its cancel button and
// the curtain both hide it first).
void ShowFullStorageModal(int32_t count, std::function<void()> onExtend, std::function<void()> onTidyUp,
                          std::function<void()> onCancel);
// "room/status/extend_capacity" with "target" "storage" and "value" 1.
AppValue ExtendParams();
}  // namespace RoomExtend
