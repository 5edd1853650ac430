/*
 * Holds what giant bosses share: their hands, sounds, hurt reaction and slam strike. SetUpGiant
 * has to come before InitGiant, which looks the hands up by the names set there. In a fight the
 * derived class starts a slam, asks SlamPlaying about its track and calls StrikeWithHands, which
 * clears isFire once a hand connects.
 */
#include "combat/boss_giant.h"

#include "combat/skeleton_names.h"
#include "engine/anim/track_entry.h"

namespace slowshot {

void GiantBoss::ChangeState(int stateId) {
    // StageState can index by id without checking, as only 0 to StateCount() - 1 gets past this
    // test.
    if (stateId < 0 || stateId >= StateCount()) {
        BossBase::ChangeState(stateId);
        return;
    }
    StageState(stateId);
}

void GiantBoss::SetUpGiant(GiantBoss& giant, std::string_view laugh, std::string_view hit) {
    giant.strBoneHandL = std::string(skeleton_names::giant::kBoneHandL);
    giant.strBoneHandR = std::string(skeleton_names::giant::kBoneHandR);
    giant.targetMask = DefaultHandTargetMask();
    giant.bossLaughSoundName = std::string(laugh);
    giant.hitSoundName = std::string(hit);
    giant.deathZoomSize = kGiantDeathZoomSize;
}

bool GiantBoss::IsOneOf(const std::string& animation, std::span<const std::string_view> names) {
    for (std::string_view n : names)
        if (animation == n) return true;
    return false;
}

void GiantBoss::InitGiant(int idleId, int track) {
    boneHandL_ = FindBone(strBoneHandL);
    boneHandR_ = FindBone(strBoneHandR);
    slam_.Stop();
    // The tracks are emptied before the idle starts; the other way round the idle would be wiped
    // as well.
    SetAllEmpty(0.0f);
    PlayAnim(idleId, track, true);
    attackParams = AttackParams{};
    attackParams.damage = 1;
    attackParams.source = AttackSource::Enemy;
}

void GiantBoss::OnFirstSeen() {
    if (!bossLaughSoundName.empty()) services().audio().PlaySound(bossLaughSoundName);
}

void GiantBoss::OnKilled(const AttackParams& attack, bool head) {
    if (!hitSoundName.empty()) services().audio().PlaySound(hitSoundName);
    BossBase::OnKilled(attack, head);
}

void GiantBoss::PlayHurt(int hitId, int track) {
    if (!hitSoundName.empty()) services().audio().PlaySound(hitSoundName);
    PlayAnim(hitId, track, false);
    AddEmptyAnim(track, kHitFade, 0.0f);  // the reaction gives its track back
}

bool GiantBoss::SlamPlaying(int track) const { return slam_.Playing(BaseSkeleton::state(), track); }

void GiantBoss::StrikeWithHands(bool left, bool right) {
    // The right hand is tried only when the left was not asked for or found nothing, so one call
    // delivers at most one strike.
    bool struck = left && StrikeWithHand(*this, boneHandL_, targetMask, attackParams, _targetColl);
    if (!struck && right) struck = StrikeWithHand(*this, boneHandR_, targetMask, attackParams, _targetColl);
    if (struck) isFire = false;
}

}  // namespace slowshot
