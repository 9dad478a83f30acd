#pragma once
// The title's menu: the cache clear (after a confirmation) and the support
// desk's FAQ page, one button each, in that order.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"

class ButtonComponent;
class SceneObject;

class TitleMenuModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPath = "Prefabs/Modal/Menu/TitleMenuModal";
    static std::shared_ptr<TitleMenuModalDisplayOption> Create();

private:
    TitleMenuModalDisplayOption() : ModalDisplayOption(kPath) {}
};

class TitleMenuModalController : public ModalController {
public:
    enum class MenuType : int32_t { CACHE_CLEAR = 0, SUPPORT = 1 };
    static constexpr const char* kButtonPath = "Prefabs/Parts/Menu/TitleMenuButtonDataView";
    static constexpr const char* kCacheClearMessage =
        "キャッシュクリアを行います。\nよろしいですか?\n\nプレイ中のゲームデータは削除されません。\n"
        "データのダウンロードに時間がかかる場合があります。";
    // The menu's entries in order, with their labels.
    static const std::vector<std::pair<MenuType, std::string>>& MenuButtonTitleList();

    Handle<SceneObject> parent;
    Handle<ButtonComponent> btnClose;

    static void Open();
    void InitializeModal();
    void OnClickCacheClearButton();
    void OnClickSupportButton();

protected:
    void ViewActionInstantiate() override;
};

void RegisterTitleMenuTemplates();
