#pragma once
// The device keys the scene root reacts to (home, menu, back = Escape). The
// input layer registers its own source; the default one is fed by hand (the
// window's key events, tests): Release(key) marks the key released, and the
// next IsReleased of that key answers true once.

#include <array>

enum class DeviceKey { Home = 0, Menu = 1, Back = 2 };

class IDeviceKeys {
public:
    virtual ~IDeviceKeys() = default;
    virtual bool IsReleased(DeviceKey key) = 0;

    static IDeviceKeys& Current();
    // Null restores the default source.
    static void SetCurrent(IDeviceKeys* keys);
};

class QueuedDeviceKeys final : public IDeviceKeys {
public:
    static QueuedDeviceKeys& Default();
    void Release(DeviceKey key) { released_[static_cast<int>(key)] = true; }
    bool IsReleased(DeviceKey key) override {
        bool was = released_[static_cast<int>(key)];
        released_[static_cast<int>(key)] = false;
        return was;
    }

private:
    std::array<bool, 3> released_{};
};
