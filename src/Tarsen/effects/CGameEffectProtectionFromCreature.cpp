/*
 * Changes nothing on the creature and only reports that the effect is not supported.
 */
#include "Tarsen/effects/CGameEffectProtectionFromCreature.h"

#include <atomic>

LONG CGameEffectProtectionFromCreature::ApplyEffect(CGameSprite*)
{
    // Static, so all effects of this class share one report.
    static std::atomic<BOOL> s_bReported{FALSE};
    ReportOnce(s_bReported, "CGameEffectProtectionCircle game effect not supported in Velkara II (-tkv)");
    return 1;
}
