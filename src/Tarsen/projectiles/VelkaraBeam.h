// VelkaraBeam.h — the steps the two beams (the scorcher and its flash) share:
// their look, their tick, following the caster and the target each tick,
// measuring the beam in segments and drawing them. A beam is a VelkaraCProjectileBAM whose speed is the length
// of one segment. Update thread, but for VelkaraBeamDraw, which is the main
// thread's.
#pragma once
#include "platform/WinTypes.h"

class CGameArea;
class VelkaraCProjectileBAM;

constexpr LONG VELKARABEAM_MAX_SEGMENTS = 255;

// The beam's cell drawn in 16 facings with no shadow, following the ground from the
// caster's height with the beam's sound, a segment an update.
void VelkaraBeamLook(VelkaraCProjectileBAM& beam);
// A tick of a beam that lasts nLifetime ticks: removed at 0 (FALSE), else a tick less, its
// cell a frame on, and VelkaraBeamFollow's answer.
BOOL VelkaraBeamTick(VelkaraCProjectileBAM& beam, BYTE& nLifetime, LONG& nHeightDifference);
// Reads the target (FALSE: it is gone or in another area, and the beam is
// removed), turns a creature caster toward it and sets the beam at the caster's
// hand. A caster that cannot be had for the turn leaves the beam where it was.
BOOL VelkaraBeamFollow(VelkaraCProjectileBAM& beam, LONG& nHeightDifference);
// The segments from the beam's point to its target point and the step of one:
// FALSE when the beam has no length or would need more than 255 segments, and
// it ends.
BOOL VelkaraBeamMeasure(VelkaraCProjectileBAM& beam, BYTE& nSegments);
// The segments from the hand toward the target, each moved toward the target's
// height.
void VelkaraBeamDraw(VelkaraCProjectileBAM& beam, CGameArea* pArea, BYTE nSegments, LONG nHeightDifference);
