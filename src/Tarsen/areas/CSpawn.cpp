// A critter section: read once from its INI section, then asked to spawn by its event. The
// values are outside data: numbers are bounded where they count objects or index points.
#include "Tarsen/areas/CSpawn.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CSpawnCreature.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CVariable.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/scripts/CScript.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/CMemINISection.h"

namespace {

constexpr int SPAWN_SELECTOR_NUMBERS = 8; // EA, General, Race, Subrace, Class, Specific, Gender, Alignment

// The spawn file's own key names, as game data spells them: the selector of the creatures
// counted, the area they are counted in, the count limit and the condition variable.
constexpr LPCSTR KEY_COUNTED_SELECTOR = "counted";
constexpr LPCSTR KEY_COUNTED_AREA = "counted_area";
constexpr LPCSTR KEY_COUNT_LIMIT = "count_limit";
constexpr LPCSTR KEY_CONDITION_VARIABLE = "condition_var";
constexpr LPCSTR KEY_CONDITION_VALUE = "condition_value";
constexpr LPCSTR KEY_CONDITION_OPERATION = "condition_operation";
constexpr LPCSTR KEY_CONDITION_INCREMENT = "condition_increment";
// The script levels in the order their scripts are installed.
constexpr SHORT s_aScriptOrder[CSPAWN_SCRIPT_LEVELS] = {0, 3, 4, 5, 6, 1, 2};
// Indexed by script level, not by install order: entry 3 is script_special_2, although level 3 is
// installed second.
const char* const s_apszScriptKeys[CSPAWN_SCRIPT_LEVELS] = {"script_override", "script_special_1", "script_team",
                                                           "script_special_2", "script_combat",   "script_special_3",
                                                           "script_movement"};
// The order must match apFields in MakeCreature, where the same index picks the field to
// overwrite; index 3 is the class in both.
const char* const s_apszOverrideKeys[CSPAWN_OVERRIDES] = {"ai_ea",     "ai_general",   "ai_race",     "ai_class",
                                                         "ai_gender", "ai_specifics", "ai_alignment"};
const char* const s_apszDifficultyKeys[3] = {"area_diff_1", "area_diff_2", "area_diff_3"};

// Null means the key is absent, which lets Read keep a field's default and tell a missing key from
// an empty value. The pointer leads into the section's entry, so it is used at once and not kept.
const CString* Value(const CMemINISection& section, const char* pszKey)
{
    const CMemINIEntry* pEntry = section.FindKey(pszKey);
    return pEntry != nullptr ? &pEntry->m_sValue : nullptr;
}

// Whether the value begins with the word, without regard to case.
BOOL BeginsWith(const CString& sValue, const char* pszWord)
{
    const size_t nLength = strlen(pszWord);
    return (size_t)sValue.GetLength() >= nLength && strncasecmp(sValue.GetString(), pszWord, nLength) == 0;
}

// A random pick of n, n at least 1.
size_t Pick(size_t n)
{
    return n > 1 ? (size_t)CrtRand() % n : 0;
}

} // namespace

CSpawn::CSpawn(const CMemINISection& section) : m_sName(section.m_sName)
{
    // Read stops at the first failure and leaves the fields filled so far, so they can be relied
    // on only when m_bValid is set.
    m_bValid = Read(section);
}

// Takes two forms: text without '[' is a creature's name, and a bracketed list holds up to eight
// numbers. Numbers left out stay 0, those past the eighth are ignored, and a missing ']' fails the
// whole section.
BOOL CSpawn::ReadCountedSelector(const CString& sValue)
{
    const int nOpen = sValue.Find('[');
    if (nOpen < 0) {
        CString sName = sValue;
        sName.Trim();
        m_countedSelector = CAIObjectType();
        m_countedSelector.m_sName = sName;
        return TRUE;
    }
    const int nClose = sValue.Find(']', nOpen + 1);
    if (nClose < 0)
        return FALSE;
    const std::vector<CString> asNumbers = CSpawnIni::SplitList(sValue.Mid(nOpen + 1, nClose - nOpen - 1), FALSE);
    BYTE aValues[SPAWN_SELECTOR_NUMBERS] = {};
    for (size_t i = 0; i < asNumbers.size() && i < SPAWN_SELECTOR_NUMBERS; ++i)
        aValues[i] = (BYTE)CSpawnIni::ReadInteger(asNumbers[i]);
    m_countedSelector = CAIObjectType(aValues[0], aValues[1], aValues[2], aValues[3], aValues[4], aValues[5], aValues[6],
                                aValues[7], -1);
    return TRUE;
}

