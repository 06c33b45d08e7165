#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"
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

// The mesh is one quad over `rect` in `color`: corners bottom-left,
// top-left, top-right, bottom-right with texture coordinates (0,0), (0,1),
// (1,1), (1,0), and the triangles 0-1-2 and 2-3-0.
inline void ExpectQuad(const engine::ui::VertexHelper& mesh, const engine::Rect& rect,
                       const engine::Color32& color) {
    const engine::Vector2 corners[] = {rect.Min(), engine::Vector2(rect.XMin(), rect.YMax()),
                                       rect.Max(), engine::Vector2(rect.XMax(), rect.YMin())};
    const engine::Vector2 uvs[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    ASSERT_EQ(4, mesh.CurrentVertCount());
    for (std::size_t i = 0; i < 4; ++i) {
        const engine::ui::UIVertex& v = mesh.Vertices()[i];
        EXPECT_EQ(corners[i], v.position.XY()) << "corner " << i;
        EXPECT_EQ(uvs[i], v.uv0) << "corner " << i;
        EXPECT_EQ(color, v.color) << "corner " << i;
    }
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 2, 3, 0}), mesh.Indices());
}

}  // namespace testing_support
