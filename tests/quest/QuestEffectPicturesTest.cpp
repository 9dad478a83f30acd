// A picture of each quest effect at a telling moment, written under the
// build tree (screens/quest_effects/), for a person to look at.

#include <filesystem>

#include "engine/render/Camera.h"
#include "model/master/MstCharaData.h"
#include "model/user/UserCardData.h"
#include "tests/quest/QuestEffectsTestSupport.h"

namespace quest_fx_test {
namespace {

using namespace Performances;
using QET = QuestEffectType;

// Plays a list of quest effects one after another through the performer, stops each at a chosen
// second and writes what is on screen to a PNG. Each entry gives the effect, its arguments and the
// moment. The view is then destroyed, so the next picture starts from the bare board. The checks
// cover only that the view is still there at that moment and that the file exists; the look is
// left to a person.
TEST_F(QuestEffectsTest, APictureOfEachEffect) {
    auto chara = std::make_shared<UserCharaData>(10, 10011001, 1, 0, 0, 0, 0, 0, 0, "2026-01-01 00:00:00");
    auto voice = std::make_shared<MstCharaVoiceData>();
    voice->cue_name = "start_boss_10";
    voice->voice_words = "この先に強い気配がする…気をつけて！";
    SceneObject::Create("MassCamera")->AddComponent<Camera>();
    struct Shot {
        const char* name;
        QET type;
        QuestEffectArgs args;
        // Seconds after the start, rounded to whole frames of 1/60 s: 1.15 is 69 frames. It must
        // fall before the effect ends, because the performer removes most finished views.
        float at;
        bool selected = false;
    };
    const std::vector<Shot> shots = {
        {"start", QET::QUEST_START, {}, 1.4f},
        {"completed", QET::QUEST_COMPLETED, {}, 1.2f},
        {"lose", QET::CHARACTER_EXTINCTION, {}, 2.0f},
        {"encounter_enemy", QET::ENEMY_ENCOUNTER, {EnemyType::ENEMY}, 1.3f},
        {"encounter_boss", QET::BOSS_ENCOUNTER, {EnemyType::BOSS}, 1.6f},
        {"encounter_danger_boss", QET::BOSS_ENCOUNTER, {EnemyType::DANGER_BOSS}, 1.6f},
        {"danger_zone", QET::DANGER_ZONE_START, {}, 1.0f},
        {"boss_appearance",
         QET::BOSS_APPEARANCE,
         {chara, std::vector<std::string>{"ボスの間", "先へ進む？", "ボスに挑む", "先に進む"}, voice,
          FacialType::NORMAL},
         1.4f,
         true},
        {"cut_in", QET::COMMON_CUTIN, {chara, voice, FacialType::NORMAL}, 1.9f},
        {"treasure_empty", QET::TREASURE_GET_EMPTY, {chara, std::string("なんだぁ。空っぽか・・・")}, 1.9f},
        {"trap", QET::TRAP_DAMAGED_LARGE, {int32_t{2}}, 1.15f},
        {"recovery", QET::HP_RECOVERY, {SizeType::LARGE}, 0.8f},
        {"treasure", QET::TREASURE_GET, {}, 0.55f},
        {"clairvoyance", QET::RANDOM_MASS_VISIBLE, {}, 0.8f},
        {"confused", QET::TRAP_CONFUSED, {}, 0.5f},
        {"barrier", QET::BARRIER, {}, 0.7f},
    };
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        // The boss appearance reports a chosen side instead of a plain end, so it has its own
        // entry point.
        if (s.selected) performer->RunSelected(s.type, s.args);
        else performer->Run(s.type, s.args);
        Handle<SceneObject> view = performer->go;
        Run(s.at);
        // An ASSERT, because the code below dereferences the view.
        ASSERT_TRUE(view.IsAlive());
        EXPECT_TRUE(std::filesystem::exists(WritePicture(s.name)));
        view.Get()->Destroy();
        Frame();
    }
}

}  // namespace
}  // namespace quest_fx_test