// Fails only on what the spawn cannot do without: an unreadable selector, limit, condition or
// quantity variable, no creature, or no source for its points. Other absent keys leave the field
// as it was initialised.
BOOL CSpawn::Read(const CMemINISection& section)
{
    if (const CString* pValue = Value(section, KEY_COUNTED_SELECTOR)) {
        if (!ReadCountedSelector(*pValue))
            return FALSE;
        m_bCountedSelector = TRUE;
    }
    if (const CString* pValue = Value(section, KEY_COUNTED_AREA)) {
        const std::vector<CString> asNumbers = CSpawnIni::SplitList(*pValue, FALSE);
        for (size_t i = 0; i < asNumbers.size() && i < 4; ++i)
            m_aCountArea[i] = CSpawnIni::ReadInteger(asNumbers[i]);
        // Four or more numbers are a rectangle, two or three a circle of x, y and radius, the
        // radius being 0 when left out. A single number sets neither flag, and CountMatching then
        // covers the whole area.
        m_bRectangle = asNumbers.size() >= 4;
        m_bCircle = asNumbers.size() == 2 || asNumbers.size() == 3;
        if (asNumbers.size() == 2)
            m_aCountArea[2] = 0;
    }
    if (const CString* pValue = Value(section, KEY_COUNT_LIMIT)) {
        // A value with a scope in front names a variable, which CreateCreatures looks up at each
        // spawn; a plain number is fixed here.
        if (CSpawnIni::FindScopeSeparator(*pValue) > 0) {
            if (!m_limitVar.Read(*pValue))
                return FALSE;
            m_bLimitVariable = TRUE;
        } else {
            m_nLimit = CSpawnIni::ReadInteger(*pValue);
        }
    }
    if (const CString* pValue = Value(section, KEY_CONDITION_VARIABLE)) {
        if (!m_conditionVar.Read(*pValue))
            return FALSE;
        m_bCondition = TRUE;
        if (const CString* pNumber = Value(section, KEY_CONDITION_VALUE))
            m_nConditionValue = CSpawnIni::ReadInteger(*pNumber);
        if (const CString* pOperation = Value(section, KEY_CONDITION_OPERATION)) {
            // Only the beginning of the word is compared, in any case; a word that matches none of
            // the three means not equal.
            m_nConditionOperation = BeginsWith(*pOperation, "greater_than") ? OPERATION_GREATER
                                    : BeginsWith(*pOperation, "less_than")  ? OPERATION_LESS
                                    : BeginsWith(*pOperation, "equal_to")   ? OPERATION_EQUAL
                                                                            : OPERATION_NOT_EQUAL;
        }
    }
    if (const CString* pValue = Value(section, KEY_CONDITION_INCREMENT))
        m_nConditionIncrement = CSpawnIni::ReadInteger(*pValue);
    for (int i = 0; i < 3; ++i)
        if (const CString* pValue = Value(section, s_apszDifficultyKeys[i]))
            m_aDifficulty[i] = CSpawnIni::ReadInteger(*pValue) > 0 ? 1 : 0;
    if (const CString* pValue = Value(section, "cre_file"))
        m_asCreatures = CSpawnIni::SplitList(*pValue, FALSE);
    // MakeCreature indexes this list without a check of its own, so an empty one must be refused
    // here.
    if (m_asCreatures.empty())
        return FALSE;
    if (const CString* pValue = Value(section, "create_qty")) {
        if (CSpawnIni::FindScopeSeparator(*pValue) > 0) {
            if (!m_quantityVar.Read(*pValue))
                return FALSE;
            m_bQuantityVariable = TRUE;
        } else {
            m_nQuantity = CSpawnIni::ReadInteger(*pValue);
        }
    } else {
        // Without a quantity the spawn fills up to the limit, so the absence is noted apart from a
        // quantity of 0.
        m_bNoQuantity = TRUE;
    }
    if (const CString* pValue = Value(section, "script_name"))
        m_sScriptName = *pValue;
    for (int i = 0; i < CSPAWN_OVERRIDES; ++i)
        if (const CString* pValue = Value(section, s_apszOverrideKeys[i]))
            m_aOverrides[i] = (BYTE)CSpawnIni::ReadInteger(*pValue);
    for (int i = 0; i < CSPAWN_SCRIPT_LEVELS; ++i)
        if (const CString* pValue = Value(section, s_apszScriptKeys[i]))
            m_asScripts[i] = *pValue;
    if (const CString* pValue = Value(section, "dialog"))
        m_asDialogs = CSpawnIni::SplitList(*pValue, FALSE);
    if (const CString* pValue = Value(section, "point_select")) {
        CString sMode = *pValue;
        sMode.MakeLower();
        // The first letter alone decides, after lowering the case; an empty value or an unknown
        // letter selects at random.
        const char ch = sMode.IsEmpty() ? 'r' : sMode[0];
        m_nSelectMode = ch == 's' ? SELECT_SEQUENTIAL : ch == 'i' ? SELECT_INDEXED : ch == 'e' ? SELECT_EXPLICIT
                                                                                                 : SELECT_RANDOM;
    }
    // Explicit mode takes its point from a variable at each spawn and does not read spawn_point.
    // The other modes choose from m_aPoints, which therefore needs at least one entry.
    if (m_nSelectMode == SELECT_EXPLICIT) {
        const CString* pValue = Value(section, "spawn_point_global");
        if (pValue == nullptr || !m_explicitPointVar.Read(*pValue))
            return FALSE;
        if (const CString* pFacing = Value(section, "spawn_facing_global"))
            m_explicitFacingVar.ReadScoped(*pFacing);
    } else {
        if (const CString* pValue = Value(section, "spawn_point"))
            m_aPoints = CSpawnIni::ReadPoints(*pValue);
        if (m_aPoints.empty())
            return FALSE;
    }
    if (const CString* pValue = Value(section, "Save_selected_point"))
        m_savePointVar.Read(*pValue);
    if (const CString* pValue = Value(section, "point_select_var"))
        m_indexVar.ReadScoped(*pValue);
    // The index variable is optional in the other modes, but indexed mode has nothing else to
    // choose by.
    if (m_nSelectMode == SELECT_INDEXED && !m_indexVar.IsSet())
        return FALSE;
    // The mere presence of these five keys turns them on; their values are not looked at.
    m_bAdvanceIndex = Value(section, "inc_spawn_point_index") != nullptr;
    m_bHoldPoint = Value(section, "hold_selected_point_key") != nullptr;
    m_bIgnoreSeen = Value(section, "ignore_can_see") != nullptr;
    m_bSafest = Value(section, "find_safest_point") != nullptr;
    m_bNoCreation = Value(section, "do_not_spawn") != nullptr;
    return TRUE;
}

