/*
 * Draws the visible UI graphics as one sprite batch. Draw collects and sorts them, has AddGraphic
 * turn each into triangles in the shared batch, then sets the blend state and flushes once. Text
 * takes a separate path, as a quad textured from the text cache, while other graphics use the mesh
 * they populate. The item, mesh and corner lists are members reused between calls.
 */
#include "engine/sdl/UiPass.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::sdl {

namespace {

// Rounds to the nearest step: 128 at a share of 0.3 is 38.4 and gives 38. The clamp keeps the
// result within a byte.
uint8_t TimesAlpha(uint8_t alpha, float share) {
    const float scaled = static_cast<float>(alpha) * std::clamp(share, 0.0f, 1.0f);
    return static_cast<uint8_t>(std::lround(scaled));
}

}  // namespace

void UiPass::Draw(int width, int height) {
    items_.clear();
    int32_t sequence = 0;
    SceneManager::Current().ForEachObjectOfType<ui::Graphic>(false, [&](ui::Graphic& graphic) {
        if (!graphic.IsActiveAndEnabled()) return true;
        const ui::Canvas* canvas = ui::FindCanvas(graphic.GetGameObject());
        // AddGraphic dereferences the rect without a test, so graphics lacking one are dropped
        // here.
        if (canvas == nullptr || !canvas->EffectivelyShown() || graphic.Rect() == nullptr)
            return true;
        items_.push_back({&graphic, canvas->EffectiveSortingOrder(), sequence++});
        return true;
    });
    // std::sort does not keep equal items in order, so the sequence number decides between
    // graphics of the same sorting order.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });

    batch_.Begin();
    graphics_ = 0;
    for (const Item& item : items_) AddGraphic(*item.graphic);
    // Later graphics must cover earlier ones purely by drawing order, so depth is neither tested
    // nor written.
    gl.Disable(GL_DEPTH_TEST);
    gl.DepthMask(GL_FALSE);
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    batch_.Flush(Mat4::Ortho(static_cast<float>(width), static_cast<float>(height)));
    // The depth mask also governs clearing, so leaving it off would stop a later depth clear from
    // working.
    gl.DepthMask(GL_TRUE);
}

void UiPass::AddGraphic(ui::Graphic& graphic) {
    const ui::RectTransform& rect = *graphic.Rect();
    const float groupAlpha = ui::InheritedGroupState(graphic.GetGameObject()).alpha;
    // Written as a negated comparison so that a NaN alpha is skipped too.
    if (!(groupAlpha > 0.0f)) return;

    if (const auto* text = dynamic_cast<const ui::Text*>(&graphic)) {
        const Rect area = rect.WorldRect();
        const Vector2 scale = rect.WorldScale();
        // Text is rendered at its size on screen instead of being stretched: a font size of 24 at
        // a scale of 1.5 asks for 36 pixels. The absolute value keeps a mirrored scale from giving
        // a negative size.
        const int pixelSize = static_cast<int>(std::lround(text->fontSize * std::fabs(scale.y)));
        const TextCache::Rendered* drawn = texts_.Get(*text, text->VisibleText(), pixelSize,
                                                      static_cast<int>(std::floor(area.width)));
        if (drawn == nullptr) return;
        Color tint = text->color;
        tint.a *= groupAlpha;
        const Color32 color = tint.ToColor32();
        // Whole pixels, so the glyphs stay sharp.
        const float x0 = std::round(area.Center().x - static_cast<float>(drawn->width) * 0.5f);
        const float y0 = std::round(area.Center().y - static_cast<float>(drawn->height) * 0.5f);
        const float x1 = x0 + static_cast<float>(drawn->width);
        const float y1 = y0 + static_cast<float>(drawn->height);
        // The texture's first row is the text's top.
        const SpriteVertex quad[4] = {{x0, y0, 0, color, 0, 1},
                                      {x0, y1, 0, color, 0, 0},
                                      {x1, y1, 0, color, 1, 0},
                                      {x1, y0, 0, color, 1, 1}};
        batch_.AddQuad(quad, drawn->texture);
        ++graphics_;
        return;
    }

    graphic.PopulateMesh(mesh_);
    if (mesh_.CurrentVertCount() == 0) return;
    GLuint texture = 0;
    float fill = 1.0f;
    Rect uvRect(0.0f, 0.0f, 1.0f, 1.0f);
    if (const auto* image = dynamic_cast<const ui::Image*>(&graphic)) {
        texture = textures_.Find(image->sprite);
        fill = image->FillAmount();
    } else if (const auto* raw = dynamic_cast<const ui::RawImage*>(&graphic)) {
        texture = textures_.Find(raw->texture);
        uvRect = raw->uvRect;
    }
    // Skips an empty image, and a NaN fill as well.
    if (!(fill > 0.0f)) return;

    const Vector2 origin = rect.ScreenPosition();
    const Vector2 scale = rect.WorldScale();
    const Rect local = rect.LocalRect();
    corners_.clear();
    for (const ui::UIVertex& vertex : mesh_.Vertices()) {
        float x = vertex.position.x;
        float u = vertex.uv0.x;
        if (fill < 1.0f) {
            // The left part of the image, its picture cut at the same
            // place rather than squeezed.
            x = local.XMin() + (x - local.XMin()) * fill;
            // With a left edge of -50, a width of 100 and a fill of 0.25, the right edge moves
            // from 50 to -25 and its u from 1 to 0.25.
            u *= fill;
        }
        SpriteVertex out;
        // Mesh positions are relative to the rect's origin, so they are scaled first and then
        // moved to the screen position.
        out.x = origin.x + scale.x * x;
        out.y = origin.y + scale.y * vertex.position.y;
        out.color = vertex.color;
        out.color.a = TimesAlpha(vertex.color.a, groupAlpha);
        out.u = uvRect.x + u * uvRect.width;
        // Texture rows are stored from the top; UI texture coordinates
        // count from the bottom.
        out.v = 1.0f - (uvRect.y + vertex.uv0.y * uvRect.height);
        corners_.push_back(out);
    }
    // Texture 0 means the graphic names no picture or the library lacks it; the white texture then
    // leaves the plain vertex colour.
    batch_.Add(corners_.data(), corners_.size(), mesh_.Indices().data(), mesh_.Indices().size(),
               texture != 0 ? texture : batch_.White());
    ++graphics_;
}

}  // namespace engine::sdl
