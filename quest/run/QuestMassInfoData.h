#pragma once
// One dealt mass: what it really does (dealt by the server), what the board
// shows before it is entered (from the master board), and the gimmick's
// parameters as the server sent them.

#include "data/tree/AppData.h"
#include "model/master/DefineAppQuest.h"

struct QuestMassInfoData {
    using MASS_TYPE = DEFINE_APP::QUEST::MASS_TYPE;

    QuestMassInfoData() = default;
    QuestMassInfoData(MASS_TYPE gimmickType, MASS_TYPE visualType, AppDataPtr param)
        : gimmickType(gimmickType), visualType(visualType), param(std::move(param)) {}

    MASS_TYPE gimmickType = MASS_TYPE::NONE;
    MASS_TYPE visualType = MASS_TYPE::NONE;
    AppDataPtr param;
};
