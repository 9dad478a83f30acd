#pragma once
// The view templates of the events and rewards screens, registered once by
// the client's start-up (and by tests that build these screens).

class TemplateRegistry;

namespace EventsSubsystem {
void Register(TemplateRegistry& templates);
}
