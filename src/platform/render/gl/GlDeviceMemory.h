#pragma once
// What the driver tells of the graphics memory, in megabytes (0 where it tells nothing), and
// which query told it. Needs the renderer's context current.

#include <string>

namespace pp {

// `glx`: the context is a GLX one (an X11 window), where Mesa answers its renderer query.
int QueryGraphicsMemoryMb(bool glx, std::string& source);

}  // namespace pp
