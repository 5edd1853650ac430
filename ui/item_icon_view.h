#pragma once

#include "engine/core/math.h"
#include "engine/render/render_list.h"
#include "meta/item_icon.h"

namespace slowshot {

/// Adds `icon` to `list`, centred on `center` and `halfSize` units (pixels on screen) from the
/// centre to each edge. On screen, where y grows downwards, the icon is flipped to stay upright.
/// Every shape gets `order`; the list keeps submission order among equal orders, so the shapes stack
/// as authored.
void DrawItemIcon(const ItemIcon& icon, engine::RenderList& list, engine::Vec2 center, float halfSize,
                  int order = 0, engine::DrawSpace space = engine::DrawSpace::Screen);

}  // namespace slowshot
