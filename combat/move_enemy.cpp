/*
 * Moves an enemy's object along a path follower, one step per update, once StartMove has set the
 * moving flag. Start subscribes to the follower's completion event and joins the update list, so
 * it has to come before the first step. OnUpdate copies the follower's point to the target and
 * picks the walk animation; OnPathComplete, called through the event, puts the enemy back to idle.
 */
#include "combat/move_enemy.h"

#include "combat/enemy.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace slowshot {

void MoveEnemy::Start() {
    if (PathFollow* follow = pathFollow.Get()) {
        follow->Init(speed, 0.0f);
        engine::Handle<MoveEnemy> self(this);
        completion_ = follow->eventComplete.Add([self] {
            if (MoveEnemy* m = self.Get()) m->OnPathComplete();
        });
        // Remembers which follower holds the subscription, so OnDestroy removes it from that one
        // even if pathFollow has been pointed elsewhere.
        listening_ = follow;
        if (engine::GameObject* t = target.Get()) t->transform().SetPosition(follow->position());
    }
    if (!enemy)
        if (engine::GameObject* t = target.Get()) enemy = t->GetComponent<Enemy>();
    moveDirection = MoveDirection::None;
    prevMoveDirection = MoveDirection::None;
    if (IGameManager* gm = scene().gameManager.Get()) gm->UpdateList(this);
}

void MoveEnemy::OnDestroy() {
    if (PathFollow* follow = listening_.Get()) follow->eventComplete.Remove(completion_);
    listening_.Reset();
}

void MoveEnemy::StartMove() {
    if (engine::GameObject* t = trigger.Get()) t->SetActive(false);
    isMoving = true;
}

void MoveEnemy::OnUpdate() {
    if (!isMoving) return;
    // A dead enemy's ragdoll is the body now; carrying its object on would drag the bow and the
    // hit zones away from it.
    if (const Enemy* e = enemy.Get(); e && e->isDie()) {
        isMoving = false;
        return;
    }
    PathFollow* follow = pathFollow.Get();
    engine::GameObject* t = target.Get();
    if (!follow || !t) return;
    follow->OnUpdate();
    // OnPathComplete may have run inside the step and started Idle; going on would replace it with
    // a walk animation.
    if (!isMoving) return;  // the step ended the path
    lastPos = t->transform().position();
    const engine::Vec3 next = follow->position();
    t->transform().SetPosition(next);
    Enemy* e = enemy.Get();
    if (!useMoveAnim || !e) return;
    moveDirection = lastPos.x < next.x ? MoveDirection::Right : MoveDirection::Left;
    // The looping walk is started on a change of direction only, so it is not restarted on each
    // step.
    if (moveDirection == prevMoveDirection) return;
    prevMoveDirection = moveDirection;
    // Moving right unflipped or left flipped is forward; the other two combinations walk
    // backwards.
    const bool forward = (moveDirection == MoveDirection::Right) != e->Flip();
    e->PlayAnim(static_cast<int>(forward ? Enemy::EState::WalkForward : Enemy::EState::WalkBack),
                Enemy::kTrackBody, true);
}

void MoveEnemy::OnPathComplete() {
    Enemy* e = enemy.Get();
    if (!useMoveAnim || !e) return;
    isMoving = false;
    if (engine::GameObject* t = target.Get())
        if (const PathFollow* follow = pathFollow.Get()) t->transform().SetPosition(follow->position());
    e->PlayAnim(static_cast<int>(Enemy::EState::Idle), Enemy::kTrackBody, true);
}

}  // namespace slowshot
