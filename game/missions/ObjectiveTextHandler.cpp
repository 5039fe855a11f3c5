#include "game/missions/ObjectiveTextHandler.h"

void ObjectiveTextHandler::describe(engine::Fields<ObjectiveTextHandler>& f) {
    f("CompletedObjective", &ObjectiveTextHandler::CompletedObjective);
    f("CompletedObjectiveText", &ObjectiveTextHandler::CompletedObjectiveText);
}
