/*
 * Ties the UI component types to names in the global Registry, so that they can be found by name.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/Registry.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/TouchJoystick.h"

namespace engine {

void registerUiComponents() {
    Registry& r = Registry::global();
    // A new component needs its header above and a line of its own here. The string is separate
    // from the C++ type, so renaming a class does not change the name it is registered under.
    r.add<RectTransform>("RectTransform");
    r.add<RowLayout>("RowLayout");
    r.add<Canvas>("Canvas");
    r.add<CanvasGroup>("CanvasGroup");
    r.add<GraphicRaycaster>("GraphicRaycaster");
    r.add<Image>("Image");
    r.add<Text>("Text");
    r.add<Bar>("Bar");
    r.add<Button>("Button");
    r.add<TouchJoystick>("TouchJoystick");
    r.add<TouchButton>("TouchButton");
    r.add<Slider>("Slider");
}

}  // namespace engine
