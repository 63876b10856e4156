/*
 * Maps opcodes to effect classes through one constant table, which both public methods read.
 * Create hands the table and the record to the shared family code, which builds the effect;
 * HasOpcode only asks whether a row exists. Because both use the same rows, an opcode that
 * HasOpcode accepts is one that Create has a maker for. The class keeps no state, so calls need no
 * set-up and may come in any order.
 */
#include "Tarsen/effects/CGameEffectChangeFactory.h"

#include "Tarsen/effects/CGameEffectAttackNearestEnemy.h"
#include "Tarsen/effects/CGameEffectCreateItem.h"
#include "Tarsen/effects/CGameEffectDestroyItem.h"
#include "Tarsen/effects/CGameEffectFamiliarDeath.h"
#include "Tarsen/effects/CGameEffectFamiliarPresent.h"
#include "Tarsen/effects/CGameEffectFamily.h"
#include "Tarsen/effects/CGameEffectKnock.h"
#include "Tarsen/effects/CGameEffectMoveToArea.h"
#include "Tarsen/effects/CGameEffectMovementRate.h"
#include "Tarsen/effects/CGameEffectPetrification.h"
#include "Tarsen/effects/CGameEffectPolymorph.h"
#include "Tarsen/effects/CGameEffectRemoveCreature.h"
#include "Tarsen/effects/CGameEffectRemoveCurse.h"
#include "Tarsen/effects/CGameEffectReplaceItem.h"
#include "Tarsen/effects/CGameEffectReplaceSelf.h"
#include "Tarsen/effects/CGameEffectSetLocalVariable.h"
#include "Tarsen/effects/CGameEffectSpellResistance.h"
#include "Tarsen/effects/CGameEffectStatisticSetter.h"
#include "Tarsen/effects/CGameEffectSummonFamiliar.h"
#include "Tarsen/effects/CGameEffectTeleport.h"
#include "Tarsen/effects/CGameEffectUnsupported.h"

namespace {

// Each row pairs an opcode with the function that makes its class. Several opcodes may share a
// class: 125, 149 and 150 all make a CGameEffectKnock, and 126, 176 and 441 a
// CGameEffectMovementRate, so such a class must tell its opcodes apart itself if they are to
// differ. The rows of CGameEffectUnsupported are real entries: their opcodes are found and get an
// object, unlike an opcode with no row. No opcode appears twice, and the rows are in rising order;
// keep both when adding one. A new class also needs its include above.
const CGameEffectFamilyRow s_aRows[] = {
    {26, MakeFamilyEffect<CGameEffectRemoveCurse>},
    {122, MakeFamilyEffect<CGameEffectCreateItem>},
    {123, MakeFamilyEffect<CGameEffectDestroyItem>},
    {124, MakeFamilyEffect<CGameEffectTeleport>},
    {125, MakeFamilyEffect<CGameEffectKnock>},
    {126, MakeFamilyEffect<CGameEffectMovementRate>},
    {134, MakeFamilyEffect<CGameEffectPetrification>},
    {135, MakeFamilyEffect<CGameEffectPolymorph>},
    {143, MakeFamilyEffect<CGameEffectReplaceItem>},
    {149, MakeFamilyEffect<CGameEffectKnock>},
    {150, MakeFamilyEffect<CGameEffectKnock>},
    {151, MakeFamilyEffect<CGameEffectReplaceSelf>},
    {165, MakeFamilyEffect<CGameEffectStatisticSetter>},
    {166, MakeFamilyEffect<CGameEffectSpellResistance>},
    {167, MakeFamilyEffect<CGameEffectStatisticSetter>},
    {168, MakeFamilyEffect<CGameEffectRemoveCreature>},
    {173, MakeFamilyEffect<CGameEffectStatisticSetter>},
    {175, MakeFamilyEffect<CGameEffectUnsupported>},
    {176, MakeFamilyEffect<CGameEffectMovementRate>},
    {184, MakeFamilyEffect<CGameEffectStatisticSetter>},
    {185, MakeFamilyEffect<CGameEffectUnsupported>},
    {186, MakeFamilyEffect<CGameEffectMoveToArea>},
    {187, MakeFamilyEffect<CGameEffectSetLocalVariable>},
    {188, MakeFamilyEffect<CGameEffectStatisticSetter>},
    {189, MakeFamilyEffect<CGameEffectStatisticSetter>},
    {190, MakeFamilyEffect<CGameEffectStatisticSetter>},
    {191, MakeFamilyEffect<CGameEffectStatisticSetter>},
    {192, MakeFamilyEffect<CGameEffectSummonFamiliar>},
    {193, MakeFamilyEffect<CGameEffectStatisticSetter>},
    {194, MakeFamilyEffect<CGameEffectUnsupported>},
    {195, MakeFamilyEffect<CGameEffectFamiliarDeath>},
    {196, MakeFamilyEffect<CGameEffectFamiliarPresent>},
    {201, MakeFamilyEffect<CGameEffectUnsupported>},
    {204, MakeFamilyEffect<CGameEffectUnsupported>},
    {205, MakeFamilyEffect<CGameEffectUnsupported>},
    {209, MakeFamilyEffect<CGameEffectUnsupported>},
    {210, MakeFamilyEffect<CGameEffectUnsupported>},
    {211, MakeFamilyEffect<CGameEffectUnsupported>},
    {212, MakeFamilyEffect<CGameEffectUnsupported>},
    {213, MakeFamilyEffect<CGameEffectUnsupported>},
    {217, MakeFamilyEffect<CGameEffectUnsupported>},
    {219, MakeFamilyEffect<CGameEffectUnsupported>},
    {223, MakeFamilyEffect<CGameEffectUnsupported>},
    {225, MakeFamilyEffect<CGameEffectUnsupported>},
    {226, MakeFamilyEffect<CGameEffectUnsupported>},
    {227, MakeFamilyEffect<CGameEffectUnsupported>},
    {228, MakeFamilyEffect<CGameEffectUnsupported>},
    {229, MakeFamilyEffect<CGameEffectUnsupported>},
    {230, MakeFamilyEffect<CGameEffectUnsupported>},
    {231, MakeFamilyEffect<CGameEffectUnsupported>},
    {441, MakeFamilyEffect<CGameEffectMovementRate>},
    {442, MakeFamilyEffect<CGameEffectAttackNearestEnemy>},
};

} // namespace

// The table goes along without a count and has no end marker, so its length comes from the array
// itself, and a new row needs no other change here. The remaining arguments pass through
// untouched.
CGameEffect* CGameEffectChangeFactory::Create(const ITEM_EFFECT& record, const POINT& ptSource, LONG nSourceId,
                                              LONG nTargetX, LONG nTargetY, BYTE nPlacement)
{
    return CGameEffectFamily::Create(s_aRows, record, ptSource, nSourceId, nTargetX, nTargetY, nPlacement);
}

// Looks the opcode up without making an effect: 149 has a row and gives TRUE, 127 has none and
// gives FALSE.
BOOL CGameEffectChangeFactory::HasOpcode(DWORD nOpcode)
{
    return CGameEffectFamily::Find(s_aRows, nOpcode) != nullptr;
}
