#pragma once
// The card widgets' component names and view templates, registered once by
// the client's start-up (and by tests that build card screens).

class TemplateRegistry;

namespace CardsSubsystem {
void Register(TemplateRegistry& templates);
}
