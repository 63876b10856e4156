// PlatformSdl.h — SDL start-up shared by the platform's files (never seen by the engine).
#pragma once

// Starts SDL's event and video subsystems once; false when no video driver can start.
bool PlatformInitVideo();
