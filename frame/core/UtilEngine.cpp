/*
 * Tests, builds and re-shades engine objects, while the Util methods hold no logic of their own
 * and pass each call on to the system, security or application class that does the work.
 */
#include "frame/core/UtilEngine.h"

#include "base/util/UtilSystem.h"
#include "data/security/UtilSecurity.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialEffect.h"
#include "engine/ui/Graphic.h"
#include "frame/core/AppMonoManager.h"

bool UtilEngine::IsNullOrInactive(const SceneObject* obj) {
    // Null and destroyed are tested first, so the active flags are read only from a live object.
    return obj == nullptr || obj->isDestroyed() || !obj->activeInHierarchy() || !obj->activeSelf();
}

Image* UtilEngine::MakeSpacer(Vector2 size, SceneObject* parent, const std::optional<std::string>& name) {
    SceneObject* o = SceneObject::CreateRect(name.value_or("GameObject"), parent);
    Image* image = o->AddComponent<Image>();
    o->rect()->SetSizeDelta(size);
    o->transform()->SetLocalScale(Vector3{1, 1, 1});
    return image;
}

void UtilEngine::ResetShader(Material* material, const std::optional<std::string>& shaderName) {
    if (material == nullptr || material->isDestroyed()) return;
    // Only a missing name falls back to the material's current effect. An empty string counts as
    // given and ends at the next test.
    const std::string name = shaderName.value_or(material->effectName());
    // A name the engine does not know changes nothing, so the material keeps its present effect.
    if (name.empty() || !MaterialEffects::Has(name)) return;
    material->setEffectName(name);
}

std::string Util::GetLeadingAndSeparatFormatValue(int32_t value, int32_t length, int32_t separateLenth,
                                                  const std::string& delimiter, const std::string& fillString,
                                                  bool addDelimterCount) {
    return UtilSystem::GetLeadingAndSeparatFormatValue(value, length, separateLenth, delimiter, fillString,
                                                       addDelimterCount);
}

std::optional<std::string> Util::GetMD5Value(const std::string& text) { return UtilSecurity::GetMD5Value(text); }
std::optional<std::string> Util::GetMD5Value(std::span<const uint8_t> bytes) {
    return UtilSecurity::GetMD5Value(bytes);
}

std::string Util::GetTokenToken() { return UtilSecurity::CreateToken(32); }

void Util::MemoryReset() {
    // Without a root object the request is dropped, not kept for later.
    if (AppMonoManager* app = AppMonoManager::instance()) app->MemoryReset();
}
