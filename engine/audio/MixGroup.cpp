/*
 * Builds the table of MixGroup's names and values on first use, then shares it.
 */
#include "engine/audio/MixGroup.h"

namespace engine {

const EnumTable& describeEnum(MixGroup) {
    static const EnumTable table{"MixGroup",
                                 {{"Effects", static_cast<int>(MixGroup::Effects)}, {"Music", static_cast<int>(MixGroup::Music)}}};
    return table;
}

}  // namespace engine
