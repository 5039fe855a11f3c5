#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

// Shows the application's version, as the build stamps it.
class AppVersionHelper : public engine::Component {
public:
    engine::Handle<engine::Text> versionText;

    static void describe(engine::Fields<AppVersionHelper>& f);

    void start() override;
};

}  // namespace game
