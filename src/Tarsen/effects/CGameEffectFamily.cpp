/*
 * Searches the rows in order, so the first of two equal opcodes wins.
 */
#include "Tarsen/effects/CGameEffectFamily.h"

const CGameEffectFamilyRow* CGameEffectFamily::Find(const CGameEffectFamilyRow* aRows, size_t nRows, DWORD nOpcode)
{
    for (size_t i = 0; i < nRows; ++i)
        if (aRows[i].nOpcode == nOpcode)
            return &aRows[i];
    return nullptr;
}
