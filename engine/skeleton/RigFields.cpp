// Field tables of the rig components, so that rig objects load from data
// templates and clone with their references remapped. Runtime state (the
// read data, tracks, pose, listeners, overrides) is not a field.
#include "engine/core/FieldTable.h"
#include "engine/skeleton/RigComponents.h"

// The table is a function-local static, so it is built once, on the first call, even if several
// threads arrive together, and the returned reference stays valid until program exit. The quoted
// keys are separate from the member names: color_ is read as "color", so renaming a member leaves
// existing templates readable, while changing a key does not.
const FieldTable& RigPlayer::Fields() {
    static const auto table = FieldTableOf<RigPlayer>("RigPlayer")
                                  .Add("skeletonData", &RigPlayer::skeletonData)
                                  .Add("initialSkin", &RigPlayer::initialSkin)
                                  .Add("initialAnimation", &RigPlayer::initialAnimation)
                                  .Add("loop", &RigPlayer::loop)
                                  .Add("timeScale", &RigPlayer::timeScale)
                                  .Add("color", &RigPlayer::color_)
                                  .Add("scaleX", &RigPlayer::scaleX_)
                                  .Add("scaleY", &RigPlayer::scaleY_)
                                  .AfterRead([](RigPlayer& r) {
                                      // Read the data afresh (a copy shares the parsed form).
                                      r.data_.reset();
                                      // A failure recorded for the earlier skeletonData says
                                      // nothing about the one just read, so the flag is reset
                                      // along with the data.
                                      r.loadFailed_ = false;
                                      // A bound clip holds bone and slot indices that fit one
                                      // RigData only. Index 5 could be another bone in the new
                                      // data, or past its end, so playback does not carry over.
                                      r.ClearTracks();
                                  });
    return table;
}

const FieldTable& RigMeshRenderer::Fields() {
    static const auto table = FieldTableOf<RigMeshRenderer>("RigMeshRenderer")
                                  .AddBase<Renderer>()
                                  .Add("rig", &RigMeshRenderer::rig)
                                  .Add("slotStart", &RigMeshRenderer::slotStart)
                                  .Add("slotEnd", &RigMeshRenderer::slotEnd);
    return table;
}

const FieldTable& RigSplitter::Fields() {
    static const auto table = FieldTableOf<RigSplitter>("RigSplitter")
                                  .Add("splitSlots", &RigSplitter::splitSlots)
                                  .Add("parts", &RigSplitter::parts)
                                  .AfterRead([](RigSplitter& s) {
                                      // The bound is the general cap of 256, not the slot count of
                                      // a particular rig: 256 entries pass, 257 throw.
                                      if (s.splitSlots.size() > RigLimits::kMaxSlots)
                                          throw FieldError("splitSlots", "more entries than a rig has slots");
                                  });
    return table;
}

// Both followers below take in this table through AddBase, so a key changed here changes in their
// data too.
const FieldTable& RigFollower::Fields() {
    static const auto table = FieldTableOf<RigFollower>("RigFollower")
                                  .Add("rig", &RigFollower::rig)
                                  .Add("followRotation", &RigFollower::followRotation);
    return table;
}

const FieldTable& RigBoneFollower::Fields() {
    static const auto table = FieldTableOf<RigBoneFollower>("RigBoneFollower")
                                  .AddBase<RigFollower>()
                                  .Add("boneName", &RigBoneFollower::boneName);
    return table;
}

// Both names are needed because skins key attachments by slot and name together (RigSkin::Key):
// the same point name under slots 2 and 3 gives two different entries.
const FieldTable& RigPointFollower::Fields() {
    static const auto table = FieldTableOf<RigPointFollower>("RigPointFollower")
                                  .AddBase<RigFollower>()
                                  .Add("slotName", &RigPointFollower::slotName)
                                  .Add("pointName", &RigPointFollower::pointName);
    return table;
}
