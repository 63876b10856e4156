/*
 * Shows a one-time animation at the creature, chosen by param2. Values 0 to 30 are computed into
 * an element and a stage, 32 to 39 are picked one by one in a switch, and anything else shows
 * nothing. The animations that go through ShowSpellHit are also queued as a message, so that peers
 * can build the same one from its type number.
 */
#include "Tarsen/effects/CGameEffectVisualSpellHit.h"

#include <new>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CMessageFireProjectile.h"
#include "Tarsen/projectiles/CProjectileColumn.h"
#include "Tarsen/projectiles/CProjectileExplosion.h"
#include "Tarsen/projectiles/CProjectileSpellHit.h"
#include "Tarsen/projectiles/CProjectileStaged.h"
#include "platform/CString.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD SPELL_HIT_ELEMENT_LAST = 30;
constexpr WORD SPELL_HIT_ELEMENT_FIRST_TYPE = 118; // air of stage 0; three elements a stage
constexpr LPCSTR SPELL_HIT_ELEMENTS[3] = {"SHAir", "SHEarth", "SHWater"};
constexpr BYTE SPELL_HIT_EXPLOSION_COLOURS[3] = {67, 65, 69}; // param2 32, 33, 34
constexpr LONG SPELL_HIT_RENDER_FLAGS = 8;

// Shown here and, by type, on every peer.
void ShowSpellHit(CGameSprite* pSprite, const CString& sFirst, const CString& sSecond, WORD nType)
{
    auto* pHit = new (std::nothrow) CProjectileSpellHit(sFirst, sSecond, "", SPELL_HIT_RENDER_FLAGS, 0);
    if (pHit == nullptr)
        return;
    pHit->m_projectileType = nType;
    const LONG nId = pSprite->GetId();
    // The height is asked of the projectile, so it has to exist before the message can be filled
    // in.
    const LONG nHeight = pHit->GetSourceHeight(pSprite);
    QueueMessageOrDrop(new CMessageFireProjectile(nType, nId, pSprite->m_pos, nHeight, nId, 0));
    pHit->Fire(pSprite->GetArea(), nId, nId, pSprite->m_pos.x, pSprite->m_pos.y, nHeight, 0);
}

// Fires from the creature at itself. The null test lets callers pass a nothrow new straight in.
void FireAtSprite(CProjectile* pProjectile, CGameSprite* pSprite, LONG nHeight)
{
    if (pProjectile == nullptr)
        return;
    const LONG nId = pSprite->GetId();
    pProjectile->Fire(pSprite->GetArea(), nId, nId, pSprite->m_pos.x, pSprite->m_pos.y, nHeight, 0);
}

} // namespace

LONG CGameEffectVisualSpellHit::ApplyEffect(CGameSprite* pSprite)
{
    m_done = TRUE;
    // The effect is already marked done here, so one without an area is not kept for a later try.
    if (pSprite->GetArea() == nullptr)
        return 1;
    const DWORD n = m_param2;
    // 31 lies outside this range and ends in the switch's default without a report.
    if (n <= SPELL_HIT_ELEMENT_LAST) {
        const DWORD nElement = n % 4;
        // Remainder 3 has no entry in the three-element table, so values such as 3, 7 and 27 must
        // leave before it is indexed.
        if (nElement == 3) {
            CString sLine;
            sLine.Format("VISUALSPELLHIT: param2 %u names no element; nothing shown", (unsigned)n);
            SnReport(__LINE__, __FILE__, sLine);
            return 1;
        }
        const CString sFirst = SPELL_HIT_ELEMENTS[nElement];
        CString sSecond;
        if (n > 3)
            sSecond.Format("%s%u", sFirst.GetString(), (unsigned)(n / 4));
        // For param2 5 the element is 5 % 4 = 1 and the stage 5 / 4 = 1: "SHEarth" with
        // "SHEarth1", type 118 + 3 + 1 = 122.
        ShowSpellHit(pSprite, sFirst, sSecond, (WORD)(SPELL_HIT_ELEMENT_FIRST_TYPE + 3 * (n / 4) + nElement));
        return 1;
    }
    switch (n) {
    case 32:
    case 33:
    case 34:
        if (auto* pBoom = new (std::nothrow) CProjectileExplosion) {
            pBoom->SetColorRange(0, SPELL_HIT_EXPLOSION_COLOURS[n - 32]);
            pBoom->Start(pSprite->GetArea(), pSprite->m_pos.x, pSprite->m_pos.y - 2);
        }
        break;
    case 35:
        FireAtSprite(new (std::nothrow) CProjectileColumn("FlmStrk", "", 255, FALSE, FALSE, 30), pSprite, 0);
        break;
    case 36:
        FireAtSprite(new (std::nothrow) CProjectileColumn("HLYMITE", "", 255, TRUE, FALSE, 30), pSprite, 0);
        break;
    case 37:
        ShowSpellHit(pSprite, "SHAir", "SHAir7", 147);
        break;
    case 38:
        FireAtSprite(new (std::nothrow) CProjectileStaged("DDoorH", "", "", 0, 0), pSprite, 0);
        break;
    case 39:
        ShowSpellHit(pSprite, "SPFDEATH", "", 207);
        break;
    default:
        break;
    }
    return 1;
}
