/*
 * Turns text into GL textures with SDL2_ttf and keeps one per text component, keyed by instance
 * id. Init must succeed before Get returns anything. Get compares the request with what the entry
 * last showed and calls Render only on a difference, while Sweep drops entries whose component is
 * gone. A texture id of 0 marks an entry with nothing to draw.
 */
#include "engine/sdl/TextCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"

namespace engine::sdl {

namespace {

// Sizes SDL2_ttf is asked for: below a few pixels nothing is legible, and a
// huge size (a scaled-up punch, bad content) would make a huge surface.
constexpr int kSmallestPixelSize = 4;
constexpr int kLargestPixelSize = 256;

// Clears the whole record along with the texture, so a second call does nothing and a stale id or
// size cannot be used.
void FreeTexture(TextCache::Rendered& rendered) {
    if (rendered.texture != 0) gl.DeleteTextures(1, &rendered.texture);
    rendered = {};
}

}  // namespace

TextCache::~TextCache() {
    for (auto& [id, entry] : entries_) FreeTexture(entry.rendered);
    // The font has to be closed before TTF_Quit shuts the library down.
    if (font_ != nullptr) TTF_CloseFont(font_);
    if (ttfStarted_) TTF_Quit();
}

bool TextCache::Init(const std::filesystem::path& fontFile, std::string* error) {
    // A retry after a font that would not open must not start the library twice, since the
    // destructor calls TTF_Quit once.
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            if (error != nullptr) *error = std::string("SDL2_ttf cannot start: ") + TTF_GetError();
            return false;
        }
        ttfStarted_ = true;
    }
    // The 32 is only the opening size; Render sets the entry's own size before each drawing.
    font_ = TTF_OpenFont(fontFile.c_str(), 32);
    if (font_ == nullptr) {
        if (error != nullptr)
            *error = "the font " + fontFile.string() + " cannot be read: " + TTF_GetError();
        return false;
    }
    TTF_SetFontWrappedAlign(font_, TTF_WRAPPED_ALIGN_CENTER);
    return true;
}

// The returned pointer refers into the map's entry. It stays valid while other texts are added,
// but a later Get for this text may change what it points to, and Sweep may remove it.
const TextCache::Rendered* TextCache::Get(const ui::Text& text, std::string_view visible,
                                          int pixelSize, int wrapWidth) {
    if (visible.empty() || font_ == nullptr) return nullptr;
    pixelSize = std::clamp(pixelSize, kSmallestPixelSize, kLargestPixelSize);
    // The width is cast to an unsigned type in Render, where a negative value would turn into a
    // huge one.
    wrapWidth = std::max(wrapWidth, 0);
    auto found = entries_.find(text.InstanceId());
    if (found == entries_.end()) {
        found = entries_.try_emplace(text.InstanceId()).first;
        found->second.source = Ref<const ui::Text>(&text);
    }
    Entry& entry = found->second;
    // The size and width were clamped above, so two requests that clamp to the same values share
    // one rendering. An entry whose last render failed still has texture 0 and is tried again.
    if (entry.rendered.texture == 0 || entry.pixelSize != pixelSize ||
        entry.wrapWidth != wrapWidth || entry.text != visible) {
        // The copy also supplies the terminating zero that SDL2_ttf needs, which a string_view
        // does not promise.
        entry.text.assign(visible.data(), visible.size());
        entry.pixelSize = pixelSize;
        entry.wrapWidth = wrapWidth;
        Render(entry);
    }
    return entry.rendered.texture != 0 ? &entry.rendered : nullptr;
}

void TextCache::Render(Entry& entry) {
    FreeTexture(entry.rendered);
    ++renders_;
    TTF_SetFontSize(font_, entry.pixelSize);
    // Glyphs are drawn in opaque white so that the vertex colour can tint them without a new
    // rendering.
    SDL_Surface* drawn =
        TTF_RenderUTF8_Blended_Wrapped(font_, entry.text.c_str(), SDL_Color{255, 255, 255, 255},
                                       static_cast<Uint32>(entry.wrapWidth));
    if (drawn == nullptr) {
        Log::Warning(std::string("A text cannot be drawn: ") + TTF_GetError());
        return;
    }
    // Bytes in R, G, B, A order, as the texture takes them.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(drawn);
    if (rgba == nullptr) return;
    gl.GenTextures(1, &entry.rendered.texture);
    gl.BindTexture(GL_TEXTURE_2D, entry.rendered.texture);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // SDL may pad its rows, and GL counts the row length in pixels: a pitch of 48 bytes is 12
    // pixels, even if the picture is only 10 wide.
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                  rgba->pixels);
    // This setting is shared by later uploads in the context; left in place, it would make them
    // read their rows at the wrong spacing.
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entry.rendered.width = rgba->w;
    entry.rendered.height = rgba->h;
    SDL_FreeSurface(rgba);
}

// Frees the texture before erasing, because an Entry has no destructor that would do it. erase
// returns the next position, so the loop steps forward itself only for entries it keeps.
void TextCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source) {
            ++it;
            continue;
        }
        FreeTexture(it->second.rendered);
        it = entries_.erase(it);
    }
}

}  // namespace engine::sdl
