// Applies arbitrary area actor records to a kit creature: any script names, dialogue and
// script name are taken as plain names within their fields.
#include <cstddef>
#include <cstdint>

#include "Tarsen/creatures/CGameSprite.h"
#include "support/TestWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestWorld* s_pWorld = new CTestWorld;
    static CGameSprite* s_pSprite = [] {
        CGameSprite* pSprite = s_pWorld->Creature(s_pWorld->AddCreature(nullptr, {10, 10}));
        pSprite->m_baseStats.SetU32(CCreatureFileBaseStats::KIT, 0x40000);
        return pSprite;
    }();
    s_pSprite->UnmarshalAreaRecord(pData, (DWORD)nSize);
    return 0;
}
