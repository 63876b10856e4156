#include "Tarsen/effects/CGameEffectVisualFactory.h"

#include "Tarsen/effects/CGameEffectCastingGlow.h"
#include "Tarsen/effects/CGameEffectDisplayString.h"
#include "Tarsen/effects/CGameEffectPlayBloodEffect.h"
#include "Tarsen/effects/CGameEffectPlayMovie.h"
#include "Tarsen/effects/CGameEffectPlaySound.h"
#include "Tarsen/effects/CGameEffectPortraitIcon.h"
#include "Tarsen/effects/CGameEffectSetSequence.h"
#include "Tarsen/effects/CGameEffectTranslucent.h"
#include "Tarsen/effects/CGameEffectVisualSpellHit.h"
#include "Tarsen/effects/VelkaraCGameEffectColorPulse.h"
#include "Tarsen/effects/VelkaraCGameEffectControl.h"
#include "Tarsen/effects/VelkaraCGameEffectPlayVisualEffect.h"
#include "Tarsen/effects/VelkaraCGameEffectTurnUndead.h"

CGameEffect* CGameEffectVisualFactory::Create(const ITEM_EFFECT& record, const POINT& ptSource, LONG nSourceId,
                                              LONG nTargetX, LONG nTargetY, BYTE nPlacement)
{
#define VISUAL_CASE(nOpcode, TClass)                                                                                   \
    case nOpcode:                                                                                                      \
        return new TClass(record, ptSource, nSourceId, nTargetX, nTargetY, nPlacement);
    switch (record.effectID) {
        VISUAL_CASE(66, CGameEffectTranslucent)
        VISUAL_CASE(138, CGameEffectSetSequence)
        VISUAL_CASE(139, CGameEffectDisplayString)
        VISUAL_CASE(140, CGameEffectCastingGlow)
        VISUAL_CASE(141, CGameEffectVisualSpellHit)
        VISUAL_CASE(142, CGameEffectPortraitIcon)
        VISUAL_CASE(152, CGameEffectPlayMovie)
        VISUAL_CASE(170, CGameEffectPlayBloodEffect)
        VISUAL_CASE(174, CGameEffectPlaySound)
        VISUAL_CASE(232, VelkaraCGameEffectColorPulse)
        VISUAL_CASE(233, VelkaraCGameEffectPlayVisualEffect)
        VISUAL_CASE(235, CGameEffectCastingGlow)
        VISUAL_CASE(263, VelkaraCGameEffectControl)
        VISUAL_CASE(280, VelkaraCGameEffectTurnUndead)
    default:
        return nullptr;
    }
#undef VISUAL_CASE
}
