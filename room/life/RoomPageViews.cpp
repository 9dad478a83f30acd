/*
 * Turns requests from the room into menus, dialogs, scene changes and sounds. Apart from the
 * storage dialogs, which go straight to RoomExtend, each method looks up the layer it needs at the
 * moment of the call, through the room context, AppMgrs or FrameServices. When that layer is
 * missing, the request is logged and dropped. The callbacks of the two-button dialog pass through
 * After, which fits a plain function to the signature a modal button expects.
 */
#include "room/life/RoomPageViews.h"

#include <memory>
#include <utility>

#include "base/AppDebug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/FrameServices.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/options/GachaRoomOptions.h"
#include "model/master/room/MstRoomData.h"
#include "model/user/UserRoomData.h"
#include "room/life/RoomExtendModals.h"
#include "room/life/RoomItemDataView.h"
#include "room/space/RoomContentMenuView.h"

namespace {

using ModalAction = ModalBtnOption::ModalAction;

// Wraps a plain callback as a button action and ignores the option the modal passes in. An empty
// callback still gives a callable action that does nothing.
ModalAction After(std::function<void()> action) {
    return [action = std::move(action)](const std::shared_ptr<ModalDisplayOption>&) {
        if (action) action();
    };
}

// Callers return at once on null, so no callback runs either: without a modal layer,
// ShowTwoBtnModal calls neither onDone nor onCancel.
ModalMonoManager* Modals(const std::string& what) {
    ModalMonoManager* modals = AppMgrs::modal();
    if (modals == nullptr) AppDebug::LogError("room: no modal layer to show \"" + what + "\"");
    return modals;
}

}  // namespace

// The result can be null, for one when the context has no static canvas, so callers must test it
// before use.
IRoomContentMenu* RoomPageViews::OpenContentMenu(std::vector<RoomContentMenuItem> items, const std::string& title,
                                                 bool isMarquee) {
    if (context_.canvasStatic == nullptr) {
        AppDebug::LogError("room: no static canvas for the menu of \"" + title + "\"");
        return nullptr;
    }
    // The playSe hook set below captures this, so these views must still exist whenever a button
    // of the menu plays a cue.
    RoomContentMenu* menu =
        RoomContentMenu::Create(context_.canvasStatic->object(), std::move(items), title, isMarquee);
    // Buttons with a cue of their own play it through the room's sounds.
    if (menu != nullptr) menu->playSe = [this](const std::string& cue) { PlaySe(cue); };
    return menu;
}

void RoomPageViews::PopOkModal(const std::string& title, const std::string& message) {
    ModalMonoManager* modals = Modals(title);
    if (modals == nullptr) return;
    auto close = std::make_shared<ModalBtnOption>("閉じる", DEFINE_APP::SE_ID::DONE, ModalAction{}, true);
    modals->ShowOneBtnModal(title, message, close);
}

void RoomPageViews::ShowFullStorageModal(int count, std::function<void()> onExtend, std::function<void()> onTidyUp,
                                         std::function<void()> onCancel) {
    RoomExtend::ShowFullStorageModal(count, std::move(onExtend), std::move(onTidyUp), std::move(onCancel));
}

void RoomPageViews::ShowStorageExtendModal() { RoomExtend::ShowStorageExtendModal(&context_, {}); }

void RoomPageViews::Visit(const std::string& userId) {
    SceneMonoManager* scene = AppMgrs::scene();
    if (scene == nullptr) {
        AppDebug::LogError("room: no scene to open another player's room");
        return;
    }
    scene->Next(std::make_shared<RoomPageDisplayOption>(userId), true);
}

void RoomPageViews::ShowTwoBtnModal(const std::string& title, const std::string& message, const std::string& doneText,
                                    const std::string& cancelText, std::function<void()> onDone,
                                    std::function<void()> onCancel) {
    ModalMonoManager* modals = Modals(title);
    if (modals == nullptr) return;
    auto done = std::make_shared<ModalBtnOption>(doneText, DEFINE_APP::SE_ID::DONE, After(std::move(onDone)), true);
    auto cancel =
        std::make_shared<ModalBtnOption>(cancelText, DEFINE_APP::SE_ID::CANCEL, After(std::move(onCancel)), true);
    modals->ShowTwoBtnModal(title, message, done, cancel, ModalDisplayOption::MODAL_TYPE::NORMAL, true);
}

void RoomPageViews::ShowItemInformation(const UserRoomItemData* record, const MstRoomItemData& kind) {
    SceneMonoManager* scene = AppMgrs::scene();
    if (scene == nullptr) {
        AppDebug::LogError("room: no scene to show the information of \"" + kind.name + "\"");
        return;
    }
    // The dialog keeps its own copies: the piece may be stored or sold while
    // it is open.
    auto item = std::make_shared<const MstRoomItemData>(kind);
    // A null record is passed on as null, for a kind shown without an owned piece.
    auto owned = record != nullptr ? std::make_shared<const UserRoomItemData>(*record) : nullptr;
    scene->ShowModal(RoomItemInfoDisplayOption::Make(std::move(item), std::move(owned), nullptr));
}

// Missing audio is logged at the Develop level and not as an error, since the room goes on working
// without the sound.
void RoomPageViews::PlaySe(const std::string& cueName) {
    if (IAppAudio* audio = FrameServices::Get().audio) {
        audio->PlaySeName(cueName);
        return;
    }
    AppDebug::Log("room: no audio for \"" + cueName + "\"", AppDebug::LogType::Develop);
}
