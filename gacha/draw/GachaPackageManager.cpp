/*
 * Loads one package per open gacha, hides each as it arrives and later switches which one shows.
 * Initialize counts finished loads, failed ones included, and runs its callback when the count
 * reaches the number requested. ChangePackage fades between two packages and ends in
 * ActivePackage, which records the current one. ready_ is the lock between them: it is cleared
 * when a switch starts and set again once the incoming package is active, and a switch from a
 * shown package is ignored while it is clear.
 */
#include "gacha/draw/GachaPackageManager.h"

#include "base/AppDebug.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "gacha/draw/GachaDrawRules.h"
#include "shell/performers/AnimePackageBundle.h"

void GachaPackageManager::Initialize(const std::vector<std::shared_ptr<MstGachaData>>& openGachas,
                                     std::function<void()> end) {
    if (openGachas.empty()) {
        ready_ = true;
        if (end) end();
        return;
    }
    loaded_ = 0;
    const int32_t total = static_cast<int32_t>(openGachas.size());
    Handle<GachaPackageManager> self(this);
    Loader load = loader ? loader : Loader(LoadFromBundle);
    // Ready once every request is out; a load may also end inside its call.
    ready_ = true;
    for (const auto& g : openGachas) {
        const int32_t id = g->gacha_id;
        // The handle covers a manager destroyed while loads are still running; in that case the
        // result is dropped and end does not run.
        load(id, object(), [self, end, total, id](GachaPackage* package) {
            GachaPackageManager* m = self.Get();
            if (m == nullptr) return;
            if (package != nullptr) {
                // Find matches on assetId, so a package that carries none takes the id it was
                // requested under.
                if (package->assetId == 0) package->assetId = id;
                m->packageList.emplace_back(package);
                package->Inactivate({});
            }
            // A null package counts too, so a gacha without one cannot keep end from running.
            if (++m->loaded_ == total && end) end();
        });
    }
}

// Packages destroyed since loading are skipped. If two share an id, the one whose load finished
// first is returned.
GachaPackage* GachaPackageManager::Find(int32_t gachaId) const {
    for (const auto& h : packageList)
        if (GachaPackage* p = h.Get(); p && p->assetId == gachaId) return p;
    return nullptr;
}

void GachaPackageManager::ActivePackage(int32_t gachaId) { ActivePackage(Find(gachaId)); }

// Does not hide the package shown before; ChangePackage takes care of that when it switches.
void GachaPackageManager::ActivePackage(GachaPackage* package) {
    if (package == nullptr) {
        // A gacha without a package shows none; the list stays usable.
        nowGachaPackage = {};
        ready_ = true;
        return;
    }
    nowGachaPackage = Handle<GachaPackage>(package);
    Handle<GachaPackageManager> self(this);
    package->Activate([self] {
        if (auto* m = self.Get()) m->ready_ = true;
    });
}

void GachaPackageManager::InactivePackage(int32_t gachaId) { InactivePackage(Find(gachaId)); }

void GachaPackageManager::InactivePackage(GachaPackage* package) {
    if (package != nullptr) package->Inactivate({});
}

void GachaPackageManager::ChangePackage(int32_t nextGachaId) {
    GachaPackage* now = nowGachaPackage.Get();
    // With nothing shown there is nothing to fade out, so the package is activated directly,
    // without the ready_ check.
    if (now == nullptr) {
        ActivePackage(nextGachaId);
        return;
    }
    if (now->assetId == nextGachaId || !ready_) return;
    ready_ = false;
    GachaPackage* next = Find(nextGachaId);
    Handle<GachaPackageManager> self(this);
    Handle<GachaPackage> old(now);
    if (now->canvasGroup != nullptr) {
        // Both fades start together: the old package is gone after 0.1 seconds, halfway through
        // the 0.2 second fade of the new one. The handles are resolved when a fade ends, since
        // either package or the manager may have been destroyed by then.
        Tweens::DoFade(now->canvasGroup, 0, 0.1f)->OnComplete([self, old] {
            if (auto* m = self.Get()) m->InactivePackage(old.Get());
        });
    } else {
        InactivePackage(now);
    }
    if (next == nullptr) {
        // The target has no package, so the current one is cleared and ready_ is set at once,
        // while the old package is still fading out.
        ActivePackage(static_cast<GachaPackage*>(nullptr));
        return;
    }
    Handle<GachaPackage> incoming(next);
    // The package was hidden after loading and has to be active for its fade to be seen.
    if (!next->object()->activeSelf()) next->object()->SetActive(true);
    if (next->canvasGroup != nullptr) {
        // nowGachaPackage still names the old package until this runs. If the incoming one was
        // destroyed meanwhile, the null passed on clears the current package and sets ready_, so
        // the lock does not stay closed.
        Tweens::DoFade(next->canvasGroup, 1, 0.2f)->OnComplete([self, incoming] {
            if (auto* m = self.Get()) m->ActivePackage(incoming.Get());
        });
    } else {
        ActivePackage(next);
    }
}

void GachaPackageManager::LoadFromBundle(int32_t gachaId, SceneObject* parent,
                                         std::function<void(GachaPackage*)> done) {
    const std::string bundle = GachaDraw::PackageBundleName(gachaId);
    if (!GachaDraw::IsListedBundle(bundle)) {
        // Most gachas have no package; asking for one would end in a download error.
        done(nullptr);
        return;
    }
    Handle<SceneObject> under(parent);
    AnimePackageBundle::Load(bundle, [done, under, gachaId](const AssetRef<AssetBundle>& loaded) {
        SceneObject* parent = under.Get();
        if (!loaded || parent == nullptr) {
            // A parent that is gone means the list was closed during the load, so only a real load
            // failure is logged.
            if (parent != nullptr)
                AppDebug::Log("the gacha package of " + std::to_string(gachaId) + " did not load; its gacha shows none",
                              AppDebug::LogType::Develop);
            done(nullptr);
            return;
        }
        done(AnimePackageBundle::Place<GachaPackage>(loaded, GachaDraw::PackageTemplateName(gachaId), parent));
    });
}
