#pragma once
// The team and chara widgets' component names and view templates,
// registered once by the client's start-up.

class TemplateRegistry;

namespace TeamsSubsystem {
void Register(TemplateRegistry& templates);
}
