#pragma once
// The character cut-ins: a party member's standing picture slides onto the
// board with a message window showing one of their lines, and speaks it.
// QuestEffectCommonCutIn plays by itself and reports its end;
// QuestEffectBossAppearance stops on the message and offers two buttons,
// armed once they have arrived, and reports the side pressed first.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/define/DefineAppFile.h"
#include "shell/performers/IQuestEffect.h"
#include "ui/performer/PerformerBase.h"

class ButtonComponent;
class CanvasGroup;
class CharaStandDataView;
class MstCharaVoiceData;
class Text;
class UserCharaData;

namespace Performances {

// A button of an effect and the action bound to its click.
struct FooterButtonInfo {
    ButtonComponent* btn = nullptr;
    std::function<void()> onPushBtn;
    void SetPushBtnCallback(std::function<void()> action);
};

// What both cut-ins share: the arguments, the reset and the picture.
class QuestEffectCutInBase : public PerformerBase {
public:
    using IMAGE_TYPE = DEFINE_APP::FILE::IMAGE_TYPE;

    // Shows a placeholder instead of the picture; honoured in development
    // builds only.
    bool IsDebugPlay = false;
    CanvasGroup* group = nullptr;
    SceneObject* charaTransform = nullptr;
    CanvasGroup* messageWindow = nullptr;
    CanvasGroup* charaStandDebugView = nullptr;
    CharaStandDataView* charaStandDataView = nullptr;
    float defaultScale = 0.5f;
    std::shared_ptr<UserCharaData> userCharaData;
    std::shared_ptr<MstCharaVoiceData> mstCharaVoiceData;
    IMAGE_TYPE imageType = IMAGE_TYPE::CARD_STAND_NORMAL;

protected:
    // Characters, voice records and facial types (std::out_of_range for a
    // facial type outside the enumeration).
    void ReadCommon(const QuestEffectArgs& args);
    // The part of the reset both share, after the effect's own first step.
    void ResetCommon();
    void HidePicture();
    void OnCreated() override;
};

class QuestEffectBossAppearance : public QuestEffectCutInBase, public IQuestEffectSelected {
public:
    DoFade fadeIn{1, 0.6f, 0, ::Ease::OutCubic};
    DoFade fadeOut{0, 0.6f, 0, ::Ease::InCubic};
    DoPosition moveIn{0, 0.6f, 0, ::Ease::OutExpo};
    DoPosition moveOut{-1024, 0.6f, 0, ::Ease::InExpo};
    DoScale scaleIn{1, 0.6f, 0, ::Ease::OutElastic};
    DoScale scaleOut{0.5f, 0.6f, 0, ::Ease::InBack};
    CanvasGroup* background = nullptr;
    std::vector<CanvasGroup*> buttons;
    FooterButtonInfo buttonLeft;
    FooterButtonInfo buttonRight;
    Text* textName = nullptr;
    Text* textBody = nullptr;
    Text* textLeft = nullptr;
    Text* textRight = nullptr;
    Subject<TypeOfDirectuon> onPushComplete;
    std::vector<std::string> stringList;

    using PerformerBase::Initialize;
    // Fills the texts from a list of four (name, body, left, right; the
    // voice line replaces the body), runs, and answers the choice.
    Observable<TypeOfDirectuon> Initialize(const QuestEffectArgs& args) override;
    void SetSpeed(float speed) override { PerformerBase::SetSpeed(speed); }
    void OnButtonLeft() { Out(TypeOfDirectuon::Left); }
    void OnButtonRight() { Out(TypeOfDirectuon::Right); }
    // The closing; a second one runs beside the first, whose side counts.
    void Out(TypeOfDirectuon selectedButton);

protected:
    void InitializeSettings() override;
};

class QuestEffectCommonCutIn : public QuestEffectCutInBase, public IQuestEffect {
public:
    DoFade fadeIn{1, 0.5f, 0, ::Ease::OutCubic};
    DoFade fadeOut{0, 0.5f, 0, ::Ease::InCubic};
    DoPosition moveIn{0, 0.5f, 0, ::Ease::OutExpo};
    DoPosition moveOut{-1024, 0.5f, 0, ::Ease::InExpo};
    DoScale scaleIn{1, 0.5f, 0, ::Ease::OutElastic};
    DoScale scaleOut{0.5f, 0.5f, 0, ::Ease::InBack};
    SceneObject* bgTransform = nullptr;
    Text* messageText = nullptr;
    float intervalTime = 0.6f;
    std::string message;

    using PerformerBase::Initialize;
    // The text is the voice line when a voice record is given, else the
    // text argument.
    Observable<Unit> Initialize(const QuestEffectArgs& args) override;
    void SetSpeed(float speed) override { PerformerBase::SetSpeed(speed); }

protected:
    void InitializeSettings() override;
};

}  // namespace Performances
