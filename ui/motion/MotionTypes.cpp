/*
 * Ties each component class to the name string by which template data asks for it. A new component
 * needs its header included here and a line in RegisterTypes.
 */
#include "ui/motion/MotionTypes.h"

#include "engine/core/ComponentTypes.h"
#include "ui/color/ParticleComponents.h"
#include "ui/color/ParticleManager.h"
#include "ui/motion/AnimationHelpers.h"
#include "ui/motion/AutoRotate.h"
#include "ui/motion/CheckObjectPosition.h"
#include "ui/motion/CircleDeployer.h"
#include "ui/motion/JumpComponent.h"
#include "ui/motion/RandomRotate.h"
#include "ui/motion/RotateItemAxis.h"
#include "ui/performer/SimpleEffectPerformer.h"

// The strings are keys shared with the data, so they must stay as spelled, "RotateItemAxisPlual"
// included, even if a class is renamed. They carry no namespace, so the bare names have to differ
// from each other. RotateItemAxisBase is left out because it is abstract and cannot be created;
// its fields reach templates through the two classes derived from it.
void UiMotion::RegisterTypes() {
    ComponentTypes::Register<Performances::ParticleManager>("ParticleManager");
    ComponentTypes::Register<Performances::ParticleStartAlpha>("ParticleStartAlpha");
    ComponentTypes::Register<Performances::ParticleLayer>("ParticleLayer");
    ComponentTypes::Register<Performances::ParticleScaler>("ParticleScaler");
    ComponentTypes::Register<Performances::SimpleEffectPerformer>("SimpleEffectPerformer");
    ComponentTypes::Register<Performances::AutoRotate>("AutoRotate");
    ComponentTypes::Register<Performances::RandomRotate>("RandomRotate");
    ComponentTypes::Register<RotateItemAxis>("RotateItemAxis");
    ComponentTypes::Register<RotateItemAxisPlual>("RotateItemAxisPlual");
    ComponentTypes::Register<Performances::CircleDeployer>("CircleDeployer");
    ComponentTypes::Register<CheckObjectPosition>("CheckObjectPosition");
    ComponentTypes::Register<AnimatorWaitTime>("AnimatorWaitTime");
    ComponentTypes::Register<AnimationEndHandler>("AnimationEndHandler");
    ComponentTypes::Register<JumpComponent>("JumpComponent");
}
