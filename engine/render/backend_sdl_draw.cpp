/*
 * Turns a sorted render list into SDL calls. Draw walks the commands in order: polygons, lines,
 * circles and the boxes of missing sprites add triangles to one shared batch, while texts and
 * sprites are drawn as textures. Each textured draw flushes the batch first, or shapes queued
 * earlier would end up on top of it. Pictures are cached by key and fonts by face and pixel size,
 * and texts no longer in use are swept at the end of a frame. Polygons are cut into triangles in
 * pixel space, by a fan if convex and by ear clipping otherwise.
 */
#include "engine/render/backend_sdl_draw.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Text pictures not drawn for this many frames are dropped; past the cap, anything not drawn this
// frame goes at once (a score counting up every frame would otherwise fill memory).
constexpr uint64_t kTextKeepFrames = 120;
// Counts entries, failed ones included, not bytes.
constexpr size_t kTextCacheCap = 256;
// Drawing and measuring share this limit, so that the measured width stays that of the drawn text.
constexpr int kMaxFontPx = 512;

// Shoelace sum over the edges from j to i; the sign gives the winding. The square (0,0), (1,0),
// (1,1), (0,1) adds 0 + 0 + 1 + 1 and halves that to +1; listed backwards it gives -1.
float SignedArea(std::span<const Vec2> p, const std::vector<int>& ring) {
    float area = 0.0f;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        area += Vec2::Cross(p[ring[j]], p[ring[i]]);
    return area * 0.5f;
}

// Inclusive of the edges: a vertex lying on the would-be diagonal must block the ear.
bool InTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 p, float sign) {
    // Multiplying by sign lets one test serve both windings: p must lie on the inner side of all
    // three edges.
    return Vec2::Cross(b - a, p - a) * sign >= 0.0f && Vec2::Cross(c - b, p - b) * sign >= 0.0f &&
           Vec2::Cross(a - c, p - c) * sign >= 0.0f;
}

bool IsConvex(std::span<const Vec2> p, const std::vector<int>& ring, float sign) {
    const size_t m = ring.size();
    for (size_t i = 0; i < m; ++i) {
        Vec2 a = p[ring[(i + m - 1) % m]], b = p[ring[i]], c = p[ring[(i + 1) % m]];
        // A turn of zero passes, so extra points along a straight edge do not cost a convex shape
        // its fan.
        if (Vec2::Cross(b - a, c - b) * sign < 0.0f) return false;
    }
    return true;
}

}  // namespace