// A variable that does not exist counts as 0, so "equal_to" with value 0 holds before anything has
// set it.
BOOL CSpawn::ConditionHolds()
{
    const CVariable* pVariable = m_conditionVar.Find();
    const LONG nValue = pVariable != nullptr ? pVariable->m_intValue : 0;
    switch (m_nConditionOperation) {
    case OPERATION_GREATER: return nValue > m_nConditionValue;
    case OPERATION_LESS: return nValue < m_nConditionValue;
    case OPERATION_EQUAL: return nValue == m_nConditionValue;
    default: return nValue != m_nConditionValue;
    }
}

LONG CSpawn::CountMatching(CGameArea* pArea)
{
    if (m_bCircle)
        return pArea->CountMatchingInCircle({m_aCountArea[0], m_aCountArea[1]}, m_aCountArea[2], m_countedSelector);
    RECT rArea{0, 0, pArea->m_nWidth, pArea->m_nHeight};
    if (m_bRectangle)
        rArea = {m_aCountArea[0], m_aCountArea[1], m_aCountArea[2], m_aCountArea[3]};
    return pArea->CountMatchingInRect(rArea, m_countedSelector);
}

// The right and bottom edges are outside: in an area 640 wide, x 639 is inside and x 640 is not.
BOOL CSpawn::IsInside(CGameArea* pArea, const CSpawnPoint& point)
{
    return point.x >= 0 && point.y >= 0 && point.x < pArea->m_nWidth && point.y < pArea->m_nHeight;
}

