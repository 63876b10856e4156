#include "Tarsen/effects/CGameEffectChangeFactory.h"

#include "Tarsen/effects/CGameEffectAttackNearestEnemy.h"
#include "Tarsen/effects/CGameEffectCreateItem.h"
#include "Tarsen/effects/CGameEffectDestroyItem.h"
#include "Tarsen/effects/CGameEffectFamiliarDeath.h"
#include "Tarsen/effects/CGameEffectFamiliarPresent.h"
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

struct ChangeBuild {
    const ITEM_EFFECT& record;
    const POINT& ptSource;
    LONG nSourceId;
    LONG nTargetX;
    LONG nTargetY;
    BYTE nPlacement;
};

template <class T> CGameEffect* MakeChange(const ChangeBuild& b)
{
    return new T(b.record, b.ptSource, b.nSourceId, b.nTargetX, b.nTargetY, b.nPlacement);
}

} // namespace

CGameEffect* CGameEffectChangeFactory::Create(const ITEM_EFFECT& record, const POINT& ptSource, LONG nSourceId,
                                              LONG nTargetX, LONG nTargetY, BYTE nPlacement)
{
    const ChangeBuild b{record, ptSource, nSourceId, nTargetX, nTargetY, nPlacement};
    switch (record.effectID) {
    case 26: return MakeChange<CGameEffectRemoveCurse>(b);
    case 122: return MakeChange<CGameEffectCreateItem>(b);
    case 123: return MakeChange<CGameEffectDestroyItem>(b);
    case 124: return MakeChange<CGameEffectTeleport>(b);
    case 125:
    case 149:
    case 150: return MakeChange<CGameEffectKnock>(b);
    case 126:
    case 176:
    case 441: return MakeChange<CGameEffectMovementRate>(b);
    case 134: return MakeChange<CGameEffectPetrification>(b);
    case 135: return MakeChange<CGameEffectPolymorph>(b);
    case 143: return MakeChange<CGameEffectReplaceItem>(b);
    case 151: return MakeChange<CGameEffectReplaceSelf>(b);
    case 165:
    case 167:
    case 173:
    case 184:
    case 188:
    case 189:
    case 190:
    case 191:
    case 193: return MakeChange<CGameEffectStatisticSetter>(b);
    case 166: return MakeChange<CGameEffectSpellResistance>(b);
    case 168: return MakeChange<CGameEffectRemoveCreature>(b);
    case 186: return MakeChange<CGameEffectMoveToArea>(b);
    case 187: return MakeChange<CGameEffectSetLocalVariable>(b);
    case 192: return MakeChange<CGameEffectSummonFamiliar>(b);
    case 195: return MakeChange<CGameEffectFamiliarDeath>(b);
    case 196: return MakeChange<CGameEffectFamiliarPresent>(b);
    case 175:
    case 185:
    case 194:
    case 201:
    case 204:
    case 205:
    case 209:
    case 210:
    case 211:
    case 212:
    case 213:
    case 217:
    case 219:
    case 223:
    case 225:
    case 226:
    case 227:
    case 228:
    case 229:
    case 230:
    case 231: return MakeChange<CGameEffectUnsupported>(b);
    case 442: return MakeChange<CGameEffectAttackNearestEnemy>(b);
    default: return nullptr;
    }
}

BOOL CGameEffectChangeFactory::HasOpcode(DWORD nOpcode)
{
    ITEM_EFFECT record;
    record.effectID = (WORD)nOpcode;
    CGameEffect* pEffect = nOpcode <= 0xFFFF ? Create(record, POINT{-1, -1}, -1, -1, -1, 0) : nullptr;
    const BOOL bHas = pEffect != nullptr;
    delete pEffect;
    return bHas;
}
