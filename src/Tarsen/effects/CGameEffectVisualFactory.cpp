/*
 * Builds the effect for a record by looking its opcode up in a fixed table of opcode and maker
 * pairs. Create adds nothing of its own: the table goes with the untouched arguments to
 * CGameEffectFamily, which the condition of the caller's null result depends on.
 */
#include "Tarsen/effects/CGameEffectVisualFactory.h"

#include "Tarsen/effects/CGameEffectCastingGlow.h"
#include "Tarsen/effects/CGameEffectDisplayString.h"
#include "Tarsen/effects/CGameEffectFamily.h"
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

namespace {

// Must hold the same opcodes as the BUILD_VISUAL rows of the catalogue. A catalogue row sent here
// without an entry would give null, and an entry without such a row is not reached from the
// catalogue. Two opcodes may share a class, as 140 and 235 do.
const CGameEffectFamilyRow s_aRows[] = {
    {66, MakeFamilyEffect<CGameEffectTranslucent>},
    {138, MakeFamilyEffect<CGameEffectSetSequence>},
    {139, MakeFamilyEffect<CGameEffectDisplayString>},
    {140, MakeFamilyEffect<CGameEffectCastingGlow>},
    {141, MakeFamilyEffect<CGameEffectVisualSpellHit>},
    {142, MakeFamilyEffect<CGameEffectPortraitIcon>},
    {152, MakeFamilyEffect<CGameEffectPlayMovie>},
    {170, MakeFamilyEffect<CGameEffectPlayBloodEffect>},
    {174, MakeFamilyEffect<CGameEffectPlaySound>},
    {232, MakeFamilyEffect<VelkaraCGameEffectColorPulse>},
    {233, MakeFamilyEffect<VelkaraCGameEffectPlayVisualEffect>},
    {235, MakeFamilyEffect<CGameEffectCastingGlow>},
    {263, MakeFamilyEffect<VelkaraCGameEffectControl>},
    {280, MakeFamilyEffect<VelkaraCGameEffectTurnUndead>},
};

} // namespace

CGameEffect* CGameEffectVisualFactory::Create(const ITEM_EFFECT& record, const POINT& ptSource, LONG nSourceId,
                                              LONG nTargetX, LONG nTargetY, BYTE nPlacement)
{
    return CGameEffectFamily::Create(s_aRows, record, ptSource, nSourceId, nTargetX, nTargetY, nPlacement);
}
