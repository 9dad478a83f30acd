#include "events/EventsSubsystem.h"

#include "events/present/PresentBox.h"

void EventsSubsystem::Register(TemplateRegistry& templates) { PresentBoxTemplates::Register(templates); }
