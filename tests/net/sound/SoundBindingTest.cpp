// Binding stored sound files: cue sheets replaced on a fresh download, the
// configuration registered again, archives mounted once (also when two
// mounts race), unmounted by bind type, torn down with the manager, read
// back, and a failed mount failing its access.

#include <gtest/gtest.h>

#include <zip.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound/SoundRuntime.h"
#include "frame/core/FrameServices.h"
#include "frame/sound/AppCriAtom.h"
#include "frame/sound/AppCriAtomSourse.h"
#include "net/sound/CriAcbAccess.h"
#include "net/sound/CriAcfAccess.h"
#include "net/sound/CriCpkAccess.h"
#include "net/sound/CriFileManager.h"
#include "net/sound/CriSoundBinding.h"
#include "tests/net/file/StoreFixture.h"

namespace {

using BT = AppCriAtom::BIND_TYPE;
using FT = AppCriAtom::FILE_TYPE;
using CBT = CriFileManager::BIND_TYPE;

// Runs the sound accesses against a real runtime. The cue-sheet component and the archive manager
// sit on one scene object and are published in NetServices, where the accesses find them. The
// fixture keeps plain pointers to both; the scene object owns them.
class SoundBindingTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // Comes before the runtime, which is built on *engine.
        Host();
        sound = std::make_unique<SoundRuntime>(*engine);
        SceneObject* o = SceneObject::Create("sound");
        atom = o->AddComponent<AppCriAtom>();
        files = o->AddComponent<CriFileManager>();
        (*netServices)->criAtom = atom;
        (*netServices)->criFiles = files;
    }
    void TearDown() override {
        // The last test installs this hook, and it must not carry over into others.
        FrameServices::Get().isNeedAcb = nullptr;
        // The binder goes with the engine: nothing may reach it afterwards.
        NetServices::Reset();
        // The runtime was built on the engine, so it goes before the base fixture takes the engine
        // down.
        sound.reset();
        StoreFixture::TearDown();
    }
    // Writes a cue sheet and its wave bank as a pair, with a single cue. The length serves as a
    // marker: tests store the same sheet with 100 and then 200 to see which version is bound.
    void PutSheet(const std::string& sheet, const std::string& cue, int lengthMs) {
        Put("cri_acb/" + sheet + ".acb", R"({"format": "cue-sheet", "version": 1, "cue_sheet": ")" + sheet +
                                             R"(", "wave_bank": ")" + sheet + R"(.awb", "cues": [{"id": 0, "name": ")" +
                                             cue + R"(", "length_ms": )" + std::to_string(lengthMs) + "}]}");
        Put("cri_acb/" + sheet + ".awb", R"({"format": "wave-bank", "version": 1, "cue_sheet": ")" + sheet +
                                             R"(", "waves": [{"id": 0, "length_ms": )" + std::to_string(lengthMs) +
                                             "}]}");
    }
    // The archives are zip files here. ZIP_TRUNCATE discards an earlier file of that name, so the
    // archive holds just the given entries.
    void PutArchive(const std::string& name, const std::map<std::string, std::string>& entries) {
        std::string path = root + "cri_cpk/" + name;
        AppFile::CreateDirectories(root + "cri_cpk");
        int err = 0;
        zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_NE(z, nullptr);
        for (const auto& [file, text] : entries) {
            // The buffer is not copied: libzip reads it when the archive is closed, so the texts
            // must live until then. They do, as the loop binds by reference into the caller's map.
            zip_source_t* s = zip_source_buffer(z, text.data(), text.size(), 0);
            zip_file_add(z, file.c_str(), s, ZIP_FL_OVERWRITE);
        }
        // The file is written by zip_close, so a failure to write shows up here and not at the add
        // calls.
        ASSERT_EQ(zip_close(z), 0);
    }
    // Answers -1 for a sheet that is not bound or has no cues, otherwise the length of its first
    // cue.
    int64_t CueLength(const std::string& sheet) {
        const CueSheet* s = sound->GetCueSheet(sheet);
        return s == nullptr || s->cues().empty() ? -1 : s->cues().front().lengthMs;
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine->Step(1.0 / 60);
    }

    std::unique_ptr<SoundRuntime> sound;
    AppCriAtom* atom = nullptr;
    CriFileManager* files = nullptr;
};

