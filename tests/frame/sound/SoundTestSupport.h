#pragma once
// The frame test fixture with a sound runtime, the audio manager on a root
// object and small cue sheets written into the store's cue-sheet directory.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/define/DefineAppFile.h"
#include "frame/core/FrameServices.h"
#include "engine/core/SceneObject.h"
#include "engine/sound/SoundRuntime.h"
#include "frame/sound/AppAudioManager.h"
#include "frame/sound/AppCriAtom.h"
#include "tests/frame/core/FrameTestSupport.h"

namespace sound_test {

struct Cue {
    std::string name;
    int64_t lengthMs;
};

class SoundTest : public frame_test::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        sound_ = std::make_unique<SoundRuntime>(*engine_);
        root_ = SceneObject::Create("Root");
        audio = AppAudioManager::Create(root_.Get());
        frameServices_->audio = audio;  // as the client wires it
        atom = audio->object()->GetComponent<AppCriAtom>();
    }
    void TearDown() override {
        FrameServices::Get().isNeedAcb = nullptr;
        if (SceneObject* r = root_.Get()) r->Destroy();
        Step();
        sound_.reset();
        FrameTest::TearDown();
    }

    // Writes "<sheet>.acb" (and, unless told not to, "<sheet>.awb") into the
    // cue-sheet directory of the store; answers the cue-sheet path.
    std::string WriteSheet(const std::string& sheet, const std::vector<Cue>& cues, bool withWaveBank = true) {
        std::string acb = DEFINE_APP::FILE::GetTempPathCriAcb(sheet + ".acb");
        std::filesystem::create_directories(std::filesystem::path(acb).parent_path());
        std::string cueText, waveText;
        for (size_t i = 0; i < cues.size(); ++i) {
            if (i > 0) cueText += ",", waveText += ",";
            cueText += R"({"id": )" + std::to_string(i) + R"(, "name": ")" + cues[i].name + R"(", "length_ms": )" +
                       std::to_string(cues[i].lengthMs) + "}";
            waveText +=
                R"({"id": )" + std::to_string(i) + R"(, "length_ms": )" + std::to_string(cues[i].lengthMs) + "}";
        }
        std::ofstream(acb) << R"({"format": "cue-sheet", "version": 1, "cue_sheet": ")" << sheet
                           << R"(", "wave_bank": ")" << sheet << R"(.awb", "cues": [)" << cueText << "]}";
        if (withWaveBank)
            std::ofstream(std::filesystem::path(acb).replace_extension("awb"))
                << R"({"format": "wave-bank", "version": 1, "cue_sheet": ")" << sheet << R"(", "waves": [)" << waveText
                << "]}";
        return acb;
    }
    // A sheet written and bound for the main scene.
    void Bind(const std::string& sheet, const std::vector<Cue>& cues) {
        WriteSheet(sheet, cues);
        atom->AddAcbFile(sheet + ".acb", AppCriAtom::BIND_TYPE::MAIN_SCENE);
        ASSERT_NE(sound_->GetCueSheet(sheet + ".acb"), nullptr) << sheet;
    }

    SoundSource& bgm() { return audio->sourceBgm->source(); }
    SoundSource& se() { return audio->sourceSe->source(); }
    SoundSource& voice() { return audio->sourceVoice->source(); }

    std::unique_ptr<SoundRuntime> sound_;
    Handle<SceneObject> root_;
    AppAudioManager* audio = nullptr;
    AppCriAtom* atom = nullptr;
};

}  // namespace sound_test
