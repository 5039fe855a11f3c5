#pragma once
#include "engine/audio/MixGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

// Sits on a Slider of the settings: shows the stored volume of its group,
// makes the sound follow the knob at once and stores the volume when the
// knob is let go (or stepped with a pad), with a click to hear it by. The
// music and sound-effects switches still mute whatever the volume.
class VolumeSlider : public engine::Component {
public:
    engine::MixGroup group = engine::MixGroup::Music;
    engine::Handle<engine::Text> percentLabel;  // "80%"; may be empty

    static void describe(engine::Fields<VolumeSlider>& f);

    void start() override;

private:
    void changed(float value, bool settled);
    void showPercent(int percent);

    engine::Handle<engine::Slider> slider_;
};

}  // namespace game
