#pragma once
// A chara's bonus stats (hp, attack, defence, speed and the two skill
// rates), shown by the profile, the grow board and the power detail; and
// the number texts the chara screens share.

#include <cstdint>
#include <memory>
#include <string>

#include "data/define/DefineAppGame.h"
#include "engine/core/Handle.h"
#include "engine/template/TemplateRegistry.h"
#include "ui/list/BaseDataView.h"

class SceneObject;
class Text;
class UserCharaData;

namespace CharaViews {
// "{0:#,0}": digits grouped by thousands.
std::string Grouped(int64_t value);
// A rate stored in hundredths of a percent, in its shortest decimal form
// (1250 → "12.5", 500 → "5").
std::string ViewRate(int32_t stored);
// The player's growth points, or "999,999,999+" above the points' limit.
std::string GrowPointText(int64_t points);
// The value text of a grow-board panel: "+30", or "+1.5%" for the two
// skill rates.
std::string UpValueText(DEFINE_APP::COMMON::PARAMETER_TYPE type, int32_t effectValue);
}  // namespace CharaViews

class CharaStatusDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Chara/CharaStatusDataView";

    Handle<Text> txtHp;
    Handle<Text> txtAtk;
    Handle<Text> txtDef;
    Handle<Text> txtSpd;
    Handle<Text> txtPassiveRateUnit;
    Handle<Text> txtActiveRateUnit;
    Handle<Text> txtPassiveRate;  // may be absent
    Handle<Text> txtActiveRate;   // may be absent
    std::shared_ptr<UserCharaData> userCharaData;

    // The player's record of the chara; nothing changes without one.
    void Init(int32_t charaId);
    void Init(std::shared_ptr<UserCharaData> record);
    void Init();

    static void RegisterTemplate(TemplateRegistry& templates);
};
