/*
 * Registers the objective and its text object by name as fields; it has no run-time behaviour.
 */
#include "game/missions/ObjectiveTextHandler.h"

namespace game {

void ObjectiveTextHandler::describe(engine::Fields<ObjectiveTextHandler>& f) {
    f("CompletedObjective", &ObjectiveTextHandler::CompletedObjective);
    f("CompletedObjectiveText", &ObjectiveTextHandler::CompletedObjectiveText);
}

}  // namespace game
