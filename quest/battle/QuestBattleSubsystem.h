#pragma once
// The quest battle's part of the client: the battle panel (2100) with its
// trust overlay, and the resume confirmation of a suspended run.

class IResumeConfirmation;
class TemplateRegistry;

namespace QuestBattleSubsystem {
void Register(TemplateRegistry& templates);
// The resume question of a suspended run (the start-up prepare page's).
IResumeConfirmation& ResumeConfirmation();
}  // namespace QuestBattleSubsystem
