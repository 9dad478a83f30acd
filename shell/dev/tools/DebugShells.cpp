/*
 * Small helpers for debug scenes. The start scene copies its chosen page into static fields before
 * it loads the start-up scene, so the choice outlives the component and can be turned into a page
 * option later. The button fixer holds a button's caption to a given text. The layout guide and
 * the sound shell are single objects kept across scenes, found through the file's handles and made
 * on demand.
 */
#include "shell/dev/tools/DebugShells.h"

#include "base/AppDebug.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Text.h"
#include "frame/nav/AppDisplayOptions.h"
#include "ui/basic/ButtonComponent.h"

namespace {
Handle<LayoutChecker> gChecker;
Handle<DebugAudio> gAudio;

// Does not record what it makes; the caller must store the result in its handle, or the next call
// would build a second object.
template <class T>
T* MakeKept(const char* name) {
    SceneObject* node = SceneObject::Create(name);
    node->SetKeepAcrossScenes(true);
    return node->AddComponent<T>();
}
}  // namespace

// ---- start scene ----

std::shared_ptr<PageDisplayOption> DebugCreateScene::GetFirstPageDisplayOption() {
    if (firstPageIdSave == DEFINE_APP::PAGE_ID::NONE) return nullptr;
    return AppDisplayOptions::GetPageDisplayOption(firstPageIdSave, std::optional<std::string>(firstPageParamSave));
}

void DebugCreateScene::OnCreated() {
    // The static fields must be filled before the load, because the start-up scene replaces the
    // one that holds the inspector values.
    isDebugPlay = false;
    firstPageIdSave = firstPageId;
    firstPageParamSave = firstPageParam;
    if (Engine* engine = Engine::current()) engine->scenes().Load("SceneStartup");
}

// ---- label fixer ----

void DebugButtonInitializer::OnCreated() {
    // A button assigned beforehand wins over the one on this object.
    if (btn.Get() == nullptr) btn = object()->GetComponent<ButtonComponent>();
}

void DebugButtonInitializer::OnFirstFrame() {
    if (ButtonComponent* b = btn.Get()) {
        b->seId = DEFINE_APP::SE_ID::NONE;
        b->BtnInit([this] { OnClick(); });
        if (Text* t = b->txtName.Get(); t != nullptr && !btnText.empty()) t->SetText(btnText);
    }
}

// Puts the caption back whenever other code changes it. An empty caption is left empty, and an
// empty btnText turns the correction off.
void DebugButtonInitializer::OnUpdate() {
    ButtonComponent* b = btn.Get();
    Text* t = b != nullptr ? b->txtName.Get() : nullptr;
    if (t != nullptr && !btnText.empty() && !t->text().empty() && t->text() != btnText) t->SetText(btnText);
}

void DebugButtonInitializer::OnClick() {
    AppDebug::LogError("DebugButtonInitializer.OnClick: " + object()->name(), AppDebug::LogType::Develop);
}

// ---- layout guide ----

LayoutChecker* LayoutChecker::instance() { return gChecker.Get(); }

LayoutChecker* LayoutChecker::Create() {
    if (LayoutChecker* c = gChecker.Get()) return c;
    LayoutChecker* c = MakeKept<LayoutChecker>("LayoutChecker");
    gChecker = c;
    return c;
}

void LayoutChecker::Reset() {
    if (LayoutChecker* c = gChecker.Get()) c->object()->Destroy();
    // Clearing the handle lets the next Create build a new checker without depending on when the
    // destroyed object goes away.
    gChecker = Handle<LayoutChecker>();
}

void LayoutChecker::OnUpdate() {
    // Compares the flag with the overlay on each update, so setting useDrawFlame is enough to show
    // or remove it. If the template is not registered, the handle stays empty and the next update
    // tries again.
    if (useDrawFlame && flameObject.Get() == nullptr) {
        Engine* engine = Engine::current();
        if (engine != nullptr && engine->templates().Contains(kOverlay))
            flameObject = engine->templates().Instantiate(kOverlay, object());
    } else if (!useDrawFlame) {
        if (SceneObject* o = flameObject.Get()) o->Destroy();
        flameObject = Handle<SceneObject>();
    }
}

// ---- sound shell ----

DebugAudio* DebugAudio::GetInstance() {
    if (DebugAudio* a = gAudio.Get()) return a;
    DebugAudio* a = MakeKept<DebugAudio>("DebugAudio");
    gAudio = a;
    return a;
}
