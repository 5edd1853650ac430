#pragma once

#include "level/map_def.h"

namespace slowshot {

class CameraManager;

/// Lets the map builder give a map's camera objects their behaviour: a CameraOffsetCustom on each
/// framing zone and a CameraCinema on each cinematic. Safe to call again.
void InstallCameraMapHooks();

/// Puts the scene's camera and rig to the map's header settings: orthographic size and the left
/// boundary. Nothing without a camera.
void ApplyMapCameraSettings(const MapDef& def, CameraManager* camera);

}  // namespace slowshot
