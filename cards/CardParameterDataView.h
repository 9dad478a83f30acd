#pragma once
// One row of a card's or chara's figures: the parameter's icon and name, a
// value, and where a change is shown a second value in its own colour.
// Numbers are written as plain decimals (no thousands separators).

#include <cstdint>
#include <string>

#include "data/define/DefineAppGame.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/template/TemplateRegistry.h"
#include "ui/list/BaseDataView.h"

class SpriteAtlasUV;
class Text;

class CardParameterDataView : public BaseDataView {
public:
    using PARAMETER_TYPE = DEFINE_APP::COMMON::PARAMETER_TYPE;
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Card/CardParameterDataView";

    Handle<Text> txtBeforeValue;
    Handle<Text> txtAfterValue;
    Handle<Text> txtParameterName;
    Handle<SpriteAtlasUV> imgIcon;
    PARAMETER_TYPE type = PARAMETER_TYPE::NONE;

    void Init(int32_t before, int32_t after, Color beforeColor, Color afterColor);
    void Init(const std::string& before, const std::string& after, Color beforeColor, Color afterColor);
    void Init(int32_t value, Color color);
    void Init(const std::string& value, Color color);
    void Init(PARAMETER_TYPE type, int32_t value, Color color);
    void Init(PARAMETER_TYPE type, const std::string& value, Color color);
    // The name and icon of the type (no name, no icon where the tables lack it).
    void Init(PARAMETER_TYPE type);
    void Init(PARAMETER_TYPE type, int32_t before, int32_t after, Color beforeColor, Color afterColor);
    void Init(PARAMETER_TYPE type, const std::string& before, const std::string& after, Color beforeColor,
              Color afterColor);

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardParameterDataView)
};
