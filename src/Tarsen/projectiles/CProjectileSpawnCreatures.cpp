/*
 * Puts a fixed group of creatures into an area instead of flying anywhere. Fire uses only the area
 * argument: it loads one creature file, creates a sprite from it for each table entry that lies
 * inside the area, and deletes itself whether or not anything was spawned.
 */
#include "Tarsen/projectiles/CProjectileSpawnCreatures.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/res/CResCreature.h"
#include "platform/Log.h"
#include "sarnic/res/CResHelper.h"

namespace {

struct SpawnPoint {
    POINT cell; // of the search map: 16 x 12 pixels
    SHORT nFacing;
};

constexpr SpawnPoint SPAWN_POINTS[] = {
    {{2930, 1847}, 14}, {{2785, 1786}, 14}, {{2792, 1906}, 14}, {{2657, 2037}, 12}, {{2816, 2068}, 12},
};
constexpr const char* SPAWN_CREATURE = "corcat";

} // namespace

void CProjectileSpawnCreatures::Fire(CGameArea* pArea, LONG, LONG, LONG, LONG, LONG, LONG)
{
    const CNetwork* pNetwork = g_pTarsenSarnic != nullptr ? &g_pTarsenSarnic->cNetwork : nullptr;
    // A game without an open session counts as host. In an open session only the hosting machine
    // goes on, so joined machines do not each add a group of their own.
    const BOOL bHost = pNetwork != nullptr && (!pNetwork->GetSessionOpen() || pNetwork->GetSessionHosting());
    if (pArea != nullptr && bHost) {
        CResHelper<CResCreature, TARSEN_RESTYPE_CRE> file;
        file.SetResRef(CResRef(SPAWN_CREATURE), FALSE, FALSE);
        const BYTE* pData = static_cast<const BYTE*>(file.Demand());
        // The one loaded block serves all the sprites, so it is released only after the loop.
        // Without data nothing is spawned.
        if (pData != nullptr) {
            const CRes& res = *file.GetRes();
            const DWORD nSize = res.GetValidSize();
            for (const SpawnPoint& spawn : SPAWN_POINTS) {
                // Cells become pixels: the first entry, (2930, 1847), gives (46880, 22164), so
                // only an area larger than that in both directions receives it.
                const POINT pt{spawn.cell.x * 16, spawn.cell.y * 12};
                // The fixed cells lie far beyond most areas: a creature is never put down off
                // its area's ground.
                if (pt.x < 0 || pt.y < 0 || pt.x >= pArea->m_nWidth || pt.y >= pArea->m_nHeight) {
                    LogPrintf("Spawning %s: (%d, %d) lies outside %s (%d x %d), skipped\n", SPAWN_CREATURE, (int)pt.x,
                              (int)pt.y, pArea->m_resRef.FormatResRef().GetString(), (int)pArea->m_nWidth,
                              (int)pArea->m_nHeight);
                    continue;
                }
                BYTE nStatus = CGameSprite::CREATE_OK;
                CGameSprite* pSprite = CGameSprite::Create(pData, nSize, FALSE, 0, -1, 0, 0, 0xFFFFFF, pt.x, pt.y,
                                                           spawn.nFacing, nStatus);
                // A failed creation costs only its own place; the loop goes on with the next.
                if (pSprite == nullptr)
                    continue;
                // Create receives only the file's bytes, so the name is set here, before the
                // sprite enters the area.
                pSprite->m_resRef = CResRef(SPAWN_CREATURE);
                pSprite->AddToArea(pArea, pt, 0, LIST_FRONT);
            }
            file.Release();
        }
    }
    // Nothing refers to it once the creatures stand: it goes here instead of leaking.
    delete this;
}
