/*
 * Holds the current key source: the registered pointer, or one shared queued source when that is
 * null.
 */
#include "frame/core/DeviceKeys.h"

namespace {
IDeviceKeys* g_keys = nullptr;
}

QueuedDeviceKeys& QueuedDeviceKeys::Default() {
    static QueuedDeviceKeys keys;
    return keys;
}

IDeviceKeys& IDeviceKeys::Current() { return g_keys != nullptr ? *g_keys : QueuedDeviceKeys::Default(); }
void IDeviceKeys::SetCurrent(IDeviceKeys* keys) { g_keys = keys; }