// SetResultVirtual stands for a finished download, and ReadFileBackground with isInLocal for a
// file already stored. Only the first replaces a sheet that is already bound.
TEST_F(SoundBindingTest, AFreshCueSheetReplacesTheBoundOneAStoredOneIsKept) {
    PutSheet("voice_01", "v", 100);
    auto first = CriAcbAccess::Create("voice_01.acb", {}, {}, FT::ACB, BT::TEMP);
    first->SetResultVirtual();
    EXPECT_EQ(first->status, Access::Status::Success);
    EXPECT_EQ(CueLength("voice_01.acb"), 100);

    // Met again already stored: recorded already, so nothing changes.
    PutSheet("voice_01", "v", 200);
    auto stored = CriAcbAccess::Create("voice_01.acb", {}, {}, FT::ACB, BT::TEMP);
    stored->isInLocal = true;
    stored->ReadFileBackground();
    // The file on disk says 200 by now; the sheet in the runtime is still the one with 100.
    EXPECT_EQ(CueLength("voice_01.acb"), 100);

    // Downloaded again: removed, then added from the new files.
    auto fresh = CriAcbAccess::Create("voice_01.acb", {}, {}, FT::ACB, BT::TEMP);
    fresh->SetResultVirtual();
    EXPECT_EQ(CueLength("voice_01.acb"), 200);
    // Rebinding leaves one record of the name, not two.
    EXPECT_EQ(atom->names(BT::TEMP), std::vector<std::string>{"voice_01.acb"});
}

