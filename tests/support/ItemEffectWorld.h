// ItemEffectWorld.h — an effect world whose override folder holds the items the item effects use:
// "POTION" with three charges, "CURSWORD" a cursed long sword, "SWORD" and "BOW" plain weapons (the
// bow a launcher, "ARROW" its ammunition) and "00FIST" the fist. The target stands with its fist in
// slot 10 and can be made a party member.
#pragma once
#include <string>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/rules/CItem.h"
#include "fixtures/GameFileWriter.h"
#include "support/EffectWorld.h"

namespace itemworld {

constexpr uint32_t ITEM_FLAG_CURSED = 0x10;

// An item of the type with one weapon ability of the writer's defaults and nothing else.
inline fixtures::Bytes WeaponAbilityFile(uint16_t nType)
{
    fixtures::AbilityFile file;
    file.item.nType = nType;
    fixtures::AbilityRecord ability;
    ability.nLocation = 1;
    file.aAbilities = {ability};
    file.aAbilityEffects = {0};
    return fixtures::WriteAbilityFile(file);
}

inline fixtures::Bytes ItemFile(uint16_t nType, uint32_t dwFlags, uint8_t nLocation, uint8_t nLauncher,
                                uint16_t nCharges)
{
    fixtures::AbilityFile file;
    file.dwFlags = dwFlags;
    file.item.nType = nType;
    fixtures::AbilityRecord ability;
    ability.nType = nLauncher != 0 ? 2 : 1;
    ability.nLocation = nLocation;
    ability.nLauncher = nLauncher;
    ability.nCharges = nCharges;
    ability.nDiceCount = 1;
    ability.nDiceSides = 8;
    file.aAbilities = {ability};
    file.aAbilityEffects = {0};
    return fixtures::WriteAbilityFile(file);
}

inline void AddItems(COverrideApplication& resources)
{
    EXPECT_TRUE(resources.Add("POTION.ITM", ItemFile(9, 0, 3, 0, 3)));
    EXPECT_TRUE(resources.Add("CURSWORD.ITM", ItemFile(20, ITEM_FLAG_CURSED, 1, 0, 0)));
    EXPECT_TRUE(resources.Add("SWORD.ITM", ItemFile(20, 0, 1, 0, 0)));
    EXPECT_TRUE(resources.Add("BOW.ITM", ItemFile(15, 0, 1, 0, 0)));
    EXPECT_TRUE(resources.Add("ARROW.ITM", ItemFile(5, 0, 1, 1, 0)));
    EXPECT_TRUE(resources.Add("00FIST.ITM", ItemFile(28, 0, 1, 0, 0)));
}

} // namespace itemworld

class CItemEffectWorld : public CEffectWorld {
public:
    CItemEffectWorld() : CEffectWorld({}, itemworld::AddItems) { Put(CGameSpriteEquipment::SLOT_FIST, "00FIST"); }
    void Put(int nSlot, const char* pszItem, WORD nUses = 1)
    {
        delete pTarget->m_equipment.m_items[nSlot];
        pTarget->m_equipment.m_items[nSlot] = new CItem(CResRef(pszItem), nUses, 0, 0, 0, 0);
    }
    std::string At(int nSlot) const
    {
        CItem* pItem = pTarget->m_equipment.m_items[nSlot];
        return pItem != nullptr ? std::string((LPCSTR)pItem->GetResRef().FormatResRef()) : std::string();
    }
    // Every slot from nFirst to nLast holds a sword.
    void Fill(int nFirst, int nLast)
    {
        for (int n = nFirst; n <= nLast; ++n)
            Put(n, "SWORD");
    }
    // A record's effect for the target with a resource, timed for nSeconds (timing 0) or permanent
    // (nSeconds 0).
    static CGameEffect* MakeItemEffect(WORD nOpcode, const char* pszResource, LONG nParam1, DWORD nSeconds)
    {
        ITEM_EFFECT record;
        CGameEffect::ClearItemEffect(&record, nOpcode);
        CResRef(pszResource).CopyToResRef(record.res);
        record.effectAmount = nParam1;
        record.durationType = nSeconds != 0 ? 0 : 1;
        record.duration = nSeconds;
        record.targetType = 2;
        return CGameEffect::CreateFromItemEffect(&record, POINT{100, 100}, -1, POINT{140, 100});
    }
};
