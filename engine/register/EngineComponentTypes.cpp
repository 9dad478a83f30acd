/*
 * Fills the ComponentTypes registry with one name and class pair per call, and leaves the rig
 * components to a function of their own. The calls are explicit, so a component class added to the
 * engine needs its own line here or in such a helper before this start-up step makes it known by
 * name.
 */
#include "engine/register/EngineComponentTypes.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentTypes.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Physics.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/TrailRenderer.h"
#include "engine/skeleton/RigComponents.h"
#include "engine/sound/AudioClip.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextControls.h"

// The strings are what data templates contain, so they are part of the data format: if a class is
// renamed in C++, its string must stay as it is for existing templates to keep resolving.
void RegisterEngineComponentTypes() {
    // UI
    ComponentTypes::Register<Canvas>("Canvas");
    ComponentTypes::Register<CanvasScaler>("CanvasScaler");
    ComponentTypes::Register<CanvasGroup>("CanvasGroup");
    ComponentTypes::Register<RectMask2D>("RectMask2D");
    ComponentTypes::Register<Mask>("Mask");
    ComponentTypes::Register<Graphic>("Graphic");
    ComponentTypes::Register<Image>("Image");
    ComponentTypes::Register<RawImage>("RawImage");
    ComponentTypes::Register<Text>("Text");
    ComponentTypes::Register<Shadow>("Shadow");
    // Outline and GradientOutline are separate entries, so the exact string in the data decides
    // which class is meant.
    ComponentTypes::Register<Outline>("Outline");
    ComponentTypes::Register<GradientOutline>("GradientOutline");
    ComponentTypes::Register<Selectable>("Selectable");
    ComponentTypes::Register<Button>("Button");
    ComponentTypes::Register<Toggle>("Toggle");
    ComponentTypes::Register<ToggleGroup>("ToggleGroup");
    ComponentTypes::Register<Slider>("Slider");
    ComponentTypes::Register<Scrollbar>("Scrollbar");
    ComponentTypes::Register<ScrollRect>("ScrollRect");
    ComponentTypes::Register<InputField>("InputField");
    ComponentTypes::Register<Dropdown>("Dropdown");
    ComponentTypes::Register<LayoutElement>("LayoutElement");
    // The horizontal, vertical and grid groups are each registered under their own name; there is
    // no shared entry with a direction setting.
    ComponentTypes::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentTypes::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentTypes::Register<GridLayoutGroup>("GridLayoutGroup");
    ComponentTypes::Register<ContentSizeFitter>("ContentSizeFitter");
    // Rendering
    ComponentTypes::Register<SpriteRenderer>("SpriteRenderer");
    ComponentTypes::Register<MeshFilter>("MeshFilter");
    ComponentTypes::Register<MeshRenderer>("MeshRenderer");
    ComponentTypes::Register<SortingGroup>("SortingGroup");
    ComponentTypes::Register<TrailRenderer>("TrailRenderer");
    ComponentTypes::Register<Camera>("Camera");
    // The particle system and its renderer are two component types, and registering one does not
    // make the other known by name.
    ComponentTypes::Register<ParticleSystem>("ParticleSystem");
    ComponentTypes::Register<ParticleSystemRenderer>("ParticleSystemRenderer");
    // Rig component names are not listed here; look in this function when one of them has to be
    // added or changed.
    RegisterRigComponentTypes();
    // Input and physics
    ComponentTypes::Register<EventSystem>("EventSystem");
    ComponentTypes::Register<GraphicRaycaster>("GraphicRaycaster");
    ComponentTypes::Register<Physics2DRaycaster>("Physics2DRaycaster");
    ComponentTypes::Register<PhysicsRaycaster>("PhysicsRaycaster");
    // The 2D and 3D colliders are distinct types: "BoxCollider2D" and "BoxCollider" differ only in
    // the suffix.
    ComponentTypes::Register<BoxCollider2D>("BoxCollider2D");
    ComponentTypes::Register<PolygonCollider2D>("PolygonCollider2D");
    ComponentTypes::Register<BoxCollider>("BoxCollider");
    // Animation and sound
    ComponentTypes::Register<Animator>("Animator");
    ComponentTypes::Register<Animation>("Animation");
    ComponentTypes::Register<AudioSource>("AudioSource");
}