// A stored sheet the runtime refuses would stay silent at every start,
// vouched for by its MD5 entry: it leaves the store with its wave bank, and
// the next access fetches both again.
TEST_F(SoundBindingTest, AStoredSheetTheRuntimeRefusesLeavesTheStore) {
    struct Case {
        const char* what;
        std::string damaged;  // "" for a sound sheet
        bool removed;
    };
    const Case cases[] = {
        {"first 16 bytes flipped", "flip", true},
        {"emptied", "empty", true},
        {"sound", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A sheet left bound by the previous round would count as recorded, and the stored file of
        // this round would never be tried.
        atom->RemoveAcbFile(BT::TEMP);
        PutSheet("se_01", "s", 100);
        std::string acb = AppFile::ReadAllText(root + "cri_acb/se_01.acb");
        if (c.damaged == "flip") {
            for (size_t i = 0; i < 16; ++i) acb[i] = static_cast<char>(~acb[i]);
        } else if (c.damaged == "empty") {
            acb.clear();
        }
        Put("cri_acb/se_01.acb", acb);
        // The MD5 is taken from the damaged bytes, so entry and file agree. Comparing checksums
        // cannot reveal the damage; only the attempt to bind does.
        fm().SetLocalFileMd5("cri_acb/se_01.acb", Md5(acb));
        fm().SetLocalFileMd5("cri_acb/se_01.awb", Md5(AppFile::ReadAllText(root + "cri_acb/se_01.awb")));
        auto stored = CriAcbAccess::Create("se_01.acb", {}, {}, FT::ACB, BT::TEMP);
        stored->isInLocal = true;
        stored->ReadFileBackground();
        // File and MD5 entry go together, for the sheet and for its wave bank, though only the
        // sheet was damaged. An undamaged sheet keeps all four and is bound with length 100.
        EXPECT_EQ(Has("cri_acb/se_01.acb"), !c.removed);
        EXPECT_EQ(Has("cri_acb/se_01.awb"), !c.removed);
        EXPECT_EQ(fm().GetLocalFileMd5("cri_acb/se_01.acb").has_value(), !c.removed);
        EXPECT_EQ(fm().GetLocalFileMd5("cri_acb/se_01.awb").has_value(), !c.removed);
        EXPECT_EQ(CueLength("se_01.acb"), c.removed ? -1 : 100);
        if (!c.removed) continue;
        // Fetched again: the fresh copy binds.
        PutSheet("se_01", "s", 100);
        auto fresh = CriAcbAccess::Create("se_01.acb", {}, {}, FT::ACB, BT::TEMP);
        fresh->SetResultVirtual();
        EXPECT_EQ(CueLength("se_01.acb"), 100);
    }
}

// Two ways to have nothing to bind: a wave bank, whatever its bind type, and a sheet with bind
// type NONE. Both count as success, so the access does not hang or fail.
TEST_F(SoundBindingTest, WaveBanksAndDownloadOnlySheetsBindNothing) {
    PutSheet("bgm", "b", 100);
    struct Case {
        FT fileType;
        BT bindType;
    };
    for (const Case& c : {Case{FT::AWB, BT::TEMP}, Case{FT::ACB, BT::NONE}}) {
        auto a = CriAcbAccess::Create(c.fileType == FT::AWB ? "bgm.awb" : "bgm.acb", {}, {}, c.fileType, c.bindType);
        bool answered = false;
        a->Bind([&](bool ok) { answered = ok; });
        // No frame has been stepped, so the answer came during the call to Bind.
        EXPECT_TRUE(answered);
        a->SetResultVirtual();
        EXPECT_EQ(a->status, Access::Status::Success);
    }
    // Not even an empty record is left for the bind type.
    EXPECT_TRUE(atom->bindList.empty());
    EXPECT_TRUE(sound->cueSheetNames().empty());
}

// The source asks for a cue that no bound sheet has yet. It stays stopped, but the request is
// kept: once bgm_a brings the cue bgm_0001, the next frame starts it without a second Play. The
// cue is found by its own name, which differs from that of the sheet.
TEST_F(SoundBindingTest, ALoopingMusicStartsWhenItsSheetArrives) {
    SceneObject* o = SceneObject::Create("bgm");
    auto* src = o->AddComponent<AppCriAtomSourse>();
    src->source().SetLoop(true);
    src->Play("bgm_0001");
    Step();
    EXPECT_EQ(src->source().status(), SoundSource::Status::Stop);
    PutSheet("bgm_a", "bgm_0001", 5000);
    CriAcbAccess::Create("bgm_a.acb", {}, {}, FT::ACB, BT::MAIN_SCENE)->SetResultVirtual();
    Step();
    EXPECT_EQ(src->source().status(), SoundSource::Status::Playing);
}

TEST_F(SoundBindingTest, ConfigurationRegisteredFromItsStoredPath) {
    Put("cri_acf/morvel_sound.acf", R"({"format": "sound-config", "version": 1, "categories": []})");
    auto a = CriAcfAccess::Create("morvel_sound.acf");
    a->SetResultVirtual();
    EXPECT_EQ(a->status, Access::Status::Success);
    // The runtime and the component must both end up with the path the store gives for the
    // configuration.
    EXPECT_EQ(sound->configPath(), DEFINE_APP::FILE::GetTempPathCriAcf());
    EXPECT_EQ(atom->criAtom.acfFile, DEFINE_APP::FILE::GetTempPathCriAcf());
    EXPECT_TRUE(atom->hasBinder());
}

TEST_F(SoundBindingTest, MountingAnArchiveAlreadyMountedAnswersAtOnceAndLeavesTheManagerIdle) {
    PutArchive("a.cpk", {{"image/x.png", "xx"}});
    int ok = 0, failed = 0;
    files->BindCpk(
        "a.cpk", [&] { ++ok; }, [&] { ++failed; }, CBT::TEMP);
    // Mounting takes some frames, so right after the call the manager is busy and no callback has
    // run.
    EXPECT_TRUE(files->isProcess());
    ASSERT_TRUE(RunUntil([&] { return ok == 1; }, 30));
    EXPECT_FALSE(files->isProcess());
    const uint32_t id = files->bindIdDic.at("a.cpk");
    files->BindCpk(
        "a.cpk", [&] { ++ok; }, [&] { ++failed; }, CBT::TEMP);
    // No frame is stepped before this check: for a mounted archive the success callback runs
    // inside BindCpk. The unchanged id below shows that the first mount was reused and not
    // replaced.
    EXPECT_EQ(ok, 2);
    EXPECT_FALSE(files->isProcess());
    EXPECT_EQ(files->binder->mountedCount(), 1u);
    EXPECT_EQ(files->bindIdDic.at("a.cpk"), id);
    EXPECT_EQ(failed, 0);
    // NONE answers success without mounting.
    files->BindCpk(
        "b.cpk", [&] { ++ok; }, {}, CBT::NONE);
    // b.cpk was never written, so a real attempt to mount it could not have succeeded.
    EXPECT_EQ(ok, 3);
    EXPECT_EQ(files->bindIdDic.count("b.cpk"), 0u);
}

// Neither archive is mounted when the second call is made, so the shortcut for mounted archives
// cannot apply. Both callers must still get their success, while the surplus mount is dropped.
TEST_F(SoundBindingTest, TwoMountsAtOnceBothSucceedAndOneMountStays) {
    PutArchive("a.cpk", {{"f", "1"}});
    int ok = 0;
    files->BindCpk(
        "a.cpk", [&] { ++ok; }, {}, CBT::TEMP);
    files->BindCpk(
        "a.cpk", [&] { ++ok; }, {}, CBT::MAIN_SCENE);
    ASSERT_TRUE(RunUntil([&] { return ok == 2; }, 30));
    EXPECT_FALSE(files->isProcess());
    EXPECT_EQ(files->bindIdDic.size(), 1u);
    EXPECT_EQ(files->binder->mountedCount(), 1u);
    // The record keeps the TEMP of the first call and has nothing under MAIN_SCENE, so this
    // archive can only be unmounted as TEMP.
    EXPECT_EQ(files->bindList[CBT::TEMP], std::vector<std::string>{"a.cpk"});
    EXPECT_TRUE(files->bindList[CBT::MAIN_SCENE].empty());
}

TEST_F(SoundBindingTest, UnmountingNeedsTheBindTypeItWasMountedWith) {
    PutArchive("a.cpk", {{"f", "1"}});
    PutArchive("b.cpk", {{"g", "2"}});
    bool done = false;
    // The list form calls back once for the whole list, not once for each archive.
    files->BindCpk(
        std::vector<std::string>{"a.cpk", "b.cpk"}, [&] { done = true; }, {}, CBT::TEMP);
    ASSERT_TRUE(RunUntil([&] { return done; }, 60));
    // With the wrong bind type nothing happens and both mounts stay. The right type below takes
    // out only a.cpk, and RemoveCpkFile then clears what is left of that type.
    files->Unbind("a.cpk", CBT::MAIN_SCENE);
    EXPECT_EQ(files->binder->mountedCount(), 2u);
    files->Unbind("a.cpk", CBT::TEMP);
    EXPECT_EQ(files->binder->mountedCount(), 1u);
    EXPECT_EQ(files->bindIdDic.count("a.cpk"), 0u);
    files->RemoveCpkFile(CBT::TEMP);
    EXPECT_EQ(files->binder->mountedCount(), 0u);
    EXPECT_TRUE(files->bindList[CBT::TEMP].empty());
}

// Disabling drops the binder along with the mounted ids, so code that uses the binder must expect
// null afterwards.
TEST_F(SoundBindingTest, DisablingTheManagerUnmountsEverything) {
    PutArchive("a.cpk", {{"f", "1"}});
    bool done = false;
    files->BindCpk(
        "a.cpk", [&] { done = true; }, {}, CBT::TEMP);
    ASSERT_TRUE(RunUntil([&] { return done; }, 30));
    files->SetEnabled(false);
    EXPECT_TRUE(files->bindIdDic.empty());
    EXPECT_EQ(files->binder, nullptr);
    // The list of names by bind type survives. After disabling, bindIdDic tells what is mounted
    // and bindList does not.
    EXPECT_EQ(files->bindList[CBT::TEMP], std::vector<std::string>{"a.cpk"});
}

TEST_F(SoundBindingTest, ReadsFilesOutOfMountedArchives) {
    PutArchive("a.cpk", {{"image/x.png", "PNGDATA"}, {"t.txt", "hello"}});
    bool done = false;
    files->BindCpk(
        "a.cpk", [&] { done = true; }, {}, CBT::TEMP);
    ASSERT_TRUE(RunUntil([&] { return done; }, 30));

    std::string one;
    // The file is asked for by its path inside the archive; the caller does not say which archive
    // holds it.
    files->GetBinary("image/x.png", [&](const std::vector<uint8_t>& b) { one.assign(b.begin(), b.end()); }, {});
    // The text itself signals the end of the wait, which works because the entry is not empty.
    ASSERT_TRUE(RunUntil([&] { return !one.empty(); }, 30));
    EXPECT_EQ(one, "PNGDATA");

    std::map<std::string, std::vector<uint8_t>> many;
    bool manyDone = false, manyFailed = false;
    // A missing file does not spoil the batch. Of three names, two are delivered through the
    // success callback, and the failure callback runs as well, so a caller must be ready for both.
    files->GetBinary(
        std::vector<std::string>{"t.txt", "missing.bin", "image/x.png"},
        [&](const std::map<std::string, std::vector<uint8_t>>& m) {
            many = m;
            manyDone = true;
        },
        [&] { manyFailed = true; });
    ASSERT_TRUE(RunUntil([&] { return manyDone; }, 60));
    EXPECT_TRUE(manyFailed);
    EXPECT_EQ(many.size(), 2u);
    EXPECT_EQ(std::string(many["t.txt"].begin(), many["t.txt"].end()), "hello");
    EXPECT_FALSE(files->isProcess());
}

// An archive access finishes only when its mount does. It goes through a missing file, a good one,
// the good one met again, and a stored file that is no archive.
TEST_F(SoundBindingTest, AFailedMountFailsItsAccessAndAGoodOneSucceeds) {
    auto bad = CriCpkAccess::Create("missing.cpk", {}, {}, CBT::TEMP);
    // fileName includes the store folder, while the manager knows archives by the bare name.
    EXPECT_EQ(bad->fileName, "cri_cpk/missing.cpk");
    EXPECT_EQ(bad->cpkFileName(), "missing.cpk");
    int errors = 0;
    bad->errorCallback = [&](const std::shared_ptr<Access>&) { ++errors; };
    // Set by hand because no download runs here; the wait below watches for the access leaving
    // this state.
    bad->status = Access::Status::SetResult;
    bad->SetResultVirtual();
    ASSERT_TRUE(RunUntil([&] { return bad->status != Access::Status::SetResult; }, 30));
    EXPECT_EQ(bad->status, Access::Status::Errror);
    EXPECT_EQ(bad->resultStatus, Access::ResultStatus::ErrorResult);
    EXPECT_NE(bad->errMsgResultStauts.find("cpk bind error"), std::string::npos);
    EXPECT_EQ(errors, 1);

    PutArchive("good.cpk", {{"f", "1"}});
    auto good = CriCpkAccess::Create("good.cpk", {}, {}, CBT::TEMP);
    good->status = Access::Status::SetResult;
    good->SetResultVirtual();
    // SetResultVirtual has returned, yet the status is unchanged.
    EXPECT_EQ(good->status, Access::Status::SetResult);  // waits for the mount
    ASSERT_TRUE(RunUntil([&] { return good->status != Access::Status::SetResult; }, 30));
    EXPECT_EQ(good->status, Access::Status::Success);
    EXPECT_EQ(files->bindIdDic.count("good.cpk"), 1u);

    // Met again stored: mounted already, the background flag clears at once.
    auto again = CriCpkAccess::Create("good.cpk", {}, {}, CBT::TEMP);
    again->isInLocal = true;
    again->ReadFileBackground();
    EXPECT_FALSE(again->isReadFileBackgroundDoing);

    // A stored archive that does not mount failed every retry while its MD5
    // entry vouched for it: it leaves the store, so the retry fetches it.
    Put("cri_cpk/hurt.cpk", "not an archive");
    // The entry matches the bad content, so the checksum alone would keep this file in the store
    // for good.
    fm().SetLocalFileMd5("cri_cpk/hurt.cpk", Md5("not an archive"));
    auto hurt = CriCpkAccess::Create("hurt.cpk", {}, {}, CBT::TEMP);
    // Marks the archive as taken from the store and not just downloaded.
    hurt->isInLocal = true;
    hurt->errorCallback = [&](const std::shared_ptr<Access>&) { ++errors; };
    hurt->status = Access::Status::SetResult;
    hurt->SetResultVirtual();
    ASSERT_TRUE(RunUntil([&] { return hurt->status != Access::Status::SetResult; }, 30));
    EXPECT_EQ(hurt->status, Access::Status::Errror);
    // The counter is shared with the missing archive above, so 2 means one error call for each of
    // the two.
    EXPECT_EQ(errors, 2);
    EXPECT_FALSE(Has("cri_cpk/hurt.cpk"));
    EXPECT_FALSE(fm().GetLocalFileMd5("cri_cpk/hurt.cpk"));
    // Only the archive that failed is removed; the mounted one stays stored.
    EXPECT_TRUE(Has("cri_cpk/good.cpk"));
}

TEST_F(SoundBindingTest, DownloadSetsMakeTheBindingAccesses) {
    // Wired as the client wires the binding.
    auto factory = CriSoundBinding::MakeAccessFactory();
    NetServices& net = **netServices;
    // Held as a plain pointer, so the local factory has to outlive the accesses being made below.
    net.accessFactory = factory.get();
    FrameServices::Get().isNeedAcb = CriSoundBinding::IsNeedAcb;
    net.fileHooks.initAudio = CriSoundBinding::InitAudio;
    net.fileHooks.resetBind = CriSoundBinding::ResetBind;
    auto set = ResourceDownLoad::Create({}, false);
    // One call adds two accesses, the sheet and its wave bank, each under its own file name;
    // AddCpk adds one.
    set->AddAcb("voice.acb", CRI_BIND_TYPE::TEMP, true);
    set->AddCpk("pack.cpk", CRI_BIND_TYPE::TEMP, true);
    auto acb = std::dynamic_pointer_cast<CriAcbAccess>(set->accessList().at("cri_acb/voice.acb"));
    auto awb = std::dynamic_pointer_cast<CriAcbAccess>(set->accessList().at("cri_acb/voice.awb"));
    auto cpk = std::dynamic_pointer_cast<CriCpkAccess>(set->accessList().at("cri_cpk/pack.cpk"));
    // The casts succeed only if the factory supplied the binding classes instead of plain
    // accesses.
    ASSERT_TRUE(acb && awb && cpk);
    EXPECT_EQ(acb->fileType, FT::ACB);
    EXPECT_EQ(awb->fileType, FT::AWB);
    // The shared CRI_BIND_TYPE of the download set is translated into the separate bind type of
    // each class, here and for the archive below.
    EXPECT_EQ(acb->bindType, BT::TEMP);
    EXPECT_EQ(acb->baseName, "voice.acb");
    EXPECT_EQ(cpk->bindType, CBT::TEMP);
    // The store's rule reaches the binder: story voices need the voice option (on).
    EXPECT_TRUE(AppCriAtom::IsNeedAcb("VOICE_0001.acb"));

    // The store's sound steps reach the binder.
    Put("cri_acf/morvel_sound.acf", R"({"format": "sound-config", "version": 1, "categories": []})");
    PutSheet("s", "c", 10);
    // The file manager knows nothing of the binder directly; the call gets there through the
    // initAudio hook set above.
    fm().InitAudio();
    EXPECT_EQ(sound->configPath(), DEFINE_APP::FILE::GetTempPathCriAcf());
    atom->AddAcbFile("s.acb", BT::MAIN_SCENE);
    // Shows that the sheet was bound; otherwise its absence after the reset would prove nothing.
    ASSERT_NE(sound->GetCueSheet("s.acb"), nullptr);
    // The resetBind hook carries this on to the binder, which drops both the cue sheets and the
    // configuration.
    FileManager::ResetFileManager();
    EXPECT_EQ(sound->GetCueSheet("s.acb"), nullptr);
    EXPECT_FALSE(sound->hasConfig());
}

}  // namespace