// Appends index triples that refer to p and leaves existing entries of indices alone, so a caller
// wanting only this outline clears it first. The ring is scratch space lent by the caller to reuse
// its memory; it holds the outline still to be cut. Outlines with fewer than three usable points,
// no area or non-finite coordinates add nothing.
void TriangulatePolygon(std::span<const Vec2> p, std::vector<int>& indices, std::vector<int>& ring) {
    ring.clear();
    // Drops points equal to the one before, and the loop after it drops an end that repeats the
    // start; an edge of no length has no direction to measure a turn from.
    for (size_t i = 0; i < p.size(); ++i)
        if (ring.empty() || !(p[i] == p[ring.back()])) ring.push_back(static_cast<int>(i));
    while (ring.size() > 1 && p[ring.front()] == p[ring.back()]) ring.pop_back();
    if (ring.size() < 3) return;

    const float area = SignedArea(p, ring);
    // Comparisons with NaN are false, which would mislead the turn tests below, so such outlines
    // stop here.
    if (area == 0.0f || !std::isfinite(area)) return;
    // From here a turn times sign is positive at an outward corner, whichever way the outline
    // winds.
    const float sign = area > 0.0f ? 1.0f : -1.0f;

    // Most shapes are convex; a fan is exact for them and costs nothing.
    if (IsConvex(p, ring, sign)) {
        // A ring 0, 1, 2, 3 gives the triangles 0, 1, 2 and 0, 2, 3.
        for (size_t i = 1; i + 1 < ring.size(); ++i)
            indices.insert(indices.end(), {ring[0], ring[i], ring[i + 1]});
        return;
    }

    size_t i = 0;
    // Each pass removes exactly one point, be it flat, an ear or a forced cut, so a ring of m
    // points is down to three after m - 3 passes.
    while (ring.size() > 3) {
        const size_t m = ring.size();
        bool progressed = false;
        // i carries over between passes, so the search goes on beside the last cut and does not
        // start again at the same corner.
        for (size_t tries = 0; tries < m; ++tries, i = (i + 1) % m) {
            const size_t ip = (i + m - 1) % m, in = (i + 1) % m;
            const Vec2 a = p[ring[ip]], b = p[ring[i]], c = p[ring[in]];
            const float turn = Vec2::Cross(b - a, c - b) * sign;
            if (turn == 0.0f) {  // collinear or a spike: drop the point, there is no area to fill
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                progressed = true;
                break;
            }
            if (turn < 0.0f) continue;  // reflex
            bool blocked = false;
            // An ear's triangle may hold no other corner. In the L shape (0,0), (2,0), (2,1),
            // (1,1), (1,2), (0,2), corner 0 is blocked because (1,1) lies on the diagonal from
            // (0,2) to (2,0). Corner 1 is free and gives the triangle 0, 1, 2.
            for (size_t k = 0; k < m && !blocked; ++k) {
                if (k == ip || k == i || k == in) continue;
                const Vec2 q = p[ring[k]];
                if (q == a || q == b || q == c) continue;  // a touching vertex (bridged outlines)
                blocked = InTriangle(a, b, c, q, sign);
            }
            if (blocked) continue;
            indices.insert(indices.end(), {ring[ip], ring[i], ring[in]});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            progressed = true;
            break;
        }
        if (!progressed) {
            // A self-crossing outline has no ear; cut one anyway so drawing always finishes.
            const size_t ip = (i + m - 1) % m, in = (i + 1) % m;
            indices.insert(indices.end(), {ring[ip], ring[i], ring[in]});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        }
        // Erasing the last entry leaves i one past the end.
        if (i >= ring.size()) i = 0;
    }
    // The three points left may lie on one line, in which case there is nothing to fill.
    if (Vec2::Cross(p[ring[1]] - p[ring[0]], p[ring[2]] - p[ring[1]]) != 0.0f)
        indices.insert(indices.end(), {ring[0], ring[1], ring[2]});
}

struct SdlDrawer::Impl {
    struct TextPicture {
        SDL_Texture* texture = nullptr;  // null: rendering failed once, do not retry every frame
        int w = 0;
        int h = 0;
        // Starts at 0, but DrawText sets it in the same frame, before the sweep looks at it.
        uint64_t lastUsed = 0;
    };
    struct SpritePicture {
        SDL_Texture* texture = nullptr;  // null: missing, drawn as a box
        int w = 0;
        int h = 0;
    };

    // Borrowed; it is used here but never destroyed.
    SDL_Renderer* renderer;
    // One slot per face: its file, whether it failed to open, its sizes.
    struct Face {
        // Overwritten with the fallback once the first file fails, so later sizes go straight to
        // the file that works.
        std::string path;
        // Empty when there is no second choice or it is already in use.
        std::string fallback;
        bool failed = false;
        std::unordered_map<int, TTF_Font*> sizes;
    };
    // Slot 0 is the font given to the constructor, slot 1 the display font.
    Face faces[2];
    std::unordered_map<std::string, TextPicture> texts;
    std::unordered_map<std::string, SpritePicture> sprites;
    Stats stats;
    uint64_t frame = 0;

    // Per-frame working space, kept so a warm frame allocates nothing.
    ViewTransform xf;
    // These two form the pending batch: filled by the Add functions, emptied by Flush.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Vec2> pixels;
    std::vector<int> polyIndices;
    std::vector<int> ring;
    // Rebuilt by TextFor and SpriteFor before each lookup.
    std::string key;
    // SDL_ttf needs zero-terminated text, which a string_view does not promise.
    std::string cText;

    Impl(SDL_Renderer* r, std::string font) : renderer(r) {
        faces[0].path = std::move(font);
        faces[1].path = kDisplayFont;
        faces[1].fallback = kDisplayFallbackFont;
    }

    // Must run while the renderer and SDL_ttf are still alive: destroying a renderer frees its
    // textures, and fonts have to be closed before the library shuts down.
    ~Impl() {
        for (Face& face : faces)
            for (auto& [size, font] : face.sizes) TTF_CloseFont(font);
        for (auto& [k, t] : texts)
            if (t.texture) SDL_DestroyTexture(t.texture);
        for (auto& [k, s] : sprites)
            if (s.texture) SDL_DestroyTexture(s.texture);
    }

