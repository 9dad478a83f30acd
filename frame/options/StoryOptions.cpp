/*
 * Reads the story panel's type, episode and scene from a parameter tree, with -1 for an absent
 * number.
 */
#include "frame/options/StoryOptions.h"

#include "frame/options/OptionTree.h"

AdventureTopPanelDisplayOption::AdventureTopPanelDisplayOption(const AppDataPtr& param)
    : PanelDisplayOption(param),
      type(OptionTree::String(param, "type")),
      episodeId(OptionTree::Int(param, "episode_id", -1)),
      sceneIdParam(OptionTree::Int(param, "scene_id", -1)) {}
