/*
 * Turns frame time into observer values by keeping a list of entries that the engine's Timers
 * phase walks through Update. The static factories only build observables; the current scheduler
 * is looked up when someone subscribes, and the new entry joins its list. Disposing or finishing
 * an entry just sets its dead flag, and the sweep at the end of Update removes it, so a callback
 * that disposes a subscription does not shift the entries being walked.
 */
#include "engine/reactive/ObservableScheduler.h"

#include "base/AppDebug.h"

namespace {
ObservableScheduler* g_current = nullptr;
constexpr int kMaxCatchUp = 10000;  // values one step may deliver to one timer
}  // namespace

ObservableScheduler::ObservableScheduler(Engine& engine) : engine_(engine), previous_(g_current) {
    g_current = this;
    handler_ = engine_.AddPhaseHandler(FramePhase::Timers, "observable timers", [this] { Update(); });
}

ObservableScheduler::~ObservableScheduler() {
    // The handler captures this, so it has to be unregistered before the object goes away.
    engine_.RemovePhaseHandler(handler_);
    if (g_current == this) g_current = previous_;
}

ObservableScheduler* ObservableScheduler::current() { return g_current; }

double ObservableScheduler::Now(bool unscaled) const {
    const FrameTime& t = engine_.time();
    return unscaled ? static_cast<double>(t.unscaledTime()) : t.timeAsDouble();
}

Disposable ObservableScheduler::Add(const EntryPtr& e) {
    entries_.push_back(e);
    // The disposable holds the entry weakly: keeping it does not keep the entry alive, and
    // disposing it after the sweep has dropped the entry does nothing.
    std::weak_ptr<Entry> weak = e;
    return MakeDisposable([weak] {
        if (auto p = weak.lock()) p->dead = true;
    });
}

Observable<int64_t> ObservableScheduler::Timer(double due, double period, bool unscaled) {
    return Observable<int64_t>([due, period, unscaled](const std::shared_ptr<Observer<int64_t>>& o) -> Disposable {
        // Looked up here, inside the subscription, so the observable itself may be built before a
        // scheduler exists.
        ObservableScheduler* s = current();
        if (!s) {
            AppDebug::LogError("A timer was subscribed without an observable scheduler", AppDebug::LogType::Timer);
            return EmptyDisposable();
        }
        auto e = std::make_shared<Entry>();
        e->kind = Entry::Kind::Timer;
        e->counter = o;
        e->period = period;
        e->unscaled = unscaled;
        double now = s->Now(unscaled);
        e->due = now + due;
        Disposable d = s->Add(e);
        // With due 0 and period 1, subscribing at time 5 delivers 0 now and moves due to 6, so
        // value 1 comes in the first pass at or after 6. This first delivery happens before the
        // subscriber has received its disposable.
        if (due <= 0) {
            // At once, inside Subscribe.
            o->Next(e->count++);
            if (period <= 0) {
                e->dead = true;
                o->Completed();
            } else {
                e->due = now + period;
            }
        }
        return d;
    });
}

Observable<int64_t> ObservableScheduler::Interval(double period, bool unscaled) {
    // A period of 0 or less makes due 0 or less as well, so the result is a single value inside
    // Subscribe followed by completion, not a stream.
    return Timer(period, period, unscaled);
}

Observable<int64_t> ObservableScheduler::EveryUpdate() {
    return Observable<int64_t>([](const std::shared_ptr<Observer<int64_t>>& o) -> Disposable {
        ObservableScheduler* s = current();
        if (!s) return EmptyDisposable();
        auto e = std::make_shared<Entry>();
        e->kind = Entry::Kind::Frame;
        e->counter = o;
        return s->Add(e);
    });
}

Observable<Unit> ObservableScheduler::UpdateAsObservable(Component* component) {
    Handle<Component> life(component);
    return Observable<Unit>([life](const std::shared_ptr<Observer<Unit>>& o) -> Disposable {
        ObservableScheduler* s = current();
        if (!s) return EmptyDisposable();
        // The handle was taken when the observable was built, so the component may have been
        // destroyed before this subscription.
        if (!life.IsAlive()) {
            o->Completed();
            return EmptyDisposable();
        }
        auto e = std::make_shared<Entry>();
        e->kind = Entry::Kind::Component;
        e->unit = o;
        e->component = life;
        return s->Add(e);
    });
}

Disposable ObservableScheduler::AddTo(Disposable subscription, Component* component) {
    if (!subscription) return subscription;
    Handle<Component> life(component);
    // The component is already gone, so the subscription ends now instead of waiting for a pass.
    if (!life.IsAlive()) {
        subscription->Dispose();
        return subscription;
    }
    ObservableScheduler* s = current();
    if (!s) {
        AppDebug::LogError("AddTo without an observable scheduler: the subscription is not bound",
                           AppDebug::LogType::Timer);
        return subscription;
    }
    auto e = std::make_shared<Entry>();
    e->kind = Entry::Kind::Lifetime;
    e->component = life;
    // The entry keeps the subscription so that Update can dispose it. The disposable returned by
    // Add is dropped on purpose of no further use here: the entry ends when the subscription is
    // disposed or the component is destroyed.
    e->bound = subscription;
    s->Add(e);
    return subscription;
}

void ObservableScheduler::Update() {
    // Entries added during the pass are looked at from the next one.
    const size_t n = entries_.size();
    int64_t frame = engine_.time().frameCount();
    for (size_t i = 0; i < n; ++i) {
        // A copied pointer and an index, not a reference or iterator: a callback may subscribe,
        // and the push_back in Add can then reallocate the vector.
        EntryPtr e = entries_[i];
        if (e->dead) continue;
        switch (e->kind) {
            case Entry::Kind::Timer: {
                double now = Now(e->unscaled);
                int guard = 0;
                // With due 1, period 1 and now 3.5, this delivers for 1, 2 and 3 and leaves due at
                // 4. Testing dead on each turn stops the catch-up as soon as a callback disposes
                // the timer. After kMaxCatchUp values the rest stays due for the next pass.
                while (!e->dead && now >= e->due && guard++ < kMaxCatchUp) {
                    e->counter->Next(e->count++);
                    if (e->period <= 0) {
                        e->dead = true;
                        e->counter->Completed();
                    } else {
                        // Advances from the planned time and not from now, so the lateness of a
                        // frame does not add up over many periods.
                        e->due += e->period;
                    }
                }
                break;
            }
            case Entry::Kind::Frame: e->counter->Next(frame); break;
            case Entry::Kind::Component:
                if (!e->component.IsAlive()) {
                    e->dead = true;
                    e->unit->Completed();
                } else if (e->component->isActiveAndEnabled()) {
                    e->unit->Next(Unit{});
                }
                break;
            case Entry::Kind::Lifetime:
                if (e->bound->isDisposed()) {
                    e->dead = true;  // ended by its owner already
                } else if (!e->component.IsAlive()) {
                    e->dead = true;
                    e->bound->Dispose();
                }
                break;
        }
        // A completed observer ignores further values, so its entry can go. The null checks are
        // needed because an entry has at most one of the two observers, and Lifetime entries have
        // neither.
        if (e->counter && e->counter->done) e->dead = true;
        if (e->unit && e->unit->done) e->dead = true;
    }
    std::erase_if(entries_, [](const EntryPtr& e) { return e->dead; });
}
