/*
 * Reports that the effect is unsupported; the static flag is shared by all instances.
 */
#include "Tarsen/effects/CGameEffectRetreatFrom.h"

#include <atomic>

LONG CGameEffectRetreatFrom::ApplyEffect(CGameSprite*)
{
    static std::atomic<BOOL> s_bReported{FALSE};
    ReportOnce(s_bReported, "CGameEffectRetreatFrom game effect not supported in Velkara II (-tkv)");
    return 1;
}
