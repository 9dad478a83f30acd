#pragma once
// Observables: push streams of values with completion.
//
// - Subject<T>: hot. OnNext delivers to the current subscribers only (a
//   value pushed with nobody listening is lost); OnCompleted completes them
//   and every later subscriber completes at once, and later values are
//   ignored. Subscribing or disposing during a delivery is safe: those who
//   subscribe then hear from the next value on.
// - ReactiveProperty<T>: holds a value; a subscriber hears the current value
//   at once, then every change to a different value.
// - Operators: Take(n) / First(), Where, Select, Merge, TakeUntilDestroy.
// Timers, intervals and per-frame streams are in ObservableScheduler.h.
// Everything runs on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reactive/Disposable.h"

struct Unit {
    constexpr bool operator==(const Unit&) const = default;
};

template <class T>
struct Observer {
    std::function<void(const T&)> onNext;
    std::function<void()> onCompleted;
    bool done = false;

    void Next(const T& v) {
        if (!done && onNext) onNext(v);
    }
    void Completed() {
        if (done) return;
        done = true;
        auto c = onCompleted;  // the action may drop this observer
        if (c) c();
    }
};

template <class T>
class Observable {
public:
    using ObserverPtr = std::shared_ptr<Observer<T>>;
    using SubscribeFn = std::function<Disposable(const ObserverPtr&)>;

    Observable() = default;
    explicit Observable(SubscribeFn fn) : subscribe_(std::move(fn)) {}

    Disposable Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = nullptr) const {
        auto o = std::make_shared<Observer<T>>();
        o->onNext = std::move(onNext);
        o->onCompleted = std::move(onCompleted);
        return SubscribeObserver(o);
    }
    // For Unit streams and wherever the value does not matter.
    Disposable Subscribe(std::function<void()> onNext) const {
        return Subscribe([fn = std::move(onNext)](const T&) {
            if (fn) fn();
        });
    }
    Disposable SubscribeObserver(const ObserverPtr& o) const {
        if (!subscribe_) return EmptyDisposable();
        Disposable d = subscribe_(o);
        return d ? d : EmptyDisposable();
    }

    // The first n values, then completion (and the source is let go).
    Observable<T> Take(int32_t n) const {
        Observable src = *this;
        return Observable([src, n](const ObserverPtr& down) -> Disposable {
            struct State {
                int32_t left;
                bool done = false;
                Disposable upstream;
            };
            auto st = std::make_shared<State>(State{n, false, nullptr});
            if (n <= 0) {
                down->Completed();
                return EmptyDisposable();
            }
            auto up = std::make_shared<Observer<T>>();
            // The source's observer keeps the state: a subscription whose
            // disposable is dropped goes on.
            up->onNext = [s = st, down](const T& v) {
                if (s->done) return;
                if (--s->left <= 0) s->done = true;
                down->Next(v);
                if (s->done) {
                    down->Completed();
                    if (s->upstream) s->upstream->Dispose();
                }
            };
            up->onCompleted = [down] { down->Completed(); };
            st->upstream = src.SubscribeObserver(up);
            if (st->done) st->upstream->Dispose();  // finished during the subscription
            return MakeDisposable([st] {
                st->done = true;
                if (st->upstream) st->upstream->Dispose();
            });
        });
    }
    Observable<T> First() const { return Take(1); }

    Observable<T> Where(std::function<bool(const T&)> pred) const {
        Observable src = *this;
        return Observable([src, pred](const ObserverPtr& down) {
            auto up = std::make_shared<Observer<T>>();
            up->onNext = [down, pred](const T& v) {
                if (!pred || pred(v)) down->Next(v);
            };
            up->onCompleted = [down] { down->Completed(); };
            return src.SubscribeObserver(up);
        });
    }

    template <class F, class R = std::decay_t<std::invoke_result_t<F, const T&>>>
    Observable<R> Select(F f) const {
        Observable src = *this;
        return Observable<R>([src, f](const std::shared_ptr<Observer<R>>& down) {
            auto up = std::make_shared<Observer<T>>();
            up->onNext = [down, f](const T& v) { down->Next(f(v)); };
            up->onCompleted = [down] { down->Completed(); };
            return src.SubscribeObserver(up);
        });
    }

    // Values stop (and the subscription ends) once the component is
    // destroyed; checked at every value.
    Observable<T> TakeUntilDestroy(Component* component) const {
        Observable src = *this;
        Handle<Component> life(component);
        return Observable([src, life](const ObserverPtr& down) -> Disposable {
            if (!life.IsAlive()) {
                down->Completed();
                return EmptyDisposable();
            }
            auto holder = std::make_shared<Disposable>();
            auto up = std::make_shared<Observer<T>>();
            up->onNext = [down, life, holder](const T& v) {
                if (!life.IsAlive()) {
                    down->Completed();
                    if (*holder) (*holder)->Dispose();
                    return;
                }
                down->Next(v);
            };
            up->onCompleted = [down] { down->Completed(); };
            *holder = src.SubscribeObserver(up);
            return MakeDisposable([holder] {
                if (*holder) (*holder)->Dispose();
            });
        });
    }

    // Every value of every source; completes when all have completed.
    static Observable<T> Merge(std::vector<Observable<T>> sources) {
        return Observable([sources](const ObserverPtr& down) -> Disposable {
            auto bag = std::make_shared<CompositeDisposable>();
            auto left = std::make_shared<size_t>(sources.size());
            if (sources.empty()) {
                down->Completed();
                return bag;
            }
            for (const Observable<T>& s : sources) {
                auto up = std::make_shared<Observer<T>>();
                up->onNext = [down](const T& v) { down->Next(v); };
                up->onCompleted = [down, left] {
                    if (--*left == 0) down->Completed();
                };
                bag->Add(s.SubscribeObserver(up));
            }
            return bag;
        });
    }

