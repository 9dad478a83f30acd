// The cue-sheet binder: names recorded by bind type, a sheet loaded only
// when needed and with both files, the recorded-but-missing rule, the keep
// list, and the reset.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/frame/sound/SoundTestSupport.h"
#include "frame/core/FrameServices.h"

namespace {

using sound_test::SoundTest;
using BT = AppCriAtom::BIND_TYPE;

// The tests compare two views of a sheet: the names the binder records per bind type, and the
// sheets the sound engine has really loaded. The two can differ, because a name is recorded even
// when its files are missing or not needed yet. Most checks therefore look at both sides after an
// add or a removal.
class AppCriAtomTest : public SoundTest {
protected:
    // Asks the sound engine rather than the binder, so a name that is only recorded counts as not
    // loaded.
    bool Loaded(const std::string& name) { return sound_->GetCueSheet(name) != nullptr; }
    // The folders are created first because an output stream does not create them. The stream is a
    // temporary, so the file is flushed and closed before the path is returned.
    std::string WriteConfig() {
        std::string path = DEFINE_APP::FILE::GetTempPathCriAcf();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << R"({"format": "sound-config", "version": 1, "categories": [{"id": 0, "name": "BGM"}]})";
        return path;
    }
};

TEST_F(AppCriAtomTest, ASheetRecordedWhileAFileWasMissingStaysRecordedAndUnloaded) {
    WriteSheet("voice_a", {{"a", 100}}, /*withWaveBank=*/false);
    atom->AddAcbFile("voice_a.acb", BT::TEMP);
    EXPECT_EQ(atom->names(BT::TEMP), (std::vector<std::string>{"voice_a.acb"}));
    EXPECT_FALSE(Loaded("voice_a.acb"));

    // The wave bank arrives: adding again still does nothing.
    WriteSheet("voice_a", {{"a", 100}});
    // The name is already recorded, so the add stops there and never looks at the files that are
    // now complete.
    atom->AddAcbFile("voice_a.acb", BT::TEMP);
    EXPECT_FALSE(Loaded("voice_a.acb"));
    EXPECT_EQ(atom->names(BT::TEMP).size(), 1u);

    // Only after removal does an add load it.
    atom->RemoveAcbFile("voice_a.acb", BT::TEMP);
    EXPECT_TRUE(atom->names(BT::TEMP).empty());
    atom->AddAcbFile("voice_a.acb", BT::TEMP);
    EXPECT_TRUE(Loaded("voice_a.acb"));
}

TEST_F(AppCriAtomTest, AMissingCueSheetFileIsNotAddedEither) {
    atom->AddAcbFile("absent.acb", BT::MAIN_SCENE);
    EXPECT_EQ(atom->names(BT::MAIN_SCENE).size(), 1u);
    EXPECT_TRUE(sound_->cueSheetNames().empty());
}

TEST_F(AppCriAtomTest, BindTypeNoneRecordsNothing) {
    WriteSheet("s", {{"c", 1}});
    atom->AddAcbFile("s.acb", BT::NONE);
    EXPECT_TRUE(atom->bindList.empty());
    EXPECT_FALSE(Loaded("s.acb"));
}

TEST_F(AppCriAtomTest, ASheetNotNeededNowIsRecordedButNotLoaded) {
    // rfind with position 0 matches only at the start of the name, so names beginning with VOICE_
    // count as not needed. The hook must be set before the add, which consults it.
    FrameServices::Get().isNeedAcb = [](const std::string& name) { return name.rfind("VOICE_", 0) != 0; };
    WriteSheet("VOICE_0001", {{"v", 100}});
    WriteSheet("se_x", {{"x", 100}});
    atom->AddAcbFile(std::vector<std::string>{"VOICE_0001.acb", "se_x.acb"}, BT::TEMP);
    EXPECT_EQ(atom->names(BT::TEMP).size(), 2u);
    EXPECT_FALSE(Loaded("VOICE_0001.acb"));
    EXPECT_TRUE(Loaded("se_x.acb"));
}

TEST_F(AppCriAtomTest, KeepListRemovesEveryOtherNameOfTheTypeEvenNeighbours) {
    for (const char* n : {"a", "b", "c", "d"}) {
        WriteSheet(n, {{std::string("cue_") + n, 10}});
        atom->AddAcbFile(std::string(n) + ".acb", BT::TEMP);
    }
    WriteSheet("m", {{"cue_m", 10}});
    atom->AddAcbFile("m.acb", BT::MAIN_SCENE);

    // The two names to drop, b and c, are adjacent. A loop that erased b and then moved on by
    // index would skip c.
    atom->RemoveAcbFileWhiteList({"a.acb", "d.acb"}, BT::TEMP);
    EXPECT_EQ(atom->names(BT::TEMP), (std::vector<std::string>{"a.acb", "d.acb"}));
    EXPECT_FALSE(Loaded("b.acb"));
    EXPECT_FALSE(Loaded("c.acb"));
    EXPECT_TRUE(Loaded("a.acb"));
    EXPECT_TRUE(Loaded("m.acb"));  // other types untouched

    atom->RemoveAcbFile(BT::TEMP);
    EXPECT_TRUE(atom->names(BT::TEMP).empty());
    EXPECT_FALSE(Loaded("a.acb"));
    EXPECT_TRUE(Loaded("m.acb"));
}

// The bind type is part of the match: removing the name under TEMP leaves the MAIN_SCENE record
// and its sheet in place.
TEST_F(AppCriAtomTest, RemovingANameUnderAnotherTypeDoesNothing) {
    WriteSheet("a", {{"x", 10}});
    atom->AddAcbFile("a.acb", BT::MAIN_SCENE);
    atom->RemoveAcbFile("a.acb", BT::TEMP);
    EXPECT_TRUE(Loaded("a.acb"));
}

TEST_F(AppCriAtomTest, ConfigurationRegisteredReplacedAndRemoved) {
    std::string path = WriteConfig();
    atom->Initialize(path);
    EXPECT_TRUE(atom->hasBinder());
    EXPECT_EQ(atom->criAtom.acfFile, path);
    EXPECT_EQ(sound_->configPath(), path);
    atom->RemoveAcfFile();
    EXPECT_EQ(atom->criAtom.acfFile, "");
    EXPECT_FALSE(sound_->hasConfig());
}

TEST_F(AppCriAtomTest, ResetBindWithoutABinderDoesNothing) {
    WriteSheet("a", {{"x", 10}});
    atom->AddAcbFile("a.acb", BT::MAIN_SCENE);
    // Initialize has not run, so there is no binder and the reset leaves the sheet loaded. After
    // Initialize the same call unloads the sheet, empties the names and drops the configuration.
    atom->ResetBind();
    EXPECT_TRUE(Loaded("a.acb"));

    atom->Initialize(WriteConfig());
    atom->ResetBind();
    EXPECT_FALSE(Loaded("a.acb"));
    EXPECT_TRUE(atom->names(BT::MAIN_SCENE).empty());
    EXPECT_FALSE(sound_->hasConfig());
}

}  // namespace