    // Both overloads leave screen-space values as they are, since those are pixels already; a
    // length is only scaled, while a point also moves with the view.
    Vec2 ToPixels(Vec2 p, DrawSpace space) const {
        return space == DrawSpace::World ? xf.WorldToScreen(p) : p;
    }
    float ToPixels(float length, DrawSpace space) const {
        return space == DrawSpace::World ? length * xf.PixelsPerUnit() : length;
    }

    // Sends the shapes queued so far in one call. Clearing keeps the capacity, and vertices
    // without triangles, left by a polygon with no area, are dropped undrawn.
    void Flush() {
        if (!indices.empty())
            SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data(), static_cast<int>(indices.size()));
        vertices.clear();
        indices.clear();
    }

    // The returned index is good only until the next Flush.
    int AddVertex(Vec2 p, Color c) {
        vertices.push_back(
            SDL_Vertex{SDL_FPoint{p.x, p.y}, SDL_Color{c.r, c.g, c.b, c.a}, SDL_FPoint{0.0f, 0.0f}});
        return static_cast<int>(vertices.size()) - 1;
    }

    // Corners must follow the outline in order, since the quad is split along the diagonal from a
    // to c.
    void AddQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color) {
        int i0 = AddVertex(a, color), i1 = AddVertex(b, color), i2 = AddVertex(c, color),
            i3 = AddVertex(d, color);
        indices.insert(indices.end(), {i0, i1, i2, i0, i2, i3});
    }

    // Bigger circles get more segments to stay round: a radius of 2 px gives 12, 10 px gives 15,
    // and from 124 px on it stays at 72.
    static int SegmentsFor(float radiusPx) {
        return std::clamp(static_cast<int>(radiusPx * 0.5f) + 10, 12, 72);
    }

    void AddDisc(Vec2 center, float r, Color color) {
        const int n = SegmentsFor(r);
        const int c = AddVertex(center, color);
        const int first = static_cast<int>(vertices.size());
        for (int k = 0; k < n; ++k) {
            float a = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(n);
            AddVertex({center.x + std::cos(a) * r, center.y + std::sin(a) * r}, color);
        }
        // The remainder closes the circle: with n = 12, the last triangle uses rim points 11 and
        // 0.
        for (int k = 0; k < n; ++k) indices.insert(indices.end(), {c, first + k, first + (k + 1) % n});
    }

    void AddRing(Vec2 center, float r, float thickness, Color color) {
        const int n = SegmentsFor(r);
        // The inner radius stops at zero, so a ring thicker than its diameter fills its middle and
        // does not turn inside out.
        const float r0 = std::max(0.0f, r - thickness * 0.5f), r1 = r + thickness * 0.5f;
        const int first = static_cast<int>(vertices.size());
        for (int k = 0; k < n; ++k) {
            float a = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(n);
            Vec2 dir{std::cos(a), std::sin(a)};
            AddVertex(center + dir * r0, color);
            AddVertex(center + dir * r1, color);
        }
        for (int k = 0; k < n; ++k) {
            // Vertices alternate inner and outer, so pair k sits at first + 2k and first + 2k + 1;
            // each step joins a pair to the next with two triangles.
            int i0 = first + 2 * k, i1 = i0 + 1, j0 = first + 2 * ((k + 1) % n), j1 = j0 + 1;
            indices.insert(indices.end(), {i0, i1, j1, i0, j1, j0});
        }
    }

    void DrawPolygon(const RenderList& list, const DrawCommand& cmd) {
        auto pts = list.PointsOf(cmd);
        if (pts.size() < 3) return;
        pixels.clear();
        for (Vec2 p : pts) pixels.push_back(ToPixels(p, cmd.space));
        polyIndices.clear();
        TriangulatePolygon(pixels, polyIndices, ring);
        const int base = static_cast<int>(vertices.size());
        for (Vec2 p : pixels) AddVertex(p, cmd.color);
        // The triangulation counts from 0 while the batch may already hold other shapes, hence
        // base. All points were added, even those the triangulation skipped, so the numbers still
        // match.
        for (int idx : polyIndices) indices.push_back(base + idx);
    }

    void DrawLine(const RenderList& list, const DrawCommand& cmd) {
        auto pts = list.PointsOf(cmd);
        if (pts.size() < 2) return;
        // Thinner than a pixel would flicker in and out of existence as it moves.
        const float half = std::max(1.0f, ToPixels(cmd.width, cmd.space)) * 0.5f;
        Vec2 prev = ToPixels(pts[0], cmd.space);
        for (size_t i = 1; i < pts.size(); ++i) {
            Vec2 next = ToPixels(pts[i], cmd.space);
            // A vector across the segment, half the line's width long. From (0,0) to (10,0) with
            // width 4 it is (0,2), and the quad spans y from -2 to 2.
            Vec2 n = Vec2{prev.y - next.y, next.x - prev.x}.Normalized() * half;
            // A segment of no length has no direction and is skipped.
            if (n.SqrLength() > 0.0f) AddQuad(prev + n, next + n, next - n, prev - n, cmd.color);
            // Round joins so thick bends do not show notches; a see-through line would show the
            // overlap as blotches, so it keeps plain corners.
            if (i + 1 < pts.size() && half >= 1.5f && cmd.color.a == 255) AddDisc(next, half, cmd.color);
            prev = next;
        }
    }

    void DrawCircle(const DrawCommand& cmd) {
        const float r = ToPixels(cmd.width, cmd.space);
        // The command's width is the radius here. The negated test also turns away NaN.
        if (!(r > 0.0f)) return;
        const Vec2 c = ToPixels(cmd.position, cmd.space);
        // An outline is 2 pixels thick at any zoom, as its thickness is not scaled.
        if (cmd.filled)
            AddDisc(c, r, cmd.color);
        else
            AddRing(c, r, 2.0f, cmd.color);
    }

    TTF_Font* FontFor(Font which, int sizePx) {
        Face& face = faces[which == Font::Display ? 1 : 0];
        if (auto it = face.sizes.find(sizePx); it != face.sizes.end()) return it->second;
        // Tested after the lookup, so sizes already open keep working. New sizes of a failed face
        // are not tried, which keeps the error to one line per face.
        if (face.failed) return nullptr;
        TTF_Font* font = TTF_OpenFont(face.path.c_str(), sizePx);
        // The switch is for good: path takes over the fallback, which is then cleared, so this
        // happens at most once per face.
        if (!font && !face.fallback.empty()) {
            Log::Warning("font '" + face.path + "' cannot be opened (" + TTF_GetError() + "); using '" +
                         face.fallback + "'");
            face.path = face.fallback;
            face.fallback.clear();
            font = TTF_OpenFont(face.path.c_str(), sizePx);
        }
        if (!font) {
            Log::Error("font '" + face.path + "' cannot be opened: " + TTF_GetError() +
                       "; text is not drawn");
            face.failed = true;
            return nullptr;
        }
        face.sizes.emplace(sizePx, font);
        return font;
    }

    TextPicture* TextFor(std::string_view text, int sizePx, TextAlign align, Font which) {
        // Pictures are white and tinted at draw time, so a text fading or flashing reuses one texture.
        char buf[16];
        // The key is size, alignment digit, face digit, a separator and the text: size 24,
        // alignment 1, face 0 and "Hi" give 2410, the separator, then Hi. Colour is left out
        // because it is applied at draw time.
        auto end = std::to_chars(buf, buf + sizeof buf, sizePx).ptr;
        key.assign(buf, end);
        key.push_back(static_cast<char>('0' + static_cast<int>(align)));
        key.push_back(static_cast<char>('0' + static_cast<int>(which)));
        key.push_back('\x1f');
        key.append(text);
        if (auto it = texts.find(key); it != texts.end()) return &it->second;

        TextPicture pic;
        if (TTF_Font* font = FontFor(which, sizePx)) {
            cText.assign(text);
            const SDL_Color white{255, 255, 255, 255};
            SDL_Surface* surface = nullptr;
            if (cText.find('\n') != std::string::npos) {
                // Alignment is a setting of the font object, which texts of different alignment
                // share, so it is set before each wrapped rendering.
                TTF_SetFontWrappedAlign(font, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                              : align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                           : TTF_WRAPPED_ALIGN_RIGHT);
                // A wrap width of 0 breaks lines at newlines only.
                surface = TTF_RenderUTF8_Blended_Wrapped(font, cText.c_str(), white, 0);
            } else {
                surface = TTF_RenderUTF8_Blended(font, cText.c_str(), white);
            }
            if (surface) {
                pic.texture = SDL_CreateTextureFromSurface(renderer, surface);
                pic.w = surface->w;
                pic.h = surface->h;
                SDL_FreeSurface(surface);
            }
            if (pic.texture) {
                SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(pic.texture, SDL_ScaleModeLinear);
                ++stats.textTexturesCreated;
            } else {
                Log::Warning("text '" + cText + "' at " + std::to_string(sizePx) +
                             " px cannot be drawn: " + SDL_GetError());
            }
        }
        // Failures are stored as well, with a null texture. The pointer survives later insertions,
        // since an unordered_map does not move its elements, and stays good until the sweep erases
        // the entry.
        return &texts.emplace(key, pic).first->second;
    }

    void DrawText(const RenderList& list, const DrawCommand& cmd) {
        std::string_view text = list.TextOf(cmd);
        // The width is the font size in pixels in both spaces; only the anchor follows the view.
        // The negated test keeps NaN away from lround.
        if (text.empty() || !(cmd.width >= 1.0f)) return;
        const int sizePx = std::min(kMaxFontPx, static_cast<int>(std::lround(cmd.width)));
        TextPicture* pic = TextFor(text, sizePx, cmd.align, cmd.font);
        // Set for failed texts too, so one that is still being asked for stays cached and is not
        // retried.
        pic->lastUsed = frame;
        if (!pic->texture) return;
        Flush();
        const Vec2 anchor = ToPixels(cmd.position, cmd.space);
        float x = anchor.x;
        // The alignment says which edge the anchor is: a centred text 200 px wide at x = 500
        // starts at 400. Vertically the anchor is always the middle.
        if (cmd.align == TextAlign::Center) x -= pic->w * 0.5f;
        if (cmd.align == TextAlign::Right) x -= static_cast<float>(pic->w);
        // Whole pixels keep unrotated glyphs sharp.
        SDL_FRect dst{std::round(x), std::round(anchor.y - pic->h * 0.5f), static_cast<float>(pic->w),
                      static_cast<float>(pic->h)};
        // The texture keeps its last tint and is shared by equal texts of other colours, so tint
        // and alpha are set on each draw.
        SDL_SetTextureColorMod(pic->texture, cmd.color.r, cmd.color.g, cmd.color.b);
        SDL_SetTextureAlphaMod(pic->texture, cmd.color.a);
        // With no centre given, SDL turns the picture about the middle of dst.
        SDL_RenderCopyExF(renderer, pic->texture, nullptr, &dst, -cmd.rotationDeg, nullptr, SDL_FLIP_NONE);
    }

    // Loads a picture at its first use and keeps it until the drawer is destroyed; sprites are not
    // swept. A miss is cached too, so a missing file is looked for and logged once.
    SpritePicture& SpriteFor(std::string_view name) {
        key.assign(name);
        if (auto it = sprites.find(key); it != sprites.end()) return it->second;
        ++stats.spriteFilesLoaded;
        SpritePicture pic;
        auto path = Assets::Resolve(name, ".png");
        if (!path.ok()) {
            Log::Error("sprite '" + key + "' not loaded: " + path.error);
        } else {
            pic.texture = IMG_LoadTexture(renderer, path.value->c_str());
            if (pic.texture) {
                SDL_QueryTexture(pic.texture, nullptr, nullptr, &pic.w, &pic.h);
                SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(pic.texture, SDL_ScaleModeLinear);
            } else {
                Log::Error("sprite '" + key + "' not loaded from " + path.value->string() + ": " +
                           IMG_GetError());
            }
        }
        return sprites.emplace(key, pic).first->second;
    }

    void DrawSprite(const RenderList& list, const DrawCommand& cmd) {
        SpritePicture& pic = SpriteFor(list.TextOf(cmd));
        const Vec2 c = ToPixels(cmd.position, cmd.space);
        // A negative width or height mirrors the picture (a character facing left).
        const float w = ToPixels(std::fabs(cmd.width), cmd.space),
                    h = ToPixels(std::fabs(cmd.height), cmd.space);
        // Catches NaN as well as zero.
        if (!(w > 0.0f && h > 0.0f)) return;
        // Rotation is counter-clockwise on screen in both spaces; SDL turns clockwise.
        const float angle = -cmd.rotationDeg;
        if (!pic.texture) {
            // Half the width and half the height as vectors, turned by the picture's angle; their
            // sums and differences give the corners of the box.
            Vec2 hx = Rotate({w * 0.5f, 0.0f}, angle), hy = Rotate({0.0f, h * 0.5f}, angle);
            AddQuad(c - hx - hy, c + hx - hy, c + hx + hy, c - hx + hy, cmd.color);
            return;
        }
        Flush();
        // The position is the sprite's centre, while SDL wants the top left corner.
        SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
        int flip = SDL_FLIP_NONE;
        if (cmd.width < 0.0f) flip |= SDL_FLIP_HORIZONTAL;
        if (cmd.height < 0.0f) flip |= SDL_FLIP_VERTICAL;
        SDL_SetTextureColorMod(pic.texture, cmd.color.r, cmd.color.g, cmd.color.b);
        SDL_SetTextureAlphaMod(pic.texture, cmd.color.a);
        SDL_RenderCopyExF(renderer, pic.texture, nullptr, &dst, angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }

    // Looks through the cache every 60th frame, or at once when over the cap. A text last drawn in
    // frame 100 survives the sweep at 180, as 100 + 120 is not below it, and goes at 240. Over the
    // cap keep is 0, so only texts drawn in this frame stay, even if those alone exceed the cap.
    void SweepTexts() {
        const bool over = texts.size() > kTextCacheCap;
        if (!over && frame % 60 != 0) return;
        const uint64_t keep = over ? 0 : kTextKeepFrames;
        for (auto it = texts.begin(); it != texts.end();) {
            if (it->second.lastUsed + keep < frame) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
    }
};

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, std::string fontPath)
    : impl_(std::make_unique<Impl>(renderer, std::move(fontPath))) {}

