#pragma once
// Registers the quest run's view templates built in code: the rows and the
// mass view's row part, the progress gauge, the status-effect badges, rows
// and modal, the treasure counter and the collection modal, and the
// presentation effects with the performer that plays them. Once per engine.

namespace QuestRunTemplates {
void Register();
}
