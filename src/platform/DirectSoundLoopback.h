// DirectSoundLoopback.h — test hooks of the sound device: render into memory what would
// be heard. Only tests include this header.
#pragma once
#include "platform/WinTypes.h"

class IDirectSound;

// Makes every later DirectSoundCreate open a loopback device: float stereo at nRate,
// HRTF and limiter off, nSends auxiliary sends a source (0: none). nRate 0 goes back to
// the default device.
void DirectSoundUseLoopback(DWORD nRate, int nSends);
// Renders nFrames frames (left, right interleaved) of the loopback device made last; FALSE
// when none is open.
BOOL DirectSoundRenderLoopback(float* pFrames, DWORD nFrames);
// The library objects (buffers, sources, filters, effects, slots, devices) alive now.
int DirectSoundLiveObjects();
// The rate in Hz a device from DirectSoundCreate mixes at; 0 for any other device.
DWORD DirectSoundMixRate(IDirectSound* pDevice);