float SdlDrawer::MeasureText(std::string_view text, float sizePx, Font font) const {
    // Rounds and caps as DrawText does, so the same font size is measured as drawn.
    const int px = std::min(kMaxFontPx, static_cast<int>(std::lround(sizePx)));
    // May open the font, filling the cache that drawing uses. A size that rounds below 1 or a face
    // that cannot be opened falls back to the estimate.
    TTF_Font* face = px >= 1 ? impl_->FontFor(font, px) : nullptr;
    if (!face) return ApproximateTextWidth(text, sizePx, font);
    impl_->cText.assign(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(face, impl_->cText.c_str(), &w, &h) != 0)
        return ApproximateTextWidth(text, sizePx, font);
    return static_cast<float>(w);
}

// Defaulted here, where Impl is complete, as unique_ptr needs that to delete it.
SdlDrawer::~SdlDrawer() = default;

void SdlDrawer::Draw(const RenderList& list, int width, int height) {
    Impl& d = *impl_;
    // Raised before any drawing, so the texts of this frame and the sweep at its end compare the
    // same number.
    ++d.frame;
    // At least one pixel each way, so the view transform has no zero size to divide by.
    d.xf = ViewTransform{list.view, std::max(1, width), std::max(1, height)};
    // Shapes without a texture blend by the renderer's own mode, which is off by default; without
    // this their alpha would have no effect.
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(d.renderer, list.clearColor.r, list.clearColor.g, list.clearColor.b,
                           list.clearColor.a);
    SDL_RenderClear(d.renderer);
    const auto& commands = list.commands();
    // The order is a list of indices, so the commands themselves stay where they are.
    for (uint32_t index : list.SortedOrder()) {
        const DrawCommand& cmd = commands[index];
        switch (cmd.kind) {
            case DrawCommand::Kind::Polygon:
                d.DrawPolygon(list, cmd);
                break;
            case DrawCommand::Kind::Line:
                d.DrawLine(list, cmd);
                break;
            case DrawCommand::Kind::Circle:
                d.DrawCircle(cmd);
                break;
            case DrawCommand::Kind::Text:
                d.DrawText(list, cmd);
                break;
            case DrawCommand::Kind::Sprite:
                d.DrawSprite(list, cmd);
                break;
        }
    }
    // Shapes queued after the last text or sprite are still waiting.
    d.Flush();
    d.SweepTexts();
}

SdlDrawer::Stats SdlDrawer::stats() const {
    Stats s = impl_->stats;
    // Counted on request, failed texts included, while the other figures add up over the drawer's
    // life.
    s.cachedTexts = static_cast<int>(impl_->texts.size());
    return s;
}

}  // namespace engine
