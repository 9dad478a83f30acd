#pragma once
// The help: the top panel lists the categories, a category panel lists its
// entries (with a support button for FAQ categories), and an entry opens a
// modal with its title and up to four pictures and four texts. Everything
// is read from the help tables; a list is built the first time its panel
// is prepared and kept when the panel is shown again from the history.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "frame/nav/PanelController.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class GameImageView;
class LayoutElement;
class MstHelpData;
class SceneObject;
class Text;

// One row of either list: a title carrying an id.
class HelpCategoryDataView : public BaseDataView {
public:
    Handle<Text> detailTitleName;
    Handle<ButtonComponent> btn;
    int32_t helpDetailId = 0;
    void Init(const std::string& title, int32_t id, std::function<void(int32_t)> onTap);
};

class HelpTopPanelController : public PanelController {
public:
    Handle<SceneObject> listParent;
    std::vector<Handle<HelpCategoryDataView>> rows;
    void ViewActionPrep() override;
};

class HelpCategoryDetailPanelController : public PanelController {
public:
    Handle<SceneObject> parent;
    std::vector<Handle<HelpCategoryDataView>> rows;
    Handle<ButtonComponent> supportButton;
    void ViewActionPrep() override;
};

class HelpDetailModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Help/HelpDetailModal";
    static std::shared_ptr<HelpDetailModalDisplayOption> Make(int32_t detailId);
    int32_t detailId = 0;

private:
    HelpDetailModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

// The entry's body, one column the width of the modal's scroll view:
// pictures first, then texts; "NULL" or empty hides a slot.
class HelpDetailDataView : public PrefabBehaviour {
public:
    std::array<Handle<GameImageView>, 4> gameImageView;
    std::array<Handle<LayoutElement>, 4> layoutElement;
    std::array<Handle<Text>, 4> txt;
    std::array<Handle<LayoutElement>, 4> txtLayoutElement;
    float sizeX = 0;

    // A picture wider than `allowed` is scaled to it, proportions kept.
    static Vector2 FitWidth(Vector2 size, float allowed);
    static bool IsNone(const std::string& value) { return value.empty() || value == "NULL"; }
    void Init(float allowedWidth, const MstHelpData& entry);
};

class HelpDetailModalController : public ModalController {
public:
    Handle<Text> txtHeading;
    Handle<SceneObject> body;
    float imageWidth = 760;
    Handle<HelpDetailDataView> detail;
    void ViewActionPrep() override;
};

namespace HelpViews {
void Register();
}  // namespace HelpViews
