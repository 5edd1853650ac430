#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_list.h"

struct SDL_Renderer;

namespace engine {

/// Splits a simple polygon (either winding, convex or concave) into triangles by ear clipping.
/// Appends index triples into `points` to `indices`; `scratch` is working space kept between calls
/// so a warm caller allocates nothing. Repeated and collinear points are skipped; a self-crossing
/// outline still gives triangles (not necessarily pretty ones), never a hang.
void TriangulatePolygon(std::span<const Vec2> points, std::vector<int>& indices, std::vector<int>& scratch);

/// Draws render lists on one SDL_Renderer: shapes through SDL_RenderGeometry, text with SDL_ttf,
/// sprites from assets/<name>.png. Fonts, text pictures and sprites are cached, so a frame that
/// draws what the last one drew creates no textures.
class SdlDrawer {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    /// Titles; when it is missing they fall back to the bold body face.
    static constexpr const char* kDisplayFont = "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf";
    static constexpr const char* kDisplayFallbackFont =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    struct Stats {
        int textTexturesCreated = 0;  ///< since construction
        int spriteFilesLoaded = 0;    ///< sprite names looked up on disk, found or not
        int cachedTexts = 0;          ///< text pictures held right now
    };

    /// `renderer` is not owned and must outlive the drawer (the textures belong to it).
    explicit SdlDrawer(SDL_Renderer* renderer, std::string fontPath = kDefaultFont);
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    /// Clears to the list's colour and draws its commands in order onto the renderer's target,
    /// a `width` x `height` pixel area. Does not present.
    void Draw(const RenderList& list, int width, int height);

    Stats stats() const;
    /// Width in pixels of one line of `text` in the face at `sizePx` (an estimate without the font).
    float MeasureText(std::string_view text, float sizePx, Font font) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