// Gives an index below the number of points, or 0 when there are none. Sequential mode, and
// indexed mode with m_bAdvanceIndex, move on with each call, so call it once per selection.
LONG CSpawn::NextPointIndex()
{
    const LONG nPoints = (LONG)m_aPoints.size();
    if (nPoints == 0)
        return 0;
    switch (m_nSelectMode) {
    case SELECT_RANDOM: return CrtRand() % nPoints;
    case SELECT_INDEXED: {
        // With 4 points a value of -1 gives (-1 + 4) % 4 = 3, the last point, and 6 gives 2.
        CVariable* pVariable = m_indexVar.Find();
        if (pVariable == nullptr)
            return 0;
        // A negative index counts from the end: the variable is outside data.
        const LONG nIndex = ((pVariable->m_intValue % nPoints) + nPoints) % nPoints;
        // The index was taken before this step, so the new value serves the next selection. The
        // sum is made unsigned because a signed one could overflow at the largest value.
        if (m_bAdvanceIndex)
            pVariable->m_intValue = (LONG)((DWORD)pVariable->m_intValue + 1);
        return nIndex;
    }
    default: {
        // With 3 points successive calls give 0, 1, 2, 0; a stored index that is out of range
        // starts again at 0.
        const LONG nIndex = m_nSequentialIndex >= 0 && m_nSequentialIndex < nPoints ? m_nSequentialIndex : 0;
        m_nSequentialIndex = nIndex + 1 < nPoints ? nIndex + 1 : 0;
        return nIndex;
    }
    }
}

// Leaves its choice in m_selected and returns 1; when no point qualifies it returns 0 and
// m_selected keeps its former value.
LONG CSpawn::SelectSpawnPoint(CGameArea* pArea)
{
    if (m_nSelectMode == SELECT_EXPLICIT) {
        const CVariable* pPoint = m_explicitPointVar.Find();
        // The high 16 bits are x and the low 16 bits y: 0x012C00C8 is the point 300, 200. A
        // missing variable gives 0, 0.
        const DWORD dwPacked = pPoint != nullptr ? (DWORD)pPoint->m_intValue : 0;
        CSpawnPoint point;
        point.x = (LONG)(dwPacked >> 16);
        point.y = (LONG)(dwPacked & 0xFFFF);
        const CVariable* pFacing = m_explicitFacingVar.Find();
        point.nFacing = pFacing != nullptr ? (pFacing->m_intValue & 15) : 0;
        m_selected = point;
        return 1;
    }
    const LONG nPoints = (LONG)m_aPoints.size();
    if (nPoints == 0)
        return 0;
    // Both passes below start here and wrap round: from 2 of 4 points they try 2, 3, 0, 1. Points
    // passed over do not advance the stored index.
    const LONG nFirst = NextPointIndex();
    LONG nViewX = 0;
    LONG nViewY = 0;
    pArea->m_cViewport.GetViewPosition(nViewX, nViewY);
    const RECT& rViewport = pArea->m_cViewport.GetViewportRect();
    const LONG nViewWidth = rViewport.right - rViewport.left;
    const LONG nViewHeight = rViewport.bottom - rViewport.top;
    auto onScreen = [&](const CSpawnPoint& point) {
        return point.x >= nViewX && point.x < nViewX + nViewWidth && point.y >= nViewY && point.y < nViewY + nViewHeight;
    };
    auto seen = [&](const CSpawnPoint& point) { return pArea->IsPointVisible(POINT{point.x, point.y}); };
    // The strict pass wants a point that is neither visible nor on screen. When there is none, the
    // ordinary pass still gets its chance.
    if (m_bSafest) {
        for (LONG i = 0; i < nPoints; ++i) {
            const CSpawnPoint& point = m_aPoints[(size_t)((nFirst + i) % nPoints)];
            if (!seen(point) && !onScreen(point)) {
                m_selected = point;
                return 1;
            }
        }
    }
    for (LONG i = 0; i < nPoints; ++i) {
        const CSpawnPoint& point = m_aPoints[(size_t)((nFirst + i) % nPoints)];
        // A point is refused only when it is both visible and on screen; with m_bIgnoreSeen the
        // first one is taken at once.
        if (m_bIgnoreSeen || !(seen(point) && onScreen(point))) {
            m_selected = point;
            return 1;
        }
    }
    return 0;
}

