#pragma once
// The battle screen every battle panel shows, laid out in code: the
// backdrop, the round plate, the skill-name notices, the wipe, the field
// under the screen effect with five enemy placements and the party row, and
// the side menu. A panel's template calls BuildFrame; the field is made on
// the panel's first preparation (a template's builder makes no other
// templates).

class BattleContext;
class BattleDeck;
class BattleSideMenu;
class SceneObject;
class Text;

namespace BattleScreenParts {

struct Frame {
    SceneObject* screenRoot = nullptr;
    SceneObject* menuRoot = nullptr;
    Text* txtRound = nullptr;
};

// Backdrop, round plate, notices and wipe under `root`; binds the context's
// ui root, notice manager and fader.
Frame BuildFrame(SceneObject* root, BattleContext& context);
// The screen effect with the enemy and party fields under `screenRoot`, and
// the side menu under `menuRoot` when `sideMenu` is still empty. Nothing is
// made twice; false when no screen effect could be made.
bool BuildField(BattleContext& context, SceneObject* screenRoot, SceneObject* menuRoot, BattleSideMenu*& sideMenu);
// The party's members side by side; empty slots hide.
void PlaceParty(BattleDeck* deck);

}  // namespace BattleScreenParts
