/*
 * Builds a display of fixed shape under a root widget the caller supplies, then changes it from a
 * frame number alone, so equal frame numbers give equal contents. BuildHud adds the widgets and
 * returns a HudTree of plain pointers to those that change later; Tick writes through them without
 * adding or removing widgets. The pointers reach into the tree, so a HudTree is usable only while
 * that tree lives, and BuildHud must run before the first Tick. Pinned and Filling set the rects
 * for both fixed and stretched parts.
 */
#pragma once

// A heads-up display of about sixty widgets, as a level shows it: a top bar with currencies and a
// pause button, a boss bar, a row of item slots with cooldown pies, ammunition pips, two buttons
// and a wrapped tip. The allocation test and the benchmark draw the same tree.

#include <charconv>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_clip.h"
#include "engine/ui/widget.h"

namespace ui_test {

// The single pointers stay null until BuildHud fills them, and Tick follows them unchecked, so a
// default-made HudTree must not be ticked.
struct HudTree {
    engine::ui::Label* coins = nullptr;
    engine::ui::Label* gems = nullptr;
    engine::ui::Label* kills = nullptr;
    engine::ui::Image* bossFill = nullptr;
    std::vector<engine::ui::Image*> cooldowns;
    std::vector<engine::ui::Label*> counts;
    std::vector<engine::ui::Image*> pips;

    /// Changes what a running level changes each frame. Frame 0 shows the most (every pip, full
    /// pies, the longest numbers), so later frames fit in what it made the draw list hold.
    void Tick(int frame) {
        // The ranges keep the digit count fixed for frames from 0 up: coins run 90000 to 99998,
        // gems 100 to 998, kills 10 to 98. The texts change without growing longer.
        SetNumber(*coins, 90000 + frame % 9999);
        SetNumber(*gems, 100 + frame % 899);
        SetNumber(*kills, 10 + frame % 89);
        // Falls from 1.0 to 0.01 over a hundred frames and then jumps back to full; it does not
        // reach zero.
        bossFill->fillAmount = 1.0f - static_cast<float>(frame % 100) / 100.0f;
        // Slot i moves i + 1 steps a frame, so the pies run at different speeds. At frame 10 the
        // third slot has 30 of 60 steps behind it and shows 0.499. The values stay between about
        // 0.016 and 0.999.
        for (size_t i = 0; i < cooldowns.size(); ++i)
            cooldowns[i]->fillAmount =
                0.999f - static_cast<float>((frame * static_cast<int>(i + 1)) % 60) / 60.0f;
        // These numbers change once in ten frames and keep two digits: at frame 25 the slot with i
        // = 3 shows 10 + 2 + 3 = 15.
        for (size_t i = 0; i < counts.size(); ++i)
            SetNumber(*counts[i], 10 + (frame / 10 + static_cast<int>(i)) % 90);
        // With six pips this counts 6, 5, down to 0, then starts again at 6. The + 1 gives the
        // empty row its own frame and keeps the divisor above zero when there are no pips.
        const int shown = static_cast<int>(pips.size()) - frame % static_cast<int>(pips.size() + 1);
        for (size_t i = 0; i < pips.size(); ++i) pips[i]->SetActive(static_cast<int>(i) < shown);
    }

