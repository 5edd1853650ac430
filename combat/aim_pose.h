#pragma once

namespace engine {
class Bone;
}  // namespace engine

namespace slowshot {

/// Turns `arms` so the muzzle lies on the line from the shoulder (the arms bone) to the aim
/// bone: the animations leave the aim bone alone, so this runs after each pose. Nothing when
/// either line has no length.
void TurnArmsToAim(engine::Bone& arms, const engine::Bone& muzzle, const engine::Bone& aim);

}  // namespace slowshot
