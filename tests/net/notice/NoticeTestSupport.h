/*
 * Lets a test play a notice through from server payload to tapped button without real prefabs or
 * master tables. Feed passes parsed JSON to the manager's feed, WaitOpen steps frames until the
 * newest notice has appeared, and Close taps one of its buttons and steps until its controller is
 * gone. SetUp registers the templates, boots the scene, then resets the manager and installs its
 * feed and the scripted lookup in the services; TearDown undoes this before the base fixture goes.
 */
#pragma once
// A booted scene with the notice feed installed, plain notice-modal
// templates (no animation: they open and close within a frame or two) with
// cancel, curtain and done buttons, and a scripted master lookup.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/tree/AppData.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalMonoManager.h"
#include "net/access/NetServices.h"
#include "net/notice/NoticeManager.h"
#include "net/notice/NoticeSources.h"
#include "tests/frame/core/FrameTestSupport.h"

namespace notice_test {

// Tests fill the public maps directly, and lookups read them at call time, so rows may be added
// after the object is installed. An id without an entry answers nullopt, not an empty text.
class ScriptedSources : public INoticeSources {
public:
    std::map<int32_t, std::string> main, event, missions;
    std::map<int32_t, NoticeUserRankRow> ranks;
    std::optional<std::string> MainStoryName(int32_t id) override { return Find(main, id); }
    std::optional<std::string> EventStoryName(int32_t id) override { return Find(event, id); }
    std::optional<std::string> MissionTitle(int32_t id) override { return Find(missions, id); }
    std::optional<NoticeUserRankRow> UserRank(int32_t rank) override {
        auto it = ranks.find(rank);
        if (it == ranks.end()) return std::nullopt;
        return it->second;
    }

private:
    // Uses find on a const map, so asking for an unknown id cannot insert an entry.
    template <class M>
    static std::optional<std::string> Find(const M& m, int32_t id) {
        auto it = m.find(id);
        if (it == m.end()) return std::nullopt;
        return it->second;
    }
};

inline AppDataPtr Json(const std::string& text) { return MiniJsonData::Deserialize(text); }

class NoticeSceneTest : public frame_test::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        for (const char* path :
             {UserRankUpModalDisplayOption::kPrefabPath, RewardNoticeModalDisplayOption::kPrefabPath,
              FriendPointNoticeModalDisplayOption::kPrefabPath, ReleasedCharaNoticeModalDisplayOption::kPrefabPath,
              UserCharaTrustRankUpModalDisplayOption::kPrefabPath, ModalMonoManager::kOneBtnModal}) {
            // The builder captures nothing, so it can run long after this loop has ended.
            engine_->templates().Register(path, [](SceneObject* parent) {
                SceneObject* o = SceneObject::CreateRect("NoticeModal", parent);
                auto* c = o->AddComponent<ModalController>();
                c->txtTitle = SceneObject::CreateRect("Title", o)->AddComponent<ModalLabel>();
                c->txtMessage = SceneObject::CreateRect("Message", o)->AddComponent<ModalLabel>();
                // Each of the three types gets a list with exactly one button, which is what
                // Button() takes with front().
                for (BTN_TYPE t : {BTN_TYPE::CANCEL, BTN_TYPE::CURTAIN, BTN_TYPE::DONE})
                    c->BtnCompTable[t] = {SceneObject::CreateRect(BtnTypeName(t), o)->AddComponent<ModalButton>()};
                return o;
            });
        }
        BootToScene();
        NoticeManager::Reset();
        // Both service sets point at the one feed, taken after the Reset, so frame code and net
        // code see the same notices.
        frameServices_->notices = &NoticeManager::feed();
        netServices_->notice = &NoticeManager::feed();
        sources_ = std::make_shared<ScriptedSources>();
        NetServices::Get().noticeSources = sources_.get();
    }
    void TearDown() override {
        NoticeManager::Reset();
        NetServices::Get().noticeSources = nullptr;
        FrameTest::TearDown();
    }

    ScopedServices<NetServices> netServices_;
    NoticeManager& feed() { return NoticeManager::instance(); }
    void Feed(const std::string& json) { feed().AddServerNotice(Json(json)); }

    // The newest open notice once it has appeared (bounded wait).
    std::shared_ptr<ModalDisplayOption> WaitOpen() {
        // The list is read again on each step, so a notice that opens meanwhile replaces the one
        // being watched. Nothing is asserted here: if the wait runs out, the result is the last
        // notice seen, perhaps not yet appeared, or null if none opened.
        std::shared_ptr<ModalDisplayOption> open;
        StepUntil([&] {
            if (feed().openNotices().empty()) return false;
            open = feed().openNotices().back();
            ModalController* c = open->modalCtrl.Get();
            return c != nullptr && c->baseStatus == BASE_STATUS::DID_APPEAR;
        });
        return open;
    }
    // Null for a null option or once the modal is gone. The type must be CANCEL, CURTAIN or DONE,
    // since front() needs a list the template has filled.
    static ModalButton* Button(const std::shared_ptr<ModalDisplayOption>& option, BTN_TYPE type) {
        ModalController* c = option ? option->modalCtrl.Get() : nullptr;
        if (c == nullptr) return nullptr;
        return c->BtnCompTable[type].front().Get();
    }
    // Taps and steps until that modal is gone.
    void Close(const std::shared_ptr<ModalDisplayOption>& option, BTN_TYPE type = BTN_TYPE::CANCEL) {
        ModalButton* b = Button(option, type);
        // A fatal assertion leaves only this helper; the calling test carries on after it.
        ASSERT_NE(b, nullptr);
        b->Tap();
        ASSERT_TRUE(StepUntil([&] { return option->modalCtrl.Get() == nullptr; }));
    }
    static std::string Title(const std::shared_ptr<ModalDisplayOption>& o) {
        const std::string* t = o ? o->GetString("title") : nullptr;
        return t ? *t : "<none>";
    }
    static std::string Message(const std::shared_ptr<ModalDisplayOption>& o) {
        const std::string* t = o ? o->GetString("message") : nullptr;
        return t ? *t : "<none>";
    }

    // Owns what NetServices holds as a plain pointer. It is destroyed before netServices_,
    // declared above it, so TearDown clears that pointer first.
    std::shared_ptr<ScriptedSources> sources_;
};

}  // namespace notice_test
