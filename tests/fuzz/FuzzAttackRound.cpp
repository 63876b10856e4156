// Runs attack rounds over bytes from outside: a timing row of the animation's table, a bane
// code name, the number of attacks, luck and the usage count, with a weapon picked from item
// files of ability types 0-7 (odd projectiles and ranges among them). The round, the to-hit
// roll and the damage effect must take any of them without reading past what they hold.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/rules/CItem.h"
#include "fixtures/GameFileWriter.h"
#include "support/ActionWorld.h"

namespace {

// An item file whose ability fields the round reads come from the bytes.
fixtures::Bytes ItemFrom(const uint8_t* p)
{
    fixtures::AbilityFile file;
    file.item.nType = p[0];
    file.aAbilityEffects = {0};
    fixtures::AbilityRecord ability;
    ability.nType = p[1];
    ability.nRange = (uint16_t)(p[2] | (p[3] << 8));
    ability.nSpeed = p[4];
    ability.nToHit = (int16_t)(p[5] | (p[6] << 8));
    ability.nDiceSides = p[7];
    ability.nDiceCount = p[8];
    ability.nDamageType = p[9];
    ability.nCharges = p[10];
    ability.nDepletion = p[11] % 4;
    ability.dwFlags = p[12] | ((uint32_t)p[13] << 16);
    ability.nItemProjectile = (uint16_t)(p[14] | (p[15] << 8));
    file.aAbilities = {ability};
    return fixtures::WriteAbilityFile(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    constexpr size_t RECORD = 16, ROW = 101, NAME = 8;
    if (nSize < RECORD + ROW + NAME)
        return 0;
    static CActionWorld* s_pActions = [] {
        auto* p = new CActionWorld;
        // The item files are written once: the resource manager keeps what it has read.
        for (int n = 0; n < 8; ++n) {
            uint8_t a[16] = {20, (uint8_t)n, 1, 0, (uint8_t)(n * 3), 0, 0, 6, (uint8_t)n, (uint8_t)n, 0, 0, 1, 0,
                             (uint8_t)(n * 50), 1};
            p->world.Resources().Add("FUZZ" + std::to_string(n) + ".ITM", ItemFrom(a));
        }
        p->world.Resources().Load();
        return p;
    }();
    static const LONG s_nAttacker = s_pActions->world.AddCreature(s_pActions->pArea, {400, 300}, CAIObjectType(255, 2, 1));
    static const LONG s_nTarget = s_pActions->world.AddCreature(s_pActions->pArea, {420, 300}, CAIObjectType(255, 2, 1));
    CGameSprite* pAttacker = s_pActions->world.Creature(s_nAttacker);
    CGameSprite* pTarget = s_pActions->world.Creature(s_nTarget);

    const std::string sName(reinterpret_cast<const char*>(pData + RECORD + ROW), NAME);
    CAIObjectType bane(255, 2, 1);
    bane.m_nRace = pData[0];
    bane.m_nAlignment = pData[1];
    (void)CGameSprite::GetBaneBonus(CString(sName.c_str()), bane);
    (void)CGameSprite::GetDamageTypeFlags(pData[2], pTarget);

    if (!pAttacker->m_animation)
        pAttacker->m_animation.reset(new CGameAnimationType((WORD)((pData[3] & 1) != 0 ? 0xE000 : 0xF100)));
    CGameAnimationType* pAnimation = pAttacker->m_animation.get();
    const int nAttacks = pData[4] % 6;
    if (pAnimation != nullptr && nAttacks >= 1) {
        pAnimation->m_abTimingRead[nAttacks - 1] = TRUE;
        for (int y = 0; y < CGameAnimationType::TIMING_OFFSETS; ++y)
            std::memcpy(pAnimation->m_aTimingCodes[nAttacks - 1][y], pData + RECORD, ROW);
    }
    delete pAttacker->m_equipment.m_items[CGameSpriteEquipment::SLOT_WEAPON];
    pAttacker->m_equipment.m_items[CGameSpriteEquipment::SLOT_WEAPON] =
        new CItem(CResRef(("FUZZ" + std::to_string(pData[5] % 8)).c_str()), pData[6], 0, 0, 0, 0);
    if (pAttacker->m_equipment.m_items[CGameSpriteEquipment::SLOT_FIST] == nullptr)
        pAttacker->m_equipment.m_items[CGameSpriteEquipment::SLOT_FIST] = new CItem(CResRef("FUZZ1"), 0, 0, 0, 0, 0);
    pAttacker->m_equipment.m_selectedWeapon = CGameSpriteEquipment::SLOT_WEAPON;
    pAttacker->m_equipment.m_selectedWeaponAbility = 0;
    pAttacker->m_derivedStats.m_nNumberOfAttacks = (SHORT)nAttacks;
    pAttacker->m_derivedStats.m_nLuck = (SHORT)(int8_t)pData[7];
    pAttacker->m_nAttackRoundTick = -1;
    for (int nTick = 0; nTick < 100; ++nTick) {
        pAttacker->AttackRoundStep(pTarget);
        pAttacker->AdvanceRoundClock();
        if (pAttacker->m_nAttackRoundTick == -2)
            pAttacker->m_nAttackRoundTick = -1;
        if (pAttacker->m_equipment.m_items[CGameSpriteEquipment::SLOT_FIST] == nullptr)
            break;
    }
    // The queued messages run, the projectiles fly off: nothing is kept between inputs.
    s_pActions->world.ClearMessages();
    s_pActions->world.Pump();
    return 0;
}
