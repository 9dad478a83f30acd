// The audio source's settings as fields (the playback state is not).
#include "engine/core/FieldTable.h"
#include "engine/sound/AudioClip.h"

const FieldTable& AudioSource::Fields() {
    static const auto table = FieldTableOf<AudioSource>("AudioSource")
                                  .Add("clip", &AudioSource::clip_)
                                  .Add("volume", &AudioSource::volume)
                                  .Add("loop", &AudioSource::loop);
    return table;
}
