#pragma once
// Debug buttons and drop-downs with the common switch, and the server
// environment chooser. The switch (DebugUtil::IsEnableObject) is off, so
// each control hides itself when it is created. Development builds only.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "frame/core/ContentsBehaviour.h"
#include "net/access/DefineAppAccess.h"
#include "shell/dev/DebugUtil.h"
#include "ui/basic/Dropdown.h"

class ButtonComponent;

namespace DebugDropDownDetail {
// The drop-down of the built-in template made under `parent`; none (and a
// warning) when the template is missing.
DropdownComponent* Make(SceneObject* parent, const char* path);
}  // namespace DebugDropDownDetail

class DebugButton : public ContentsBehaviour {
public:
    DebugUtil::USER_STATUS userStatus = DebugUtil::USER_STATUS::ALL;
    Handle<ButtonComponent> _buttonType;

    ButtonComponent* buttonType() const { return nullptr; }
    virtual bool IsEnable() const { return false; }
    virtual void Init() {}
    virtual void OnClickBack() {}

protected:
    void OnCreated() override;
};

class DebugTutorialSkip : public DebugButton {
public:
    void Init() override {}
    void OnClickBack() override {}
};

// A drop-down of labelled values, in insertion order.
template <class T>
class DebugDropDown : public ContentsBehaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/Parts/TypeDropDown";

    DebugUtil::USER_STATUS userStatus = DebugUtil::USER_STATUS::ALL;
    Handle<DropdownComponent> _dropDownType;
    std::vector<std::pair<std::string, T>> settings;

    // Made on first use from the built-in template under this control.
    DropdownComponent* dropDownType();
    std::vector<std::string> keyList() const {
        std::vector<std::string> keys;
        for (const auto& [label, value] : settings) keys.push_back(label);
        return keys;
    }
    virtual bool IsEnable() const { return DebugUtil::IsEnableObject(userStatus); }
    virtual void Init() {
        if (DropdownComponent* d = dropDownType()) d->Init(keyList());
    }
    virtual void SetIndex(int32_t index) {
        if (DropdownComponent* d = dropDownType()) d->SetIndex(index);
    }
    virtual void ChangeDropdown(int32_t index) {
        if (index >= 0 && static_cast<size_t>(index) < settings.size())
            OnChanged(index, settings[static_cast<size_t>(index)].first, settings[static_cast<size_t>(index)].second);
    }
    virtual void OnChanged(int32_t /*index*/, const std::string& /*label*/, const T& /*value*/) {}

protected:
    void OnCreated() override {
        ContentsBehaviour::OnCreated();
        if (IsEnable()) Init();
        else object()->SetActive(false);
    }
    void OnFirstFrame() override;
};

// The server environment chooser: the reset entry, then each environment of
// the table; choosing one other than the one in use asks, stores it and
// reboots to the splash page.
class DebugSelectEnvironment : public DebugDropDown<DEFINE_APP::ACCESS::SERVER_TYPE> {
public:
    using SERVER_TYPE = DEFINE_APP::ACCESS::SERVER_TYPE;
    static constexpr const char* kResetLabel = "リセット";

    // What a choice leads to: nothing, or a question whose "決定" applies it.
    struct Choice {
        bool ask = false;
        std::string title;
        std::string message;
    };

    // The labels and values; the index of the environment in use (-1 when
    // none is).
    static std::vector<std::pair<std::string, SERVER_TYPE>> BuildSettings(int32_t* currentIndex = nullptr);
    static Choice Decide(SERVER_TYPE value);
    // "決定": stores (or for NONE deletes) the choice and reboots.
    static void Apply(SERVER_TYPE value);
    // Drops what belongs to the old environment and reboots to the splash.
    static void Reboot();

    void Init() override;
    void OnChanged(int32_t index, const std::string& label, const SERVER_TYPE& value) override;
};

template <class T>
DropdownComponent* DebugDropDown<T>::dropDownType() {
    if (DropdownComponent* d = _dropDownType.Get()) return d;
    _dropDownType = DebugDropDownDetail::Make(object(), kTemplate);
    return _dropDownType.Get();
}

template <class T>
void DebugDropDown<T>::OnFirstFrame() {
    ContentsBehaviour::OnFirstFrame();
    if (DropdownComponent* d = _dropDownType.Get()) {
        Handle<DebugDropDown<T>> self(this);
        d->onValueChanged.AddListener([self](int index) {
            if (DebugDropDown<T>* s = self.Get()) s->ChangeDropdown(index);
        });
    }
}
