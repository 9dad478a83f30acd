#pragma once
// Disposables: a subscription or anything else that can be ended once.

#include <functional>
#include <memory>
#include <vector>

class IDisposable {
public:
    virtual ~IDisposable() = default;
    // Ends it; a second call does nothing.
    virtual void Dispose() = 0;
    // Whether it has been ended (false where a kind cannot tell).
    virtual bool isDisposed() const { return false; }
};
using Disposable = std::shared_ptr<IDisposable>;

// Runs an action on the first Dispose.
class ActionDisposable final : public IDisposable {
public:
    explicit ActionDisposable(std::function<void()> action) : action_(std::move(action)) {}
    void Dispose() override {
        if (disposed_) return;
        disposed_ = true;
        auto a = std::move(action_);
        action_ = nullptr;
        if (a) a();
    }
    bool isDisposed() const override { return disposed_; }

private:
    std::function<void()> action_;
    bool disposed_ = false;
};

inline Disposable MakeDisposable(std::function<void()> action) {
    return std::make_shared<ActionDisposable>(std::move(action));
}
// A disposable that does nothing.
inline Disposable EmptyDisposable() { return std::make_shared<ActionDisposable>(nullptr); }

// A bag of disposables. Dispose ends everything in it, and anything added
// afterwards is disposed at once; Clear ends everything but stays open.
class CompositeDisposable final : public IDisposable {
public:
    CompositeDisposable() = default;
    ~CompositeDisposable() override = default;

    void Add(Disposable d) {
        if (!d) return;
        if (disposed_) {
            d->Dispose();
            return;
        }
        items_.push_back(std::move(d));
    }
    // Removes and disposes it; false when it was not in the bag.
    bool Remove(const Disposable& d) {
        for (auto it = items_.begin(); it != items_.end(); ++it)
            if (*it == d) {
                Disposable keep = *it;
                items_.erase(it);
                keep->Dispose();
                return true;
            }
        return false;
    }
    void Clear() {
        std::vector<Disposable> items;
        items.swap(items_);
        for (auto& d : items) d->Dispose();
    }
    void Dispose() override {
        if (disposed_) return;
        disposed_ = true;
        Clear();
    }
    bool isDisposed() const override { return disposed_; }
    size_t count() const { return items_.size(); }

private:
    std::vector<Disposable> items_;
    bool disposed_ = false;
};
