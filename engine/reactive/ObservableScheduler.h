#pragma once
// Time for observables: timers, intervals and per-frame streams, run in the
// frame's Timers phase, and subscriptions bound to a component's life.
// Create one scheduler beside the engine; the static helpers use the current
// one (the last made that is still alive).
//
// - Timer(due): one value (0) after `due` seconds, then completion.
// - Timer(due, period): values 0, 1, 2... the first after `due`, then every
//   `period`. A due time of 0 or less delivers the first value at once,
//   inside Subscribe ("fires at once, then every second").
// - Interval(period): Timer(period, period).
// - Times are scaled game time unless `unscaled` is set (real frame time).
//   A step longer than the period delivers every value it passed.
// - EveryUpdate(): the frame count, once per frame.
// - UpdateAsObservable(component): once per frame while the component is
//   active and enabled; completes when it is destroyed.
// - AddTo(subscription, component): the subscription is disposed when the
//   component is destroyed (at the next Timers phase at the latest).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/frame/Engine.h"
#include "engine/reactive/Observable.h"

class ObservableScheduler {
public:
    explicit ObservableScheduler(Engine& engine);
    ~ObservableScheduler();
    ObservableScheduler(const ObservableScheduler&) = delete;
    ObservableScheduler& operator=(const ObservableScheduler&) = delete;

    static ObservableScheduler* current();

    // A period of 0 or less: a single value.
    static Observable<int64_t> Timer(double due, double period = -1, bool unscaled = false);
    static Observable<int64_t> Interval(double period, bool unscaled = false);
    static Observable<int64_t> EveryUpdate();
    static Observable<Unit> UpdateAsObservable(Component* component);
    static Disposable AddTo(Disposable subscription, Component* component);

    // One pass (the engine's Timers phase runs it).
    void Update();
    size_t entryCount() const { return entries_.size(); }

private:
    struct Entry {
        enum class Kind { Timer, Frame, Component, Lifetime } kind = Kind::Timer;
        std::shared_ptr<Observer<int64_t>> counter;
        std::shared_ptr<Observer<Unit>> unit;
        Handle<Component> component;
        Disposable bound;
        double due = 0;
        double period = -1;
        int64_t count = 0;
        bool unscaled = false;
        bool dead = false;
    };
    using EntryPtr = std::shared_ptr<Entry>;
    Disposable Add(const EntryPtr& e);
    double Now(bool unscaled) const;

    Engine& engine_;
    PhaseHandlerId handler_ = 0;
    std::vector<EntryPtr> entries_;
    ObservableScheduler* previous_ = nullptr;
};

// Subscription helpers in the style the callers write.
inline Disposable AddTo(Disposable subscription, Component* component) {
    return ObservableScheduler::AddTo(std::move(subscription), component);
}
inline Disposable AddTo(Disposable subscription, CompositeDisposable& bag) {
    bag.Add(subscription);
    return subscription;
}
