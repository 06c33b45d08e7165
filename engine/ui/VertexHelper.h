#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::ui {

// One corner of a UI mesh, in its element's own units.
struct UIVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv0;
};

// The mesh a graphic fills for a backend to draw: vertices and triangles as
// index triples. Clear keeps the storage, so a graphic filled again each
// time it changes allocates nothing once warm.
class VertexHelper {
  public:
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    int32_t CurrentVertCount() const { return static_cast<int32_t>(vertices_.size()); }
    int32_t CurrentIndexCount() const { return static_cast<int32_t>(indices_.size()); }

    void AddVert(const Vector3& position, const Color32& color, const Vector2& uv0) {
        vertices_.push_back({position, color, uv0});
    }
    void AddTriangle(int32_t a, int32_t b, int32_t c) {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }
    // One quad over `rect` in one colour: corners bottom-left, top-left,
    // top-right, bottom-right with texture coordinates (0,0), (0,1), (1,1),
    // (1,0), and the triangles 0-1-2 and 2-3-0 of those corners.
    void AddRectQuad(const Rect& rect, const Color32& color) {
        const int32_t first = CurrentVertCount();
        AddVert(Vector3(rect.XMin(), rect.YMin(), 0.0f), color, Vector2(0.0f, 0.0f));
        AddVert(Vector3(rect.XMin(), rect.YMax(), 0.0f), color, Vector2(0.0f, 1.0f));
        AddVert(Vector3(rect.XMax(), rect.YMax(), 0.0f), color, Vector2(1.0f, 1.0f));
        AddVert(Vector3(rect.XMax(), rect.YMin(), 0.0f), color, Vector2(1.0f, 0.0f));
        AddTriangle(first, first + 1, first + 2);
        AddTriangle(first + 2, first + 3, first);
    }

    const std::vector<UIVertex>& Vertices() const { return vertices_; }
    const std::vector<int32_t>& Indices() const { return indices_; }

  private:
    std::vector<UIVertex> vertices_;
    std::vector<int32_t> indices_;
};

}  // namespace engine::ui
