#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/sdl/Gl.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::ui {
class Text;
}

namespace engine::sdl {

// The UI's texts as textures, drawn with SDL2_ttf in one font: white glyphs
// on a clear background, tinted by the text's colour when drawn. One entry
// per text component, drawn again only when what it shows (its visible
// characters, pixel size or wrap width) changed, so a steady label costs
// nothing and a typing animation one render per letter. Entries go once
// their component is destroyed (Sweep). Lives inside the frame renderer.
class TextCache {
  public:
    struct Rendered {
        GLuint texture = 0;
        int width = 0;
        int height = 0;
    };

    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Opens the font; false with the reason when it cannot be read.
    bool Init(const std::filesystem::path& fontFile, std::string* error);

    // The texture showing `visible` for `text`, centred line by line and
    // wrapped at `wrapWidth` pixels (0 or less: only at line breaks);
    // nullptr for nothing to show.
    const Rendered* Get(const ui::Text& text, std::string_view visible, int pixelSize,
                        int wrapWidth);
    void Sweep();

    // Texts drawn into textures since the cache was made.
    int64_t Renders() const { return renders_; }

  private:
    struct Entry {
        Ref<const ui::Text> source;
        std::string text;
        int pixelSize = 0;
        int wrapWidth = 0;
        Rendered rendered;
    };
    void Render(Entry& entry);

    TTF_Font* font_ = nullptr;
    bool ttfStarted_ = false;
    std::unordered_map<int32_t, Entry> entries_;
    int64_t renders_ = 0;
};

}  // namespace engine::sdl
