#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"

namespace game {

// On a locked card's lock sign: a tap on the card makes the note that says
// what opens it flash a few times, so that the tap answers instead of doing
// nothing. It counts real seconds: the menus may run with the clock stopped.
class LockHint : public engine::Component {
public:
    engine::Handle<engine::GameObject> note;  // flashes, and ends shown

    static void describe(engine::Fields<LockHint>& f);

    void tell();

private:
    engine::Routine flash();

    bool flashing_ = false;
};

}  // namespace game
