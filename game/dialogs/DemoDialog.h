#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// Shows what the pageable dialogs can do, from a button.
class DemoDialog : public engine::Component {
public:
    static void describe(engine::Fields<DemoDialog>& f);

    void DempPageExecute();
};

}  // namespace game
