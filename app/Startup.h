#pragma once
// Wiring of the subsystems into the frame before the root object boots: each
// lower layer exposes a seam (a lookup, a service slot, a root extender) and
// the executable fills them with the higher layers' implementations.

namespace Startup {

// Installs every implementation the client has into its seam. Safe to call
// once per process, before AppMonoManager::Boot.
void WireSubsystems();

}  // namespace Startup
