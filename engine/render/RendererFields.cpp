// Field tables of the renderers and the camera. A renderer's own material
// copy and its clip are runtime state: a copy shares the original's shared
// material and makes its own copy on first use.
#include "engine/core/FieldTable.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/render/TrailRenderer.h"

// The table is a function-local static, built on the first call and shared by every later one. The
// strings are given separately from the member pointers and need not match them: "sharedMaterial"
// stands for material_. Renaming a member therefore leaves its field name as it was.
const FieldTable& Renderer::Fields() {
    static const auto table = FieldTableOf<Renderer>("Renderer")
                                  .Add("sortingLayerName", &Renderer::sortingLayerName_)
                                  .Add("sortingOrder", &Renderer::sortingOrder_)
                                  .Add("sharedMaterial", &Renderer::material_)
                                  // elements 1.. of the materials array (a particle trail's material)
                                  .Add("moreMaterials", &Renderer::moreMaterials_)
                                  .AfterRead([](Renderer& r) {
                                      // The material in material_ is the shared one at this point,
                                      // so a flag left true from before would wrongly mark it as
                                      // this renderer's own copy.
                                      r.ownMaterial_ = false;
                                      // Keeps one flag per entry of moreMaterials_, all false.
                                      // With three extra materials read, ownMore_ ends up with
                                      // three entries whatever its length was before, so the two
                                      // vectors can be indexed together.
                                      r.ownMore_.assign(r.moreMaterials_.size(), false);
                                  });
    return table;
}

// Adds the sprite's own four fields after the Renderer base, which holds the sorting and material
// fields, so those are not listed again here.
const FieldTable& SpriteRenderer::Fields() {
    static const auto table = FieldTableOf<SpriteRenderer>("SpriteRenderer")
                                  .AddBase<Renderer>()
                                  .Add("sprite", &SpriteRenderer::sprite_)
                                  .Add("color", &SpriteRenderer::color_)
                                  .Add("flipX", &SpriteRenderer::flipX_)
                                  .Add("flipY", &SpriteRenderer::flipY_);
    return table;
}

// No AddBase here, unlike the renderers' tables: the mesh reference is the single field, and
// sorting and materials belong to the MeshRenderer table.
const FieldTable& MeshFilter::Fields() {
    static const auto table = FieldTableOf<MeshFilter>("MeshFilter").Add("sharedMesh", &MeshFilter::mesh_);
    return table;
}

// Has no fields of its own, but still needs a table under its own type name; its contents come
// from the Renderer base.
const FieldTable& MeshRenderer::Fields() {
    static const auto table = FieldTableOf<MeshRenderer>("MeshRenderer").AddBase<Renderer>();
    return table;
}

// Stands alone without a Renderer base. Both orthographicSize and fieldOfView are listed whatever
// orthographic says, so the value for the projection not in use is kept too.
const FieldTable& Camera::Fields() {
    // onPostRender is code: not a field.
    static const auto table = FieldTableOf<Camera>("Camera")
                                  .Add("orthographic", &Camera::orthographic_)
                                  .Add("orthographicSize", &Camera::orthographicSize_)
                                  .Add("fieldOfView", &Camera::fieldOfView_)
                                  .Add("nearClipPlane", &Camera::near_)
                                  .Add("farClipPlane", &Camera::far_)
                                  .Add("depth", &Camera::depth_)
                                  .Add("rect", &Camera::rect_)
                                  .Add("cullingMask", &Camera::cullingMask_)
                                  .Add("backgroundColor", &Camera::background_)
                                  .Add("clearFlags", &Camera::clear_)
                                  .Add("targetTexture", &Camera::target_);
    return table;
}

// Lists the trail's settings on top of the Renderer base. A new setting has to be added here as
// well as in the class, or the table will not know of it.
const FieldTable& TrailRenderer::Fields() {
    static const auto table = FieldTableOf<TrailRenderer>("TrailRenderer")
                                  .AddBase<Renderer>()
                                  .Add("startWidth", &TrailRenderer::startWidth)
                                  .Add("endWidth", &TrailRenderer::endWidth)
                                  .Add("time", &TrailRenderer::time)
                                  .Add("minVertexDistance", &TrailRenderer::minVertexDistance)
                                  .Add("emitting", &TrailRenderer::emitting)
                                  .Add("startColor", &TrailRenderer::startColor)
                                  .Add("endColor", &TrailRenderer::endColor);
    return table;
}
