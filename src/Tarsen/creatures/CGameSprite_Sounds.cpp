// The animation's frame sounds from the game's sound table, and the footstep of the ground
// under the creature. The table is outside data: any number of names, frames that are no
// numbers and lists of unequal lengths are taken as far as they go.
#include "Tarsen/creatures/CGameSprite.h"

#include <cstdlib>

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "sarnic/res/CMemINI.h"

namespace {

// The ten list keys in list order; the first four are the attack lists.
const char* const s_apszSoundKeys[CGameSprite::ANIMATION_SOUND_LISTS] = {
    "att1", "att2", "att3", "att4", "btlcry", "damage", "death", "fidget", "selected", "fall"};
// The flag each list after the attacks sets (att1 sets flag 0).
constexpr int CGAMESPRITE_FIRST_FLAGGED_LIST = 4;

// The text before the first comma; the text after it stays in sList. Without a comma the
// whole text is taken.
CString TakePiece(CString& sList)
{
    const int nComma = sList.Find(',');
    CString sPiece;
    if (nComma < 0) {
        sPiece = sList;
        sList = CString();
    } else {
        sPiece = sList.Left(nComma);
        sList = sList.Mid(nComma + 1);
    }
    sPiece.Trim();
    return sPiece;
}

LONG FrameNumber(const CString& sFrame)
{
    // Leading digits only, as a decimal reader takes them; anything else is frame 0.
    return (LONG)std::strtol(sFrame.GetString(), nullptr, 10);
}

} // namespace

void CGameSprite::ParseAnimationSoundList(const CMemINIEntry& entry, const CMemINIEntry* pFrames)
{
    int nList = -1;
    for (int i = 0; i < ANIMATION_SOUND_LISTS && nList < 0; ++i)
        if (entry.m_sKey.CompareNoCase(s_apszSoundKeys[i]) == 0)
            nList = i;
    if (nList < 0)
        return;
    CString sNames = entry.m_sValue;
    if (sNames.IsEmpty() || sNames.Right(1) != ",")
        sNames += ",";
    CString sFrames = pFrames != nullptr ? pFrames->m_sValue : CString();
    if (!sFrames.IsEmpty() && sFrames.Right(1) != ",")
        sFrames += ",";
    std::vector<CAnimationSound>& aList = m_animationSoundLists[nList];
    while (!sNames.IsEmpty()) {
        const CString sName = TakePiece(sNames);
        const CString sFrame = sFrames.Find(',') >= 0 ? TakePiece(sFrames) : CString();
        if (!sName.IsEmpty())
            aList.push_back(CAnimationSound{sName, sFrame.IsEmpty() ? 0 : FrameNumber(sFrame)});
    }
}

void CGameSprite::LoadAnimationSounds(CMemINI& soundTable)
{
    memset(m_animationSoundEnabled, 0, sizeof(m_animationSoundEnabled));
    for (std::vector<CAnimationSound>& aList : m_animationSoundLists)
        aList.clear();
    if (m_animation == nullptr)
        return;
    CString sSection;
    m_animation->GetRangeResRef(sSection, 0);
    CMemINISection* pSection = sSection.IsEmpty() ? nullptr : soundTable.FindSection(sSection);
    if (pSection == nullptr)
        return;
    const auto parse = [this, pSection](int nList) {
        const CMemINIEntry* pEntry = pSection->FindKey(s_apszSoundKeys[nList]);
        if (pEntry == nullptr || pEntry->m_sValue.IsEmpty())
            return FALSE;
        ParseAnimationSoundList(*pEntry, pSection->FindKey(CString(s_apszSoundKeys[nList]) + "frame"));
        return TRUE;
    };
    if (parse(0)) {
        m_animationSoundEnabled[0] = 1;
        for (int nList = 1; nList < CGAMESPRITE_FIRST_FLAGGED_LIST; ++nList)
            parse(nList);
    }
    for (int nList = CGAMESPRITE_FIRST_FLAGGED_LIST; nList < ANIMATION_SOUND_LISTS; ++nList)
        if (parse(nList))
            m_animationSoundEnabled[nList - CGAMESPRITE_FIRST_FLAGGED_LIST + 1] = 1;
}

void CGameSprite::UpdateWalkingSound()
{
    m_nFootstepStep = 0;
    m_nFootstepIndex = 0;
    if (m_animation == nullptr || m_pArea == nullptr)
        return;
    const POINT cell = CellOfPoint(m_pos);
    // Off the map the terrain reads as code 0.
    const BYTE nCode = m_pArea->m_search.GetTerrainCode(cell.x, cell.y);
    const CString sName = m_animation->GetWalkingSound(nCode);
    CSound& sound = m_footstepSounds[0];
    CResRef resRef(sName);
    resRef.Normalize();
    if (resRef == sound.GetResRef())
        return;
    // The old name's request goes with the holder's change; the new one is asked for now so
    // that the first step finds it loaded.
    sound.SetResRef(resRef);
    CResWave* pWave = sound.m_cResHelper.GetRes();
    if (pWave == nullptr) {
        sound.SetResRef(CResRef()); // no such resource: no name either
        return;
    }
    pWave->Request();
    sound.m_cResHelper.m_bKeepRequested = TRUE;
}