CGameSprite* CSpawn::MakeCreature(CGameArea* pArea)
{
    const CString& sFile = m_asCreatures[Pick(m_asCreatures.size())];
    const POINT pt{m_selected.x, m_selected.y};
    CGameSprite* pSprite = CSpawnCreature::Make(CResRef(sFile), 0, -1, 0, 0, 0xFFFFFF, pt,
                                                (SHORT)(m_selected.nFacing & 15));
    if (pSprite == nullptr)
        return nullptr;
    // The overrides go into a copy of the creature's type, so fields with override 0 keep their
    // own values; SetTypeAI then hands the whole type back.
    CAIObjectType typeAI(pSprite->GetAIType());
    BYTE* const apFields[CSPAWN_OVERRIDES] = {&typeAI.m_nEnemyAlly, &typeAI.m_nGeneral, &typeAI.m_nRace,
                                              &typeAI.m_nClass,     &typeAI.m_nGender,  &typeAI.m_nSpecific,
                                              &typeAI.m_nAlignment};
    for (int i = 0; i < CSPAWN_OVERRIDES; ++i)
        if (m_aOverrides[i] != 0)
            *apFields[i] = m_aOverrides[i];
    if (!m_sScriptName.IsEmpty()) {
        typeAI.m_sName = m_sScriptName;
        char* pszName = pSprite->GetScriptName();
        // Clearing the whole buffer and copying at most its length less one leaves a zero at the
        // end, even for a name that is too long.
        memset(pszName, 0, CGAMEAIBASE_SCRIPT_NAME_LENGTH);
        memcpy(pszName, m_sScriptName.GetString(),
               std::min<size_t>(CGAMEAIBASE_SCRIPT_NAME_LENGTH - 1, (size_t)m_sScriptName.GetLength()));
    }
    pSprite->SetTypeAI(typeAI, TRUE, TRUE);
    for (SHORT nLevel : s_aScriptOrder)
        if (!m_asScripts[nLevel].IsEmpty())
            pSprite->SetScript(nLevel, new CScript(CResRef(m_asScripts[nLevel])));
    if (!m_asDialogs.empty())
        pSprite->m_aDialog[0] = CResRef(m_asDialogs[Pick(m_asDialogs.size())]);
    CSpawnCreature::Place(pSprite, pArea, pt, m_selected.nFacing);
    if (!pSprite->GetScriptNameText().IsEmpty()) {
        pArea->GetObjectNameTable()->SetValue(pSprite->GetScriptNameText(), pSprite->GetId());
    }
    // Put down on a free cell: its footprint, its sight and the peers follow.
    pSprite->JumpToPoint(pt.x, pt.y, TRUE);
    return pSprite;
}

