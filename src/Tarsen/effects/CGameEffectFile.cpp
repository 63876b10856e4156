/*
 * Builds effects from effect files and limits how deeply they nest on one creature. A build takes
 * the file's record from a small cache, makes an effect of that opcode from a blank item effect
 * and copies the record over it. The cache serves one creature and one tick at a time. Nesting
 * depths are counted in a separate map by creature id, raised and lowered by the guard object.
 */
#include "Tarsen/effects/CGameEffectFile.h"

#include <atomic>
#include <map>
#include <set>
#include <string>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/res/CResEffect.h"
#include "platform/CString.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/CResHelper.h"

namespace {

// What one name gave: its record, or nothing.
struct KeptRecord {
    // Stays FALSE after a failed read; the entry is kept all the same, so the name is not read
    // again until the cache is emptied.
    BOOL bLoaded = FALSE;
    CGameEffectBase record;
};

// The records are good for one creature's passes within one tick.
struct RecordCache {
    LONG nCreature = -1;
    DWORD nTick = 0;
    std::map<std::string, KeptRecord> records;
};

RecordCache& Cache()
{
    static RecordCache s_cache;
    return s_cache;
}

std::map<LONG, int>& Depths()
{
    static std::map<LONG, int> s_depths;
    return s_depths;
}

// Without a game the tick stays 0, so the cache is then emptied only by another creature or by
// ForgetRecords.
DWORD CurrentTick()
{
    COrvGame* pGame = Game();
    return pGame != nullptr ? pGame->m_worldTime.m_gameTime : 0;
}

// The reference points into the cache and is good only until the cache is next emptied.
const KeptRecord& ReadRecord(const CResRef& resource, LONG nCreature)
{
    RecordCache& cache = Cache();
    const DWORD nTick = CurrentTick();
    if (cache.nCreature != nCreature || cache.nTick != nTick) {
        cache.records.clear();
        cache.nCreature = nCreature;
        cache.nTick = nTick;
    }
    const std::string sName = resource.GetResRefBuffer().szName;
    auto found = cache.records.find(sName);
    if (found != cache.records.end())
        return found->second;
    KeptRecord& kept = cache.records[sName];
    CResHelper<CResEffect, TARSEN_RESTYPE_EFF> file;
    file.SetResRef(resource, FALSE, FALSE);
    if (file.Demand() != nullptr) {
        kept.bLoaded = file.GetRes()->GetRecord(kept.record);
        file.Release();
    }
    if (!kept.bLoaded) {
        // Outlives the cache, so a bad name is reported once and not again on each tick.
        static std::set<std::string> s_reported;
        if (s_reported.insert(sName).second) {
            CString sText;
            sText.Format("Effect file %s is missing or holds no effect", sName.c_str());
            SnReport(__LINE__, __FILE__, sText);
        }
    }
    return kept;
}

} // namespace

CGameEffect* CGameEffectFile::Build(const CResRef& resource, CGameSprite* pSprite)
{
    if (resource.IsEmpty())
        return nullptr;
    const KeptRecord& kept = ReadRecord(resource, pSprite != nullptr ? pSprite->GetId() : -1);
    // The range is checked before the opcode is cut to a WORD below; unchecked, 0x10001 would pass
    // as 1.
    if (!kept.bLoaded || kept.record.m_opcode >= CGAMEEFFECT_OPCODE_COUNT)
        return nullptr;
    ITEM_EFFECT blank;
    CGameEffect::ClearItemEffect(&blank, (WORD)kept.record.m_opcode);
    blank.res[0] = 0;
    CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&blank, POINT{-1, -1}, -1, POINT{-1, -1});
    if (pEffect == nullptr)
        return nullptr;
    // The blank only decides which class is made; the names are normalised after this copy because
    // it brings in the file's own.
    pEffect->CopyFromBase(kept.record);
    pEffect->m_resource.Normalize();
    pEffect->m_resource2.Normalize();
    pEffect->m_resource3.Normalize();
    pEffect->m_parentResource.Normalize();
    return pEffect;
}

void CGameEffectFile::ForgetRecords()
{
    Cache().records.clear();
    Cache().nCreature = -1;
}

CGameEffectFile::CDepthGuard::CDepthGuard(CGameSprite* pSprite) : m_nId(pSprite->GetId()), m_bEntered(FALSE)
{
    int& nDepth = Depths()[m_nId];
    // Eight guards can enter, taking the depth from 0 to 8; the ninth finds 8 and leaves the count
    // alone.
    if (nDepth >= CGAMEEFFECTFILE_MAX_DEPTH) {
        static std::atomic<BOOL> s_bReported{FALSE};
        if (!s_bReported.exchange(TRUE))
            SnReport(__LINE__, __FILE__, "Effect files apply one another more than 8 deep on one creature; the "
                                         "deeper ones are not applied");
        return;
    }
    ++nDepth;
    m_bEntered = TRUE;
}

CGameEffectFile::CDepthGuard::~CDepthGuard()
{
    // A guard that did not enter added nothing, so it must take nothing off.
    if (!m_bEntered)
        return;
    auto found = Depths().find(m_nId);
    // The last guard to leave erases the entry, so the map does not grow with every creature seen.
    if (found != Depths().end() && --found->second <= 0)
        Depths().erase(found);
}
