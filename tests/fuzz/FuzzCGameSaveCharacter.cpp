// Applies arbitrary saved-character records to a kit creature holding a sword, in a world with
// one area and master lists the record can name: every value is clamped or refused, never
// trusted, and the loading flag is clear afterwards. A record applied where it stands is
// written back, and that record applied again writes the same bytes: a value refused on
// reading falls back to one that reads as written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CItem.h"
#include "fixtures/GameFileWriter.h"
#include "support/TestWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestWorld* s_pWorld = [] {
        CTestWorld* pWorld = new CTestWorld;
        fixtures::AbilityFile sword;
        sword.item.nType = 20;
        sword.aAbilities.resize(2);
        sword.aAbilityEffects = {0, 0};
        pWorld->Resources().Add("SWORD.ITM", fixtures::WriteAbilityFile(sword));
        fixtures::AbilityFile spell;
        spell.bSpell = true;
        spell.aAbilities.resize(1);
        spell.aAbilityEffects = {0};
        pWorld->Resources().Add("SPWI101.SPL", fixtures::WriteAbilityFile(spell));
        pWorld->UseRules(pWorld->Rules()
                             .Row("LISTSPLL", "0", {"0", "0", "0", "0", "0", "0", "1", "SPWI101"})
                             .Row("LISTINNT", "0", {"SPWI101"})
                             .Row("QSLOTS", "0", {"1", "2", "3"}));
        pWorld->AddArea("AR0001");
        return pWorld;
    }();
    static CGameSprite* s_pSprite = [] {
        CGameSprite* pSprite = s_pWorld->Creature(s_pWorld->AddCreature(nullptr, {10, 10}));
        pSprite->m_baseStats.SetU32(CCreatureFileBaseStats::KIT, 0x40000);
        pSprite->PlaceItem(new CItem(CResRef("SWORD"), 1, 0, 0, 0, 0), 43);
        return pSprite;
    }();
    CGameSprite* pSprite = s_pSprite;
    CGameSaveCharacter record;
    if (record.Read(pData, (DWORD)nSize)) {
        s_pWorld->Game().m_bBuildingParty = (BYTE)(nSize & 1);
        const BOOL bPlace = (nSize & 2) != 0;
        pSprite->UnmarshalSaveCharacter(record, bPlace, FALSE);
        if (pSprite->m_bLoading)
            abort();
        if (!bPlace) {
            auto written = [&] {
                CGameSaveCharacter saved;
                std::vector<BYTE> aData;
                pSprite->MarshalSaveCharacter(saved, aData, FALSE);
                std::vector<BYTE> aRecord;
                saved.Write(aRecord);
                aRecord.insert(aRecord.end(), aData.begin(), aData.end());
                return aRecord;
            };
            const std::vector<BYTE> aFirst = written();
            CGameSaveCharacter again;
            if (!again.Read(aFirst.data(), (DWORD)aFirst.size()))
                abort();
            pSprite->UnmarshalSaveCharacter(again, FALSE, FALSE);
            if (written() != aFirst)
                abort();
        }
    }
    s_pWorld->Game().m_nCharacters = 0;
    if (pSprite->GetArea() != nullptr)
        pSprite->RemoveFromArea();
    return 0;
}
