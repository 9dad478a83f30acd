#pragma once
// The notice that new characters were released: one row per character
// with its icon and full name. The notice feed gives it its title and its
// close button.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/modal/ModalController.h"
#include "ui/list/BaseDataView.h"

class CharaIconDataView;
class SceneObject;
class Text;

class ReleasedCharaDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Notice/ReleasedCharaDataView";
    static constexpr float kHeight = 104;

    Handle<CharaIconDataView> charaIconDataView;
    Handle<Text> txtName;

    // A character the master does not know leaves the row as drawn.
    void Init(int32_t charaId);
    // The row's data is the id as decimal text.
    void SetRow(const std::string& idText);
};

class ReleasedCharaNoticeModalController : public ModalController {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Notice/ReleasedCharaNoticeModal";

    Handle<SceneObject> dataView;
    std::vector<Handle<ReleasedCharaDataView>> rows;

    static void RegisterTemplate(TemplateRegistry& templates);

protected:
    void ViewActionInstantiate() override;
};