    static void SetNumber(engine::ui::Label& label, int value) {
        // Sixteen characters hold any 32-bit int with its sign, so the conversion has room.
        // to_chars writes no terminating zero, which is why the length goes to SetText with the
        // pointer.
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        label.SetText({digits, static_cast<size_t>(end - digits)});
    }
};

// Using one point for both anchors and the pivot ties a corner or edge of the widget to the same
// place on its parent. The offset counts right and down, so {1, 0.5} with x = -12 leaves 12 units
// between the right edges.
inline engine::ui::Widget& Pinned(engine::ui::Widget& w, engine::Vec2 anchor, engine::Vec2 size,
                                  engine::Vec2 pos) {
    w.rect.anchorMin = w.rect.anchorMax = w.rect.pivot = anchor;
    w.rect.size = size;
    w.rect.position = pos;
    return w;
}

// With stretched anchors the size is added to the parent's, so a margin on both sides is a
// negative size of twice the inset. An inset of {24, 4} in a 180 x 48 parent leaves 132 x 40.
// Pivot and position are left as they were.
inline engine::ui::Widget& Filling(engine::ui::Widget& w, engine::Vec2 inset = {}) {
    w.rect.anchorMin = {0, 0};
    w.rect.anchorMax = {1, 1};
    w.rect.size = {-inset.x * 2, -inset.y * 2};
    return w;
}

/// Builds the display under `root` (a canvas's root); the pulse clip is "Pulse".
inline HudTree BuildHud(engine::ui::Widget& root, engine::ui::UiClipPlayer* clips = nullptr) {
    using engine::ui::Button;
    using engine::ui::Image;
    using engine::ui::Label;
    using engine::ui::Widget;
    HudTree hud;

    auto& top = root.Add<Image>("TopBar");
    top.rect.anchorMin = {0, 0};
    top.rect.anchorMax = {1, 0};
    top.rect.pivot = {0.5f, 0};
    top.rect.size = {0, 70};
    top.color = {0, 0, 0, 120};
    auto counter = [&](const char* name, float x, engine::Color iconColor) {
        auto& badge = top.Add<Image>(name);
        Pinned(badge, {0, 0.5f}, {180, 48}, {x, 0});
        badge.cornerRadius = 24;
        badge.color = {20, 24, 32, 200};
        badge.borderWidth = 2;
        badge.borderColor = {255, 255, 255, 90};
        auto& icon = badge.Add<Image>("Icon");
        Pinned(icon, {0, 0.5f}, {40, 40}, {4, 0});
        icon.shape = Image::Shape::Ellipse;
        icon.color = iconColor;
        auto& count = badge.Add<Label>("Count");
        Filling(count, {24, 4});
        // Moves the 132-wide box from 24..156 to 44..176 within the badge, so it starts where the
        // icon, at 4..44, ends.
        count.rect.position = {20, 0};
        count.align = engine::TextAlign::Right;
        count.font = engine::Font::Display;
        count.fontSize = 30;
        count.outlineColor = {0, 0, 0, 255};
        count.outlineWidth = 2;
        return &count;
    };
    hud.coins = counter("Coins", 16, {250, 200, 40, 255});
    // 212 is the first badge's left edge, its width and a gap of 16: 16 + 180 + 16.
    hud.gems = counter("Gems", 212, {90, 200, 250, 255});
    auto& level = top.Add<Label>("Level");
    Pinned(level, {0.5f, 0.5f}, {240, 50}, {});
    level.SetText("LEVEL 12");
    level.font = engine::Font::Display;
    level.fontSize = 36;
    level.shadowColor = {0, 0, 0, 160};
    auto& pause = top.Add<Button>("BtnPause");
    Pinned(pause, {1, 0.5f}, {56, 56}, {-12, 0});
    pause.cornerRadius = 12;
    auto& pauseMark = pause.Add<Label>("Label");
    Filling(pauseMark);
    pauseMark.SetText("II");
    pauseMark.color = {30, 30, 30, 255};

    auto& boss = root.Add<Image>("BossBar");
    Pinned(boss, {0.5f, 0}, {420, 28}, {0, 84});
    boss.rect.pivot = {0.5f, 0};
    boss.cornerRadius = 14;
    boss.color = {40, 10, 10, 220};
    auto& bossFill = boss.Add<Image>("Fill");
    Filling(bossFill, {3, 3});
    bossFill.fill = Image::Fill::Horizontal;
    // The bar's radius of 14 less the inset of 3, so the rim keeps an even width round the
    // corners.
    bossFill.cornerRadius = 11;
    bossFill.color = {220, 40, 40, 255};
    hud.bossFill = &bossFill;
    auto& bossName = boss.Add<Label>("Name");
    Filling(bossName);
    bossName.SetText("STONE GUARDIAN");
    bossName.fontSize = 18;

    auto& slots = root.Add<Widget>("Slots");
    // Eight steps of 72 hold slots of 64 with gaps of 8; the slots' y of 4 centres them in the
    // row's height.
    Pinned(slots, {0, 1}, {8 * 72, 72}, {16, -16});
    for (int i = 0; i < 8; ++i) {
        auto& slot = slots.Add<Image>("Slot" + std::to_string(i));
        Pinned(slot, {0, 0}, {64, 64}, {static_cast<float>(i) * 72, 4});
        slot.cornerRadius = 10;
        slot.color = {20, 24, 32, 200};
        auto& pie = slot.Add<Image>("Cooldown");
        Filling(pie, {4, 4});
        pie.shape = Image::Shape::Ellipse;
        pie.fill = Image::Fill::Radial;
        pie.color = {255, 255, 255, 90};
        hud.cooldowns.push_back(&pie);
        auto& icon = slot.Add<Image>("Icon");
        Filling(icon, {10, 10});
        icon.sprite = "UI/Item" + std::to_string(i);
        auto& count = slot.Add<Label>("Count");
        Pinned(count, {1, 1}, {40, 24}, {-2, -2});
        count.align = engine::TextAlign::Right;
        count.fontSize = 18;
        count.outlineColor = {0, 0, 0, 255};
        count.outlineWidth = 1;
        hud.counts.push_back(&count);
    }

    auto& ammo = root.Add<Widget>("Ammo");
    Pinned(ammo, {1, 1}, {6 * 22, 22}, {-16, -110});
    for (int i = 0; i < 6; ++i) {
        auto& pip = ammo.Add<Image>("Pip" + std::to_string(i));
        Pinned(pip, {0, 0.5f}, {18, 18}, {static_cast<float>(i) * 22, 0});
        pip.shape = Image::Shape::Ellipse;
        pip.color = {250, 220, 120, 255};
        hud.pips.push_back(&pip);
    }
    auto& killIcon = root.Add<Image>("KillIcon");
    Pinned(killIcon, {0, 0}, {36, 36}, {16, 84});
    killIcon.shape = Image::Shape::Ellipse;
    killIcon.color = {200, 60, 60, 255};
    auto& kills = root.Add<Label>("Kills");
    Pinned(kills, {0, 0}, {80, 36}, {58, 84});
    kills.align = engine::TextAlign::Left;
    hud.kills = &kills;

    for (const char* name : {"BtnReload", "BtnFire"}) {
        auto& b = root.Add<Button>(name);
        // The fourth letter tells the two names apart. Reload stands at -152, which is the fire
        // button's margin of 16, its width of 120 and a gap of 16.
        Pinned(b, {1, 1}, {120, 64}, {name[3] == 'F' ? -16.0f : -152.0f, -16});
        b.cornerRadius = 16;
        b.borderWidth = 2;
        b.borderColor = {0, 0, 0, 160};
        auto& caption = b.Add<Label>("Label");
        Filling(caption, {8, 4});
        // Skips the three letters of "Btn", so the captions read "Reload" and "Fire". A name
        // without a three-letter prefix would lose part of its caption.
        caption.SetText(name + 3);
        caption.font = engine::Font::Display;
        caption.color = {30, 30, 30, 255};
    }
    auto& tip = root.Add<Label>("Tip");
    Pinned(tip, {0.5f, 1}, {360, 60}, {0, -100});
    tip.wrap = true;
    tip.fontSize = 18;
    tip.SetText("Hold to aim, release to shoot. Head hits count for more against the guardian.");

    if (clips) {
        engine::ui::UiClip pulse;
        pulse.name = "Pulse";
        engine::ui::UiClip::Track track;
        track.target = "BtnFire";
        track.property = engine::ui::UiProperty::Scale;
        // Forty-one keys half a second apart cover 20 seconds. Even keys hold 1.0 and odd ones
        // 1.1, so the clip starts and ends at normal size. It is only stored here; the caller has
        // to start it.
        for (int k = 0; k <= 40; ++k)
            track.keys.push_back({static_cast<float>(k) * 0.5f, k % 2 ? 1.1f : 1.0f});
        pulse.tracks.push_back(std::move(track));
        clips->clips["Pulse"] = std::move(pulse);
    }
    return hud;
}

/// How many widgets hang under `w`, itself included.
inline int CountWidgets(const engine::ui::Widget& w) {
    int n = 1;
    for (const auto& c : w.children()) n += CountWidgets(*c);
    return n;
}

}  // namespace ui_test
