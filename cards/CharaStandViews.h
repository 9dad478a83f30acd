#pragma once
// Small views that put a chara on screen and let it speak:
//  - CharaStandDataView (its own header), the chara's standing picture;
//  - CharaStandBalloonDataView, the picture with a speech balloon: it picks
//    the chara (at random from the home favourite team, or as given) and one
//    of its voices of a play and action type, which the calling screen
//    pre-downloads and plays when it appears;
//  - CharaMassageDataView, a chara's line revealed by a typewriter, with an
//    end action that runs once;
//  - CharaCostumeDataView, a costume picture (the item view's costume face).
// None talks to the server; everything comes from the master tables and the
// player's records.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/define/DefineAppFile.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/template/TemplateRegistry.h"
#include "shell/ShellServices.h"
#include "ui/item/ItemInfoFaces.h"
#include "cards/CharaStandDataView.h"
#include "ui/list/BaseDataView.h"

class GameImageView;
class Image;
class MstCharaData;
class SceneObject;
class Text;
class UguiTypewriterAnimation;
class UserCharaData;

// CharaStandData, what a screen prepared for a speaking chara, is the
// shell's (ShellServices.h), so that the shell's screens use this view too.
class CharaStandBalloonDataView : public BaseDataView, public ICharaStandBalloon {
public:
    static constexpr const char* kPrefabPath = ICharaStandBalloon::kPrefabPath;
    static constexpr const char* kNoctaComment = "・・・";

    Handle<CharaStandDataView> dataView;
    Handle<SceneObject> balloon;
    Handle<Text> comment;
    Handle<Text> charaName;

    // Picks one slot holding a card of the player's home favourite team at
    // random; an empty team leaves chara 0, the balloon hidden and nothing
    // to pre-download.
    void Init(const std::string& playType, const std::string& actionType, CharaStandData& data) override;
    void Init(const std::string& playType, const std::string& actionType, int32_t charaId, int32_t cardId,
              CharaStandData& data);
    // Shows the balloon and the chara's standing picture; a cue name that is
    // not empty is played as a voice.
    void ShowStandChara(int32_t charaId, const std::string& voiceCueName) override;

    static void RegisterTemplate(TemplateRegistry& templates);
    static CharaStandBalloonDataView* BuildTemplate(SceneObject* parent);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CharaStandBalloonDataView)

private:
    void Prepare(const std::string& playType, const std::string& actionType, CharaStandData& data);
    // Runs the pick; a table that cannot be read leaves the data empty (no
    // chara: nothing shown, downloaded or played), logged.
    static void Guarded(CharaStandData& data, const std::function<void()>& pick);
};

class CharaMassageDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Chara/CharaMassageDataView";

    Handle<Text> commentTex;
    Handle<Image> commentImg;
    Handle<Text> commentNameTex;
    Handle<UguiTypewriterAnimation> comAnim;
    std::function<void()> messageEndCallback;

    // Shows the three parts, keeps the end action and starts the typewriter.
    void DisplaySerif(const std::string& text, std::function<void()> endAction);
    void ShowAllSerif();
    // Stops the playing voice and hides the three parts.
    void HideSerif();

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CharaMassageDataView)

protected:
    // Runs a waiting end action once the typewriter has ended.
    void OnUpdate() override;
};

class CharaCostumeDataView : public BaseDataView, public ICharaCostumeDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Chara/CharaCostumeDataView";

    Handle<GameImageView> imgCostume;
    int32_t costumeId = 0;

    // The costume picture (image type CHARA_COSTUME) of the master row's
    // chara_costume_id; an id the master lacks loads nothing (logged).
    void Init(int32_t costumeId) override;

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CharaCostumeDataView)
};

// The shell's standing picture (maintenance and movie pages) drawn by a
// CharaStandDataView.
class CharaStandingPicture final : public IStandingPicture {
public:
    static CharaStandingPicture& Instance();
    bool Show(SceneObject* parent, int32_t charaId, int32_t cardId) override;
};

namespace CharaStandViews {
// The voice of a chara for a play and action type, drawn at random; null
// when the chara has none of that action or its cue sheet name is refused
// as a stored file name.
struct Voice {
    std::string fileName;
    std::string cueName;
    std::string words;
};
std::shared_ptr<Voice> RandomVoice(int32_t charaId, const std::string& playType, const std::string& actionType);
// The cue sheets of a chara's voices of a play type whose names pass the
// store's name check (a refused name is logged and left out).
std::vector<std::string> CueSheets(int32_t charaId, const std::string& playType);
}  // namespace CharaStandViews
