#pragma once

#include <string>

#include "engine/math/Rect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SceneTestKit.h"

namespace testing_support {

// A scene runtime with helpers for building UI by hand. The screen is the
// default 1080 x 1920 portrait one; canvases keep a scale factor of 1, so a
// canvas unit is a pixel unless a test says otherwise.
class UiRuntime : public SceneRuntime {
  public:
    engine::ui::Canvas& MakeCanvas(std::string name = "Canvas", int32_t sortingOrder = 0) {
        engine::GameObject& object = MakeObject(std::move(name));
        object.AddComponent<engine::ui::RectTransform>();
        auto& canvas = object.AddComponent<engine::ui::Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    // An element under `parent` covering `area` of the parent's rectangle,
    // measured from the parent's bottom-left corner (anchors and pivot at the
    // bottom-left), with a T on it.
    template <class T>
    T& MakeElement(engine::Component& parent, const engine::Rect& area,
                   std::string name = "Element") {
        engine::GameObject& object = MakeObject(std::move(name), &parent.GetTransform());
        auto& rect = object.AddComponent<engine::ui::RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = engine::Vector2::zero;
        rect.anchoredPosition = area.Position();
        rect.sizeDelta = area.Size();
        return object.AddComponent<T>();
    }
    engine::ui::Image& MakeImage(engine::Component& parent, const engine::Rect& area,
                                 std::string name = "Image") {
        return MakeElement<engine::ui::Image>(parent, area, std::move(name));
    }
};

}  // namespace testing_support
