// Reads arbitrary bytes as an effect-list stream into a creature's timed list (the first byte
// picks the form: bit 0 set for 264-byte records), runs one effect pass over what was read and
// writes the list back; the stream is refused record by record, never trusted. What was
// accepted, written as saved records, reads back and writes the same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffectList.h"
#include "support/TestWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestWorld* s_pWorld = new CTestWorld;
    static CGameSprite* s_pSprite = s_pWorld->Creature(s_pWorld->AddCreature(s_pWorld->AddArea("AR0001"), POINT{50, 50}));
    if (nSize == 0)
        return 0;
    s_pWorld->SetClock((DWORD)nSize * 100);
    s_pSprite->m_aEffects.Unmarshal(pData + 1, (DWORD)(nSize - 1), s_pSprite, (pData[0] & 1) != 0);
    auto written = [](const CGameEffectList& list) {
        BYTE* pSaved = nullptr;
        const DWORD nSaved = list.Marshal(&pSaved, TRUE, FALSE);
        std::vector<BYTE> aSaved(pSaved, pSaved + nSaved);
        delete[] pSaved;
        return aSaved;
    };
    const std::vector<BYTE> aSaved = written(s_pSprite->m_aEffects);
    {
        CGameEffectList again;
        again.Unmarshal(aSaved.data(), (DWORD)aSaved.size(), s_pSprite, TRUE);
        if (written(again) != aSaved)
            abort();
    }
    s_pSprite->ApplyEffectPass();
    BYTE* pOut = nullptr;
    const DWORD nOut = s_pSprite->m_aEffects.Marshal(&pOut, TRUE, (pData[0] & 2) != 0);
    if (nOut != 0)
        delete[] pOut;
    s_pSprite->m_aEffects.RemoveAllEffects();
    s_pWorld->App().m_cMessageDispatcher.ProcessIncomingMessages();
    return 0;
}
