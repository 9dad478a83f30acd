#pragma once
// The animated backgrounds of the gacha list: one package per open gacha,
// loaded when the list is built and kept hidden; the selected gacha's
// package shows, cross-fading when the selection moves from one package
// gacha to another.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "gacha/GachaPackage.h"
#include "model/master/shop/MstShopData.h"

class GachaPackageManager : public Component {
public:
    // Loads the package of a gacha under `parent`: null when it gives up.
    using Loader = std::function<void(int32_t gachaId, SceneObject* parent, std::function<void(GachaPackage*)> done)>;

    std::vector<Handle<GachaPackage>> packageList;  // in the order their loads finished
    Handle<GachaPackage> nowGachaPackage;
    // The bundle loader unless a test sets another.
    Loader loader;

    bool isGachaPackageReady() const { return ready_; }

    // `end` runs once every package has loaded or given up (a gacha without
    // a package file never holds the list back).
    void Initialize(const std::vector<std::shared_ptr<MstGachaData>>& openGachas, std::function<void()> end);
    void ActivePackage(int32_t gachaId);
    void ActivePackage(GachaPackage* package);
    void InactivePackage(int32_t gachaId);
    void InactivePackage(GachaPackage* package);
    void ChangePackage(int32_t nextGachaId);

    GachaPackage* Find(int32_t gachaId) const;
    // The bundle's template in its data form, built under `parent`.
    static void LoadFromBundle(int32_t gachaId, SceneObject* parent, std::function<void(GachaPackage*)> done);

private:
    bool ready_ = false;
    int32_t loaded_ = 0;
};
