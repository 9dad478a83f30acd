#pragma once
// Tab rows: a strip of buttons of which exactly one shows as selected.
// `TabController` builds its tabs from tab descriptions; the smaller
// components serve templates that wire their tabs by hand.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "frame/core/PrefabBehaviour.h"
#include "net/atlas/SpriteAtlas.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/list/BaseDataView.h"

class Text;

// A button that shows one of two atlas sprites. The face shows its sprite by
// name from the face's own atlas and takes its colour as the image colour.
class SpriteChangeButtonComponent : public ButtonComponent {
public:
    Handle<SpriteAtlasUV> spriteAtlasUV;
    std::string enableSpriteName;
    std::string disableSpriteName;
    Color enableSpriteColor = Color::white();
    Color disableSpriteColor = Color::white();
    Color disableTextColor{1, 1, 1, 124.0f / 255.0f};

    void SetEnable(bool spriteEnable, bool buttonEnable, bool isDesableFontColor);

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(SpriteChangeButtonComponent)
};

class TabController : public ContentsBehaviour {
public:
    static constexpr int32_t INFO_LIMIT_DEFAULT = 16;

    struct ButtonInfo {
        std::optional<std::string> text = std::string();
        Color enableColor = Color::white();
        Color desableColor = Color::white();
    };
    using TabFactory = std::function<SpriteChangeButtonComponent*(SceneObject* parent)>;

    // The model tab; never a child of the controller (a rebuild destroys the
    // children).
    SpriteChangeButtonComponent* referSpriteChangeButton = nullptr;
    // Makes the structure of one tab under the parent; the model's settings
    // are copied onto it afterwards. Unset: the model's object is cloned.
    TabFactory tabFactory;
    int32_t infoArrayLimit = INFO_LIMIT_DEFAULT;
    int32_t defaultSelectIndex = 0;
    std::vector<std::optional<ButtonInfo>> buttonInfo;
    bool isDesableFontColor = false;
    bool isAwakeInitSkip = false;

    const std::vector<SpriteChangeButtonComponent*>& buttons();
    int32_t useInfoCount() const;

    void Refresh();
    void SetButtonInfo(std::optional<std::vector<std::optional<ButtonInfo>>> infos,
                       const std::vector<std::function<void()>>* callbacks = nullptr);
    void BtnInit(const std::vector<std::function<void()>>& callbacks);
    // An index outside the row is the caller's error (throws std::out_of_range).
    void BtnInit(int32_t index, std::function<void()> callback);
    void SelectBtnFromIndex(int32_t index);
    void SwitchEnableBtnIndex(int32_t index);
    bool IsEnableBtnIndex(int32_t index);

protected:
    void OnCreated() override;

private:
    SpriteChangeButtonComponent* MakeTab();
    std::optional<std::vector<SpriteChangeButtonComponent*>> buttons_;
};

class TabButtonComponent : public PrefabBehaviour {
public:
    enum class TAB_TYPE : int32_t { NONE = 0, TOP_01 = 10, RIGHT_01 = 20, MODAL_01 = 30 };

    TAB_TYPE tabType = TAB_TYPE::NONE;
    ButtonComponent* btn = nullptr;
    SceneObject* objBadge = nullptr;
    Text* txt = nullptr;
    Handle<SpriteAtlasUV> atlasUV;
    std::vector<SceneObject*> objActives;
    std::vector<SceneObject*> objInActives;
    bool isActive = false;
    int32_t index = -1;
    std::function<void(int32_t)> callback;

    void Init(int32_t index, std::function<void(int32_t)> callback);
    void BtnInit(std::function<void()> callback);
    void SetText(const std::string& text);
    void SetBadge(bool show);
    void Toggle(bool isActive);
};

class TabChangeComponent : public Component {
public:
    std::vector<TabButtonComponent*> tabButtons;
    int32_t currentIndex = -1;

    void SetTabButtons(std::vector<TabButtonComponent*> tabs) { tabButtons = std::move(tabs); }
    void ChangeTab(int32_t index);
};

class TabDataView : public BaseDataView {
public:
    ButtonComponent* btnTab = nullptr;
    SceneObject* objSelectedTab = nullptr;
    SceneObject* objUnselectedTab = nullptr;
    Text* txtUnSelectedCatNo = nullptr;
    Text* txtSelectedCatNo = nullptr;
    std::function<void(TabDataView*)> callback;

    int32_t catNo() const { return catNo_; }
    void Init(int32_t catNo, const std::string& txtUnselected, const std::string& txtSelected,
              std::function<void(TabDataView*)> callback);
    void SetData(const std::string& txtUnselected, const std::string& txtSelected);
    void SetTabActive(bool active);
    void OnTabButton();

protected:
    void OnCreated() override;

private:
    int32_t catNo_ = 0;
};

class TabComponent : public PrefabBehaviour {
public:
    SceneObject* trParent = nullptr;
    SceneObject* objSelectedFrame = nullptr;
    int32_t currentCatNo = 0;
    std::function<void(int32_t)> callbackOnTab;
    std::map<int32_t, TabDataView*> tabDataViewDic;

    virtual void Init(std::function<void(int32_t)> callback, int32_t firstCatNo);
    virtual void CreateTabDataView() = 0;
    // A category missing from the map is the caller's error (throws
    // std::out_of_range).
    virtual void SetSelectedTab(int32_t catNo);
    void OnTabButton(TabDataView* view);
};
