/*
 * Puts recorders behind the run's two outlets, so that a test moves the run on by hand. Run and
 * RunSelected note the effect and hand out an Observable backed by a stored Subject, while the
 * continue port notes the request and stores its callbacks. What waits on them goes on when the
 * test calls FinishAll, Choose, Answer or a stored callback. Entries stay in call order, so a test
 * can compare whole sequences.
 */
#pragma once
// Stand-ins the quest run's logic tests put around the model: a performer
// that records each effect and ends it when the test says, and a continue
// port that records what the offer shows and what would be sent.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/tree/AppJson.h"
#include "quest/run/QuestContext.h"
#include "quest/run/QuestPerformerBase.h"

namespace quest_test {

class RecordingPerformer : public QuestPerformerBase {
public:
    struct Call {
        QuestEffectType type;
        Performances::QuestEffectArgs args;
    };

    void Initialize(QuestContext*, float) override {}
    void SetQuestSpeed(float s) override { speed = s; }
    Observable<Unit> Run(QuestEffectType type, const Performances::QuestEffectArgs& args) override {
        calls.push_back({type, args});
        pending.emplace_back();
        return pending.back().AsObservable();
    }
    Observable<Performances::TypeOfDirectuon> RunSelected(QuestEffectType type,
                                                          const Performances::QuestEffectArgs& args) override {
        calls.push_back({type, args});
        choices.emplace_back();
        return choices.back().AsObservable();
    }
    // An empty optional rather than an Observable that never ends: these two record nothing and
    // leave the test nothing to finish.
    std::optional<Observable<Unit>> LoseContinue() override { return std::nullopt; }
    std::optional<Observable<Unit>> LoseCancel() override { return std::nullopt; }

    // Ends every effect still running (also those an ending starts).
    void FinishAll() {
        // Indexed, with size() read anew each round, because OnNext may start another effect
        // through Run and append to pending. If the first effect's end starts a second, size()
        // grows to 2 and the loop goes on to i = 1. The append would invalidate an iterator.
        for (size_t i = 0; i < pending.size(); ++i) pending[i].OnNext(Unit{});
        pending.clear();
    }
    void Choose(Performances::TypeOfDirectuon side) {
        for (auto& c : choices) c.OnNext(side);
        choices.clear();
    }
    std::vector<QuestEffectType> types() const {
        std::vector<QuestEffectType> t;
        for (const Call& c : calls) t.push_back(c.type);
        return t;
    }

    std::vector<Call> calls;
    // A deque leaves its elements in place when it grows at the end, so a Subject is not moved
    // while its OnNext is running.
    std::deque<Subject<Unit>> pending;
    std::deque<Subject<Performances::TypeOfDirectuon>> choices;
    float speed = 1;
};

class RecordingContinueUi : public QuestContext::IContinueUi {
public:
    void ShowOffer(QuestContext&, const std::string& doneText, std::function<void()> onDone,
                   std::function<void()> onCancel) override {
        log.push_back("offer " + doneText);
        done = std::move(onDone);
        cancel = std::move(onCancel);
    }
    void ShowRetireConfirm(std::function<void()> onRetire, std::function<void()> onBack) override {
        log.push_back("confirm");
        retire = std::move(onRetire);
        back = std::move(onBack);
    }
    void OpenShop(std::function<void()> onClosed) override {
        log.push_back("shop");
        shopClosed = std::move(onClosed);
    }
    void Send(const std::string& path, AppValue params, std::function<void(const AppDataPtr&)> onSuccess) override {
        log.push_back("send " + path);
        sent.push_back({path, std::move(params)});
        answer = std::move(onSuccess);
    }
    void Answer() {
        // Moved out before the call, so that a Send made inside the callback can store its own
        // answer without it being wiped afterwards. A second Answer without a new Send does
        // nothing.
        auto a = std::move(answer);
        answer = nullptr;
        if (a) a(nullptr);
    }
    // Needs at least one earlier Send: back() on an empty vector is undefined.
    const AppValue& last() const { return sent.back().second; }

    std::vector<std::string> log;
    std::vector<std::pair<std::string, AppValue>> sent;
    // Empty until the matching call arrives, and calling an empty std::function throws. A later
    // call of the same kind replaces the stored callback.
    std::function<void()> done, cancel, retire, back, shopClosed;
    std::function<void(const AppDataPtr&)> answer;
};

}  // namespace quest_test
