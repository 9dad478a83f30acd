#pragma once
// The shell's screens and chrome that the client installs at start-up: the
// header, footer and sidebar templates the scene root names, the parameter widgets'
// refresh hooks of the player data, and the home page's panels.

namespace ShellChrome {
void Install();
}
