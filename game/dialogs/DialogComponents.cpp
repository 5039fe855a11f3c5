#include "game/dialogs/DialogComponents.h"

#include "engine/reflect/Registry.h"


void registerDialogComponents() {
    [[maybe_unused]] auto& r = engine::Registry::global();

}
