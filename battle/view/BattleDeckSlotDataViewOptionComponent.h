#pragma once
// How an enemy view sits at one of the enemy positions: carried by the
// position object, handed by the deck to the view it places there.

#include "engine/core/Math.h"
#include "frame/core/ContentsBehaviour.h"

struct BattleDeckSlotDataViewOption {
    float scale = 1.0f;
    Vector2 enemyImageOffset{0.0f, 0.0f};
};

class BattleDeckSlotDataViewOptionComponent : public ContentsBehaviour {
public:
    BattleDeckSlotDataViewOption option;
};
