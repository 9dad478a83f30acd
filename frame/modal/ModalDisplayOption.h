#pragma once
// Modal requests: the template path, the layer, the modal keys ("title",
// "message", ...) and the button options by button type. The option maps
// are shared: the full constructor keeps the caller's maps themselves.
//
// A button's option links back to its modal's option weakly (the option
// owns its buttons).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <variant>

#include "data/define/DefineApp.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "frame/nav/DisplayOption.h"

class ModalController;
class ModalDisplayOption;

enum class BTN_TYPE : int32_t { CANCEL = 0, DONE = 1, CURTAIN = 2, NONE = 3 };

// A value under a modal key.
using ModalValue = std::variant<std::string, int32_t, bool, Color>;
using ModalOptionMap = std::map<std::string, ModalValue>;

class BtnOption {
public:
    BtnOption() = default;
    explicit BtnOption(std::function<void()> action) : action(std::move(action)) {}
    BtnOption(std::string name, DEFINE_APP::SE_ID seId, std::function<void()> action)
        : name(std::move(name)), seId(seId), action(std::move(action)) {}
    virtual ~BtnOption() = default;

    std::string name;
    DEFINE_APP::SE_ID seId = DEFINE_APP::SE_ID::NONE;
    std::function<void()> action;

    // Runs `action` when it is set.
    virtual void Done();
};

class ModalBtnOption : public BtnOption {
public:
    using ModalAction = std::function<void(const std::shared_ptr<ModalDisplayOption>&)>;

    ModalBtnOption(std::string name, DEFINE_APP::SE_ID seId, ModalAction modalAct, bool isAutoHide);

    ModalAction modalAct;
    bool isAutoHide = false;
    std::weak_ptr<ModalDisplayOption> modalDispOpt;

    // Not auto-hide: the modal action at once. Auto-hide with a linked
    // option: that option hides its modal and the action runs once it has
    // closed (a press during an animation is dropped). Auto-hide without an
    // option: every modal is hidden through the scene root, then the action.
    void Done() override;
    void CallModalAction();
    void SetModalDisplayOption(const std::shared_ptr<ModalDisplayOption>& option) { modalDispOpt = option; }
};

using ModalBtnMap = std::map<BTN_TYPE, std::shared_ptr<ModalBtnOption>>;

class ModalDisplayOption : public DisplayOption {
public:
    enum class MODAL_TYPE : int32_t { NORMAL = 0, MENU = 1, SYSTEM = 2 };

    // Use Make(...): the default buttons link to the option, which needs it
    // to be owned by a shared_ptr already.
    static std::shared_ptr<ModalDisplayOption> Make(std::string prefabPath);
    // true: SYSTEM; false: MENU.
    static std::shared_ptr<ModalDisplayOption> Make(std::string prefabPath, bool isSystemModal);
    static std::shared_ptr<ModalDisplayOption> Make(std::string prefabPath, MODAL_TYPE modalType);
    // The given maps themselves (a null map becomes a new empty one); each
    // receives what it lacks: "title" and "message" as "", and the default
    // button of every missing type.
    static std::shared_ptr<ModalDisplayOption> Make(std::string prefabPath, std::shared_ptr<ModalOptionMap> option,
                                                    std::shared_ptr<ModalBtnMap> action, MODAL_TYPE modalType);

    std::string prefabPath() const override { return modalPrefabPath_; }
    virtual std::string openSEName() const { return ""; }

    std::shared_ptr<ModalOptionMap> option;
    std::shared_ptr<ModalBtnMap> action;
    Handle<ModalController> modalCtrl;
    MODAL_TYPE modalType = MODAL_TYPE::NORMAL;
    // The four default buttons, made anew for every option.
    ModalBtnMap modalBtnOptionDic;

    // Asks the modal to hide itself; drops `cb` when no live modal is attached.
    void HideModal(std::function<void()> cb = {});
    void SetController(ModalController* ctrl);

    // Typed reads of the key map (nothing when absent or of another kind).
    const std::string* GetString(const std::string& key) const;
    std::optional<int32_t> GetInt(const std::string& key) const;
    std::optional<bool> GetBool(const std::string& key) const;
    std::optional<Color> GetColor(const std::string& key) const;
    void SetValue(const std::string& key, ModalValue value) { (*option)[key] = std::move(value); }

protected:
    explicit ModalDisplayOption(std::string prefabPath);
    // Builds the default buttons and fills the maps (see Make).
    void Setup(std::shared_ptr<ModalOptionMap> givenOption, std::shared_ptr<ModalBtnMap> givenAction);

private:
    std::string modalPrefabPath_;
};

const char* BtnTypeName(BTN_TYPE type);