// Returns the number of creatures made, -1 when no point can be selected, and 0 when a condition
// forbids the spawn or none is made. The conditions come before the selection, so a refused spawn
// neither advances a point index nor overwrites the saved point.
LONG CSpawn::CreateCreatures(CGameArea* pArea)
{
    if (pArea == nullptr)
        return 0;
    const BYTE nPartyLevel = pArea->m_header.m_nPartyLevel;
    // With second and third levels of 5 and 9, party level 4 is band 0, 5 to 8 are band 1, and 9
    // and above band 2.
    const int nBand = nPartyLevel < pArea->m_header.m_nDifficultyLevel2   ? 0
                      : nPartyLevel < pArea->m_header.m_nDifficultyLevel3 ? 1
                                                                          : 2;
    if (m_aDifficulty[nBand] == 0)
        return 0;
    if (m_bCondition && !ConditionHolds())
        return 0;
    LONG nLimit = m_nLimit;
    if (m_bLimitVariable) {
        const CVariable* pVariable = m_limitVar.Find();
        if (pVariable == nullptr || pVariable->m_intValue < 1)
            return 0;
        nLimit = pVariable->m_intValue;
    }
    // Without a selector nothing is counted, and only a limit below 1 stops the spawn here.
    const LONG nCount = m_bCountedSelector ? CountMatching(pArea) : 0;
    if (nCount >= nLimit)
        return 0;
    LONG nQuantity = m_nQuantity;
    if (m_bNoQuantity) {
        // A limit of 5 with 3 already counted asks for 2; the check above keeps this at 1 or more.
        nQuantity = nLimit - nCount;
    } else if (m_bQuantityVariable) {
        const CVariable* pVariable = m_quantityVar.Find();
        if (pVariable == nullptr || pVariable->m_intValue < 1)
            return 0;
        nQuantity = pVariable->m_intValue;
    }
    // Area data may ask for any number: never more than the limit.
    nQuantity = std::min(nQuantity, nLimit);
    if (!SelectSpawnPoint(pArea))
        return -1;
    // Packs the point the way SelectSpawnPoint unpacks it in explicit mode, so another spawn can
    // use the variable as its point.
    if (CVariable* pSave = m_savePointVar.Find())
        pSave->m_intValue = (LONG)(((DWORD)m_selected.x << 16) | ((DWORD)m_selected.y & 0xFFFF));
    // Placed after the save, so a section with do_not_spawn still selects and stores a point.
    if (m_bNoCreation)
        return 0;
    m_nSequentialIndex = 0;
    LONG nCreated = 0;
    // Counts attempts, not creatures: a quantity of 3 that meets one outside point makes at most
    // 2.
    for (LONG i = 0; i < nQuantity; ++i) {
        if (!IsInside(pArea, m_selected)) {
            // Area data may name any place: no creature stands outside the area.
            CString sLine;
            sLine.Format("Spawn %s: point %d,%d lies outside area %s; skipped", m_sName.GetString(),
                         (int)m_selected.x, (int)m_selected.y, pArea->m_resRef.FormatResRef().GetString());
            SnReport(__LINE__, __FILE__, sLine.GetString());
            if (!m_bHoldPoint)
                SelectSpawnPoint(pArea);
            continue;
        }
        if (MakeCreature(pArea) == nullptr)
            break;
        // Applied for each creature: an increment of 1 and three creatures add 3. The condition
        // itself was tested once, before the loop, so the change affects later spawns and not this
        // one.
        if (m_bCondition)
            if (CVariable* pVariable = m_conditionVar.Find())
                pVariable->m_intValue = (LONG)((DWORD)pVariable->m_intValue + (DWORD)m_nConditionIncrement);
        ++nCreated;
        // A held point puts the whole group on one spot. Otherwise each creature gets a new
        // selection, and if that fails the next one uses the previous point.
        if (!m_bHoldPoint)
            SelectSpawnPoint(pArea);
    }
    return nCreated;
}