private:
    SubscribeFn subscribe_;
};

template <class T>
Observable<T> Merge(Observable<T> a, Observable<T> b) {
    return Observable<T>::Merge({std::move(a), std::move(b)});
}

// The hot subject. Copies share one subject.
template <class T>
class Subject {
public:
    Subject() : state_(std::make_shared<State>()) {}

    void OnNext(const T& value) const {
        if (state_->completed) return;
        // A snapshot: subscribers added during the delivery wait for the next value.
        std::vector<std::shared_ptr<Observer<T>>> now = state_->observers;
        for (auto& o : now)
            if (!o->done) o->Next(value);
    }
    void OnCompleted() const {
        if (state_->completed) return;
        state_->completed = true;
        std::vector<std::shared_ptr<Observer<T>>> now;
        now.swap(state_->observers);
        for (auto& o : now) o->Completed();
    }
    bool isCompleted() const { return state_->completed; }
    bool hasObservers() const {
        for (auto& o : state_->observers)
            if (!o->done) return true;
        return false;
    }

    Observable<T> AsObservable() const {
        std::shared_ptr<State> st = state_;
        return Observable<T>([st](const std::shared_ptr<Observer<T>>& o) -> Disposable {
            if (st->completed) {
                o->Completed();
                return EmptyDisposable();
            }
            st->observers.push_back(o);
            std::weak_ptr<State> weak = st;
            std::weak_ptr<Observer<T>> wo = o;
            return MakeDisposable([weak, wo] {
                auto s = weak.lock();
                auto ob = wo.lock();
                if (!ob) return;
                ob->done = true;
                if (!s) return;
                auto& v = s->observers;
                for (auto it = v.begin(); it != v.end(); ++it)
                    if (*it == ob) {
                        v.erase(it);
                        break;
                    }
            });
        });
    }
    Disposable Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = nullptr) const {
        return AsObservable().Subscribe(std::move(onNext), std::move(onCompleted));
    }
    Disposable Subscribe(std::function<void()> onNext) const { return AsObservable().Subscribe(std::move(onNext)); }

private:
    struct State {
        std::vector<std::shared_ptr<Observer<T>>> observers;
        bool completed = false;
    };
    std::shared_ptr<State> state_;
};

// A value that tells its subscribers about changes.
template <class T>
class ReactiveProperty {
public:
    ReactiveProperty() = default;
    explicit ReactiveProperty(T value) : value_(std::make_shared<T>(std::move(value))) {}

    const T& Value() const { return *value_; }
    // Notifies only when the value differs from the current one.
    void SetValue(const T& v) {
        if (*value_ == v) return;
        *value_ = v;
        changes_.OnNext(*value_);
    }
    void SetValueAndForceNotify(const T& v) {
        *value_ = v;
        changes_.OnNext(*value_);
    }
    // The current value at once, then each change.
    Observable<T> AsObservable() const {
        auto value = value_;
        Subject<T> changes = changes_;
        return Observable<T>([value, changes](const std::shared_ptr<Observer<T>>& o) -> Disposable {
            o->Next(*value);
            return changes.AsObservable().SubscribeObserver(o);
        });
    }
    Disposable Subscribe(std::function<void(const T&)> onNext) const {
        return AsObservable().Subscribe(std::move(onNext));
    }
    void Dispose() { changes_.OnCompleted(); }

private:
    std::shared_ptr<T> value_ = std::make_shared<T>();
    Subject<T> changes_;
};
