// CGameEffectFamily.h — the lookup the family factories share: each family is a table of
// (opcode, maker) rows, one per opcode it builds, so a factory is its table and whether it has
// an opcode is a lookup, not a trial construction. Any thread; the tables are constant.
#pragma once
#include <cstddef>

#include "Tarsen/effects/CGameEffect.h"

// Builds the effect of one row's class from the record; the caller owns it.
using CGameEffectMaker = CGameEffect* (*)(const ITEM_EFFECT& record, const POINT& ptSource, LONG nSourceId,
                                          LONG nTargetX, LONG nTargetY, BYTE nPlacement);

template <class TClass> CGameEffect* MakeFamilyEffect(const ITEM_EFFECT& record, const POINT& ptSource, LONG nSourceId,
                                                      LONG nTargetX, LONG nTargetY, BYTE nPlacement)
{
    return new TClass(record, ptSource, nSourceId, nTargetX, nTargetY, nPlacement);
}

struct CGameEffectFamilyRow {
    WORD nOpcode;
    CGameEffectMaker pfnMake;
};

class CGameEffectFamily {
public:
    // The row of the opcode; null when the family has none.
    static const CGameEffectFamilyRow* Find(const CGameEffectFamilyRow* aRows, size_t nRows, DWORD nOpcode);
    template <size_t N> static const CGameEffectFamilyRow* Find(const CGameEffectFamilyRow (&aRows)[N], DWORD nOpcode)
    {
        return Find(aRows, N, nOpcode);
    }
    // The effect of the record's row, the caller's; null for an opcode outside the family.
    template <size_t N> static CGameEffect* Create(const CGameEffectFamilyRow (&aRows)[N], const ITEM_EFFECT& record,
                                                   const POINT& ptSource, LONG nSourceId, LONG nTargetX, LONG nTargetY,
                                                   BYTE nPlacement)
    {
        const CGameEffectFamilyRow* pRow = Find(aRows, N, record.effectID);
        return pRow != nullptr ? pRow->pfnMake(record, ptSource, nSourceId, nTargetX, nTargetY, nPlacement) : nullptr;
    }
};
