#pragma once
// Checks on the file names that story scripts and story masters hand to the
// loaders (backgrounds, images, poses, pictures, masks, cue sheets). A name
// is a relative path inside the resource store: no parent steps, no root, no
// back slashes, no NUL and no scheme, so a script can never reach outside
// the files it was shipped with.

#include <string>
#include <string_view>

namespace StoryNames {

// True for a relative name of one or more segments made of anything but
// "/", "\\", NUL and ":" (so no scheme), none of them "." or "..".
bool IsSafeRelativeName(std::string_view name);

// The cue sheet (without ".acb") a story cue plays from: "se_novel" for a
// cue that contains "se_novel", the first 14 characters ("voice_chara_NN")
// for a cue that contains "voice_chara", else empty. A voice cue that does
// not start "voice_chara_" followed by two characters gives empty too.
std::string SheetNameOfCue(std::string_view cue);

// Logs "<what> refused: <name>" with the reason and answers false when the
// name is not safe; true otherwise.
bool CheckName(std::string_view what, std::string_view name);

}  // namespace StoryNames
