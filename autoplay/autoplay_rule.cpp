/*
 * Walks the crossings once, remembering a gain but returning false at the first hostage or armed
 * barrel or trap that would hit one, so a veto found late still beats an earlier gain. An empty
 * list gives false.
 */
#include "autoplay/autoplay_rule.h"

namespace slowshot {

bool ShouldFire(std::span<const LineHit> hits, GameMode mode) {
    bool gain = false;
    for (const LineHit& h : hits) {
        const bool open = h.visible && !h.locked;
        switch (h.kind) {
            case LineHit::Kind::Hostage:
                return false;
            case LineHit::Kind::Barrel:
            case LineHit::Kind::Trap:
                if (!h.live) break;  // spent: the arrow passes through harmlessly
                if (h.harmsHostage) return false;
                gain = gain || (open && h.harmsEnemy);
                break;
            case LineHit::Kind::Enemy:
                gain = gain || (open && h.live && (mode != GameMode::Head_Shot || h.head));
                break;
            case LineHit::Kind::Boss:
                // Tests visible instead of open, so a boss with a shot already on its way still
                // counts.
                gain = gain || (h.visible && h.live && (mode != GameMode::Head_Shot || h.head));
                break;
            case LineHit::Kind::Board:
                gain = gain || open;
                break;
            case LineHit::Kind::Other:
                break;
        }
    }
    return gain;
}

}  // namespace slowshot
