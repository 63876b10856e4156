// The action bar's states: the state table, the stack of states to return to, the list states'
// button list, and the leader queries the fill and the states share. Everything here runs on
// the update thread; the leader is reached by id and let go before each operation returns.
// Busy answers (4 and 5) are retried a bounded number of times, yielding between tries, so
// that a holder that never lets go costs the bar one refresh, not the update thread.
#include "Tarsen/ui/COrvButtonArray.h"
#include "Tarsen/TarsenScreens.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/CScreenBase.h"
#include "sarnic/core/SnUtil.h"
#include "platform/Log.h"
#include "platform/Timing.h"

namespace {

// The limit counts tries for one hold, not for a whole refresh: an operation that shares the
// leader several times starts a new count each time.
constexpr int BUTTONARRAY_TRIES = 64;
constexpr LONG BUTTONARRAY_STATE_FIRST = 101;
constexpr LONG BUTTONARRAY_STATE_LAST = 123;
// List entries take types 21 to 32, one for each of the twelve buttons, which ends just below the
// scroll types 33 and 34.
constexpr LONG BUTTONARRAY_TYPE_LIST_FIRST = 21;
constexpr LONG BUTTONARRAY_TYPE_SCROLL_LEFT = 33;
constexpr LONG BUTTONARRAY_TYPE_SCROLL_RIGHT = 34;

// Class ids of the spell-casting classes, and their class-spell list by caster index.
constexpr BYTE CLASS_BARD = 2;
constexpr BYTE CLASS_CLERIC = 3;
constexpr BYTE CLASS_DRUID = 4;
constexpr BYTE CLASS_PALADIN = 7;
constexpr BYTE CLASS_RANGER = 8;
constexpr BYTE CLASS_SORCERER = 10;
constexpr BYTE CLASS_WIZARD = 11;
// LeaderCastsSpells tests the leader against these. A leader with none of them gets no button 36
// in state 117.
constexpr BYTE CASTING_CLASSES[] = {CLASS_BARD,   CLASS_CLERIC,   CLASS_DRUID, CLASS_PALADIN,
                                    CLASS_RANGER, CLASS_SORCERER, CLASS_WIZARD};

// Does nothing until there is a world screen and the active engine has a video mode.
void KillWorldToolTip()
{
    if (CScreenBase* pWorld = ScreenBaseOf<CScreenWorld>()) {
        CEngine* pActive = g_pTarsenSarnic->GetActiveEngine();
        if (pActive != nullptr && pActive->pVidMode != nullptr)
            pWorld->m_cUIManager.KillToolTip();
    }
}

// Null before the application object exists or while it has no game. The sharing functions treat
// that as having no leader.
COrvGame* BarGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

BOOL StateShowsList(LONG nState)
{
    // These are the states for which SetState builds m_aButtonList. State 108 uses the list entry
    // types too but has no list built. A state added here also needs a kind in ListKindOfState and
    // a case in FillStateTypes.
    return (nState >= 101 && nState <= 107) || nState == 113 || nState == 122 || nState == 123;
}

// The list kind each list state builds (0: state 123 builds the feat's use levels).
int ListKindOfState(LONG nState)
{
    // Paired states share a kind. 104 and 105 differ only through the bItemAbilities argument
    // SetState passes, which is TRUE for 104.
    switch (nState) {
    case 101:
        return 1;
    case 102:
    case 103:
        return 2;
    case 104:
    case 105:
        return 3;
    case 106:
    case 107:
        return 4;
    case 113:
    case 122:
        return 6;
    default:
        return 0;
    }
}

// States whose scroll offset starts again when they are entered.
BOOL StateResetsScroll(LONG nState)
{
    // State 101 is absent because its list has no scroll buttons.
    return (nState >= 102 && nState <= 107) || nState == 113 || (nState >= 115 && nState <= 116) ||
           (nState >= 118 && nState <= 120) || nState == 122 || nState == 123;
}

} // namespace

COrvButtonArray::COrvButtonArray()
{
    // m_aButtonTypes has no initializer of its own, and SetState copies and compares it, so it
    // must be filled first.
    std::fill(std::begin(m_aButtonTypes), std::end(m_aButtonTypes), CORVBUTTONARRAY_TYPE_EMPTY);
    SetState(STATE_NONE, FALSE);
}

COrvButtonArray::~COrvButtonArray()
{
    FreeButtonList();
}

CGameSprite* COrvButtonArray::ShareSprite(LONG nId, BOOL bRetry, BYTE nThread)
{
    COrvGame* pGame = BarGame();
    if (pGame == nullptr || nId == -1)
        return nullptr;
    // A success returns with the hold still open, and the caller must end it with FreeSprite. Only
    // SHARED and DENIED are worth another try, since the holder may let go; any other answer ends
    // the loop at once.
    for (int nTry = 0; nTry < BUTTONARRAY_TRIES; ++nTry) {
        CGameObject* pObject = nullptr;
        const BYTE nResult = pGame->GetObjectArray().GetShare(nId, nThread, &pObject, -1);
        if (nResult == CGameObjectArray::SUCCESS) {
            // The id may name an object that is not a creature. Its hold is ended here, because
            // the caller gets null and will not free anything.
            if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
                return static_cast<CGameSprite*>(pObject);
            pGame->GetObjectArray().FreeShare(nId, nThread, -1);
            return nullptr;
        }
        if (!bRetry || (nResult != CGameObjectArray::SHARED && nResult != CGameObjectArray::DENIED))
            return nullptr;
        Sleep(0);
    }
    return nullptr;
}

CGameSprite* COrvButtonArray::ShareLeader(LONG& nId, BOOL bRetry, BYTE nThread)
{
    COrvGame* pGame = BarGame();
    // nId is written even when the hold fails. Callers hand this same id to FreeSprite, so the
    // release reaches the creature that was shared even if the selection has a new leader by then.
    nId = pGame != nullptr ? pGame->GetGroup()->GetLeader() : -1;
    return ShareSprite(nId, bRetry, nThread);
}

// The id and nThread must be those the hold was taken with.
void COrvButtonArray::FreeSprite(LONG nId, BYTE nThread)
{
    if (COrvGame* pGame = BarGame())
        pGame->GetObjectArray().FreeShare(nId, nThread, -1);
}

BOOL COrvButtonArray::DoubleSize() const
{
    // Without a world screen the answer is FALSE, which lets the constructor call SetState before
    // any screen exists.
    const CScreenBase* pWorld = ScreenBaseOf<CScreenWorld>();
    return pWorld != nullptr && pWorld->m_cUIManager.m_bDoubleSize;
}

BOOL COrvButtonArray::SetState(LONG nState, BOOL bPush, BOOL bRefresh)
{
    const BOOL bDouble = DoubleSize();
    m_cHighlightFaces.SetResRefDoubleSize(CResRef("GUIBTBUT"), bDouble);
    m_cActionFaces.SetResRefDoubleSize(CResRef("GUIBTACT"), bDouble);
    // State and types are copied before anything changes, for the tooltip comparison near the end.
    const LONG nStateBefore = m_nState;
    LONG aTypesBefore[CORVBUTTONARRAY_NUM_BUTTONS];
    std::copy(std::begin(m_aButtonTypes), std::end(m_aButtonTypes), aTypesBefore);
    // The old list goes first, so a build that fails below leaves an empty list and not the
    // entries of the state before.
    FreeButtonList();
    // Going from 114 to 102 with bPush keeps 114; going from 102 to 102 keeps nothing, so a later
    // pop does not land on the same state. This has to run while m_nState still holds the old
    // state.
    if (bPush && nState != m_nState && m_nState != STATE_NONE) {
        if (m_aStateStack.size() < CORVBUTTONARRAY_MAX_STACK)
            m_aStateStack.push_back(m_nState);
        else
            LogPrintf("Action bar: state %d not kept, the stack holds %d already\n", (int)m_nState,
                      (int)m_aStateStack.size());
    }
    if (nState < BUTTONARRAY_STATE_FIRST || nState > BUTTONARRAY_STATE_LAST)
        nState = STATE_NONE;
    // State 117's row depends on whether the leader casts, so it is refused while the leader
    // cannot be had. This query makes a single try; the answer itself is read again in
    // FillStateTypes.
    if (nState == STATE_CUSTOMIZE) {
        BOOL bCasts = FALSE;
        if (!LeaderCastsSpells(bCasts))
            return FALSE;
    }
    // The weapon set is read before FillStateTypes works out the two weapon types of state 114
    // from it.
    if (nState == STATE_CHARACTER)
        UpdateWeaponSetIndex();
    // States 102 and 103 list the spells of m_nCurrentSelectedSpellClass, so the caller must have
    // set a class before entering them.
    if ((nState == 102 || nState == 103) && m_nCurrentSelectedSpellClass == 0)
        SnAssert(__LINE__, __FILE__, "m_nCurrentSelectedSpellClass != CAIOBJECT_CLASS_NONE", nullptr);
    // The list must be built before FillStateTypes, because FillListTypes decides from its size
    // whether scroll buttons are needed.
    if (StateShowsList(nState)) {
        if (nState == 123)
            BuildFeatLevelList();
        else
            BuildButtonList(ListKindOfState(nState), nState == 104);
    }
    // The test against the old m_nState makes this a reset on entry only: a refresh of the same
    // state keeps the player's place in a long list.
    if (StateResetsScroll(nState) && nState != m_nState)
        m_nScrollOffset = 0;
    FillStateTypes(nState);
    m_nState = nState;
    ++m_nLayouts;
    // A leader's status pass refreshes the bar many times a second: only a refresh that changed
    // the bar takes the tooltip the pointer rests on, or no tooltip of the bar would ever show.
    if (!bRefresh || nState != nStateBefore ||
        !std::equal(std::begin(m_aButtonTypes), std::end(m_aButtonTypes), aTypesBefore))
        KillWorldToolTip();
    // Runs last, once types, list, scroll offset and state agree. Its answer is not passed on:
    // SetState returns TRUE even when the leader could not be shared and the buttons kept their
    // look.
    UpdateButtons();
    return TRUE;
}

void COrvButtonArray::FillListTypes()
{
    // With 13 entries button 0 scrolls left, buttons 1 to 10 take types 21 to 30 and button 11
    // scrolls right. With 12 or fewer there is no scrolling and the types run from 21 to 32.
    if (m_bHasButtonList && m_aButtonList.size() > (size_t)CORVBUTTONARRAY_NUM_BUTTONS) {
        m_aButtonTypes[0] = BUTTONARRAY_TYPE_SCROLL_LEFT;
        for (int i = 1; i < CORVBUTTONARRAY_NUM_BUTTONS - 1; ++i)
            m_aButtonTypes[i] = BUTTONARRAY_TYPE_LIST_FIRST + i - 1;
        m_aButtonTypes[CORVBUTTONARRAY_NUM_BUTTONS - 1] = BUTTONARRAY_TYPE_SCROLL_RIGHT;
        return;
    }
    for (int i = 0; i < CORVBUTTONARRAY_NUM_BUTTONS; ++i)
        m_aButtonTypes[i] = BUTTONARRAY_TYPE_LIST_FIRST + i;
}

void COrvButtonArray::FillClassButtons(LONG* pTypes)
{
    int n = 0;
    // Buttons are packed from the left, so a class without spells leaves no gap. At most eight are
    // added, one for each class and a second for the cleric, which fits the row of twelve. Each
    // class query shares and frees the leader by itself.
    auto add = [&](LONG nType) { pTypes[n++] = nType; };
    if (LeaderHasClassSpells(CLASS_BARD))
        add(50);
    if (LeaderHasClassSpells(CLASS_CLERIC)) {
        add(51);
        add(57);
    }
    const struct {
        BYTE nClass;
        LONG nType;
    } aRest[] = {{CLASS_DRUID, 52}, {CLASS_PALADIN, 53}, {CLASS_RANGER, 54}, {CLASS_SORCERER, 55}, {CLASS_WIZARD, 56}};
    for (const auto& entry : aRest)
        if (LeaderHasClassSpells(entry.nClass))
            add(entry.nType);
}

void COrvButtonArray::FillStateTypes(LONG nState)
{
    LONG aTypes[CORVBUTTONARRAY_NUM_BUTTONS];
    // Cases below set only the buttons they use; the rest stay empty and not left over from the
    // state before.
    std::fill(std::begin(aTypes), std::end(aTypes), CORVBUTTONARRAY_TYPE_EMPTY);
    switch (nState) {
    case 101:
    case 102:
    case 103:
    case 104:
    case 105:
    case 106:
    case 107:
    case 113:
    case 122:
    case 123:
        // State 101's list has no scroll buttons.
        if (nState == 101) {
            for (int i = 0; i < CORVBUTTONARRAY_NUM_BUTTONS; ++i)
                m_aButtonTypes[i] = BUTTONARRAY_TYPE_LIST_FIRST + i;
        } else {
            FillListTypes();
        }
        return;
    case 108:
        for (int i = 0; i < CORVBUTTONARRAY_NUM_BUTTONS; ++i)
            aTypes[i] = BUTTONARRAY_TYPE_LIST_FIRST + i;
        break;
    case 110: {
        const LONG aGroup[] = {7, 8, 15, 16, 17, 18, 19, 20};
        std::copy(std::begin(aGroup), std::end(aGroup), aTypes);
        break;
    }
    // Weapon set 2 gives types 64 and 65. The nine custom buttons follow from index 3 and fill the
    // row exactly to index 11.
    case 114:
        aTypes[0] = 7;
        aTypes[1] = 60 + 2 * m_nWeaponSet;
        aTypes[2] = 61 + 2 * m_nWeaponSet;
        std::copy(std::begin(m_aCustomButtons), std::end(m_aCustomButtons), aTypes + 3);
        break;
    case 115:
    case 116: {
        const LONG aThief[] = {11, 4, 12, 119, 13};
        std::copy(std::begin(aThief), std::end(aThief), aTypes);
        break;
    }
    case 117: {
        BOOL bCasts = FALSE;
        // The result is not checked: if the leader cannot be had, bCasts is FALSE and the row is
        // laid out without button 36.
        LeaderCastsSpells(bCasts);
        const LONG nSongs = IsLeaderBard() ? 40 : CORVBUTTONARRAY_TYPE_EMPTY;
        aTypes[0] = 35;
        // Without spells the other buttons move one place left to close the gap. Types 41 and 42
        // keep the last two places either way.
        if (bCasts) {
            const LONG aRow[] = {36, 37, 38, 39, nSongs};
            std::copy(std::begin(aRow), std::end(aRow), aTypes + 1);
        } else {
            const LONG aRow[] = {37, 38, 39, nSongs};
            std::copy(std::begin(aRow), std::end(aRow), aTypes + 1);
        }
        aTypes[10] = 41;
        aTypes[11] = 42;
        break;
    }
    case 118:
    case 119:
        FillClassButtons(aTypes);
        break;
    case 120:
        aTypes[0] = 80;
        aTypes[1] = 81;
        aTypes[2] = 82;
        break;
    case 121: {
        // The four weapon sets as pairs, each followed by an empty button.
        const LONG aWeapons[] = {60, 61, 100, 62, 63, 100, 64, 65, 100, 66, 67, 100};
        std::copy(std::begin(aWeapons), std::end(aWeapons), aTypes);
        break;
    }
    // States without a case, which are 0, 109, 111 and 112, show twelve empty buttons.
    default:
        break;
    }
    std::copy(std::begin(aTypes), std::end(aTypes), m_aButtonTypes);
}

BOOL COrvButtonArray::PopState()
{
    if (m_aStateStack.empty())
        return TRUE;
    // The state leaves the stack before it is entered, and is entered without a push, so going
    // back never grows the stack.
    const LONG nState = m_aStateStack.back();
    m_aStateStack.pop_back();
    SetState(nState, FALSE);
    return TRUE;
}

void COrvButtonArray::ReturnFromState(BOOL bToBase)
{
    if (m_aStateStack.empty())
        return;
    if (!bToBase) {
        PopState();
        return;
    }
    // With 114, 117 and 102 kept, a plain return enters 102 and leaves two behind, while bToBase
    // enters 114 and leaves none. The state is copied first because clear destroys the element.
    const LONG nState = m_aStateStack.front();
    m_aStateStack.clear();
    SetState(nState, FALSE);
}

BYTE COrvButtonArray::FindButton(LONG nType) const
{
    // A disabled button is passed over and the search goes on, so a later enabled button of the
    // same type is still found.
    for (int i = 0; i < CORVBUTTONARRAY_NUM_BUTTONS; ++i)
        if (m_aButtonTypes[i] == nType && !m_aButtons[i].m_bDisabled)
            return (BYTE)i;
    return CORVBUTTONARRAY_NOT_FOUND;
}

void COrvButtonArray::SetCustomButtons(const DWORD* pButtonList)
{
    // The array carries no length: the caller answers for nine readable entries. The bar changes
    // only its stored types here; they show at the next SetState for state 114.
    if (pButtonList == nullptr)
        SnAssert(__LINE__, __FILE__, "pButtonList != NULL", nullptr);
    for (int i = 0; i < CORVBUTTONARRAY_NUM_CUSTOM_BUTTONS; ++i)
        m_aCustomButtons[i] = (LONG)pButtonList[i];
}

void COrvButtonArray::SetWeaponSetIndex(BYTE nIndex)
{
    if (nIndex >= CORVBUTTONARRAY_NUM_WEAPON_SETS)
        SnAssert(__LINE__, __FILE__, "nIndex < CCREATUREFILEEQUIPMENT21_WEAPON_NUM_SETS", nullptr);
    m_nWeaponSet = nIndex;
}

BOOL COrvButtonArray::SetCustomButtonsChecked(const DWORD* pButtonList, size_t nCount)
{
    // A list longer than nine is accepted and its extra entries are ignored.
    if (pButtonList == nullptr || nCount < (size_t)CORVBUTTONARRAY_NUM_CUSTOM_BUTTONS) {
        LogPrintf("Action bar: custom buttons refused (%d given)\n", (int)nCount);
        return FALSE;
    }
    SetCustomButtons(pButtonList);
    return TRUE;
}

BOOL COrvButtonArray::SetWeaponSetIndexChecked(DWORD nIndex)
{
    // The range is tested on the full DWORD before the cast, since 256 cut down to a BYTE would
    // pass as set 0.
    if (nIndex >= (DWORD)CORVBUTTONARRAY_NUM_WEAPON_SETS) {
        LogPrintf("Action bar: weapon set %u refused\n", (unsigned)nIndex);
        return FALSE;
    }
    SetWeaponSetIndex((BYTE)nIndex);
    return TRUE;
}

void COrvButtonArray::UpdateWeaponSetIndex()
{
    LONG nId = -1;
    // Without a leader the bar keeps the set it had.
    CGameSprite* pSprite = ShareLeader(nId, TRUE);
    if (pSprite == nullptr)
        return;
    // A set past the last one can only come from damaged data; the bar keeps its own.
    if (pSprite->m_selectedWeaponSet < CORVBUTTONARRAY_NUM_WEAPON_SETS)
        m_nWeaponSet = pSprite->m_selectedWeaponSet;
    FreeSprite(nId);
}

BOOL COrvButtonArray::BuildButtonList(int nKind, BOOL bItemAbilities)
{
    // The list holds its own entries, so it stays usable after the leader is let go. If the leader
    // cannot be shared, the list stays empty, as SetState freed it just before.
    LONG nId = -1;
    CGameSprite* pSprite = ShareLeader(nId, TRUE);
    if (pSprite == nullptr)
        return FALSE;
    COrvGame* pGame = BarGame();
    BOOL bBuilt = TRUE;
    switch (nKind) {
    case 1:
        // m_nSelectedIndex picks the weapon slot whose item abilities are listed, so it must be
        // set before state 101 is entered.
        m_aButtonList = pSprite->GetItemAbilityButtons(CGameSpriteEquipment::SLOT_WEAPON + m_nSelectedIndex, 1, -1);
        break;
    case 2:
        // A domain list needs both the cleric class and a domain value. A value left over from
        // earlier is ignored once another class is selected.
        if (m_nCurrentSelectedSpellClass == CLASS_CLERIC && m_nDomainValue != 0)
            m_aButtonList = pSprite->GetDomainSpellButtons(CLASS_CLERIC, (DWORD)m_nDomainValue);
        else
            m_aButtonList = pSprite->GetClassSpellButtons(m_nCurrentSelectedSpellClass);
        break;
    case 3:
        // State 104 lists the abilities of one chosen item only with the quick item option on;
        // otherwise it shows the same quick item list as state 105.
        if (bItemAbilities && pGame != nullptr && pGame->m_cOptions.m_bQuickItemMapping)
            m_aButtonList = pSprite->GetItemAbilityButtons(CGameSpriteEquipment::SLOT_MISC + m_nSelectedIndex, 3, -1);
        else
            m_aButtonList = pSprite->GetQuickItemButtons(FALSE);
        break;
    case 4:
        m_aButtonList = pSprite->GetInnateButtons();
        break;
    case 6:
        m_aButtonList = pSprite->GetSongButtons();
        break;
    default:
        // A kind without a builder leaves m_bHasButtonList FALSE, so FillListTypes offers no
        // scrolling.
        bBuilt = FALSE;
        break;
    }
    m_bHasButtonList = bBuilt;
    FreeSprite(nId);
    return bBuilt;
}

BOOL COrvButtonArray::BuildFeatLevelList()
{
    LONG nId = -1;
    CGameSprite* pSprite = ShareLeader(nId, TRUE);
    if (pSprite == nullptr)
        return FALSE;
    COrvGame* pGame = BarGame();
    BOOL bBuilt = FALSE;
    // The ability name and the feat must both match. A leader without the feat gets no list even
    // if m_featAbility still names its ability from an earlier choice.
    const BOOL bPowerAttack = m_featAbility == CResRef("SPIN275") && pSprite->HasFeat(47);
    const BOOL bExpertise = m_featAbility == CResRef("SPIN276") && pSprite->HasFeat(19);
    if ((bPowerAttack || bExpertise) && pGame != nullptr) {
        int nBonus = 0, nAttacks = 0, nStep = 0;
        pGame->m_cRuleTables.GetBaseAttackBonus(pSprite, nBonus, nAttacks, nStep, FALSE);
        // The attack bonus limits the levels to 0 through 5, and one more than that is asked for:
        // a bonus of 3 asks for 4, a bonus of 9 for 6 and a negative one for 1.
        const int nLevels = std::clamp(nBonus, 0, 5);
        m_aButtonList = pSprite->GetAbilityLevelButtons(m_featAbility, nLevels + 1);
        bBuilt = TRUE;
    }
    m_bHasButtonList = bBuilt;
    FreeSprite(nId);
    return bBuilt;
}

BOOL COrvButtonArray::LeaderCastsSpells(BOOL& bCasts)
{
    // Two answers: the return value tells whether the leader was reached, and bCasts is meaningful
    // only when it was. The share is tried once, without retries.
    bCasts = FALSE;
    LONG nId = -1;
    CGameSprite* pSprite = ShareLeader(nId, FALSE);
    if (pSprite == nullptr)
        return FALSE;
    const CAIObjectType& type = pSprite->GetAIType();
    for (BYTE nClass : CASTING_CLASSES)
        if (type.IsClassValid(nClass))
            bCasts = TRUE;
    FreeSprite(nId);
    return TRUE;
}

BOOL COrvButtonArray::IsLeaderBard()
{
    LONG nId = -1;
    CGameSprite* pSprite = ShareLeader(nId, TRUE);
    if (pSprite == nullptr)
        return FALSE;
    // A multiclass leader counts too, as long as bard is among the classes IsClassValid accepts.
    const BOOL bBard = pSprite->GetAIType().IsClassValid(CLASS_BARD);
    FreeSprite(nId);
    return bBard;
}

BOOL COrvButtonArray::LeaderHasClassSpells(BYTE nClass)
{
    const int nCaster = COrvGame::GetSpellCasterIndex(nClass);
    // A class that does not cast has no valid caster index, and this check keeps it from indexing
    // m_spells. It also comes before the leader is shared, so it costs no hold.
    if (nCaster < 0 || nCaster >= CSPELLLIST_NUM_CLASSES)
        return FALSE;
    LONG nId = -1;
    CGameSprite* pSprite = ShareLeader(nId, TRUE);
    if (pSprite == nullptr)
        return FALSE;
    const BOOL bHas = pSprite->m_spells[nCaster].m_nHighestLevel > 0;
    FreeSprite(nId);
    return bHas;
}

BOOL COrvButtonArray::IsButtonTypeAllowed(LONG nType)
{
    // Turns a button type into its index in m_aDisabledButtons. Type 72 gives 3 + 2 = 5, type 110
    // gives 13 and type 98 gives 31 + 8 = 39. A type outside these ranges keeps -1 and is allowed
    // without asking the leader.
    int nKind = -1;
    if (nType == 11)
        nKind = 0;
    else if (nType == 12)
        nKind = 1;
    else if (nType == 3)
        nKind = 2;
    else if (nType >= 70 && nType <= 78)
        nKind = 3 + (int)(nType - 70);
    else if (nType == 2)
        nKind = 12;
    else if (nType >= 110 && nType <= 118)
        nKind = 13 + (int)(nType - 110);
    else if (nType >= 90 && nType <= 98)
        nKind = 31 + (int)(nType - 90);
    if (nKind < 0)
        return TRUE;
    LONG nId = -1;
    CGameSprite* pSprite = ShareLeader(nId, TRUE);
    if (pSprite == nullptr)
        return TRUE;
    const BOOL bAllowed = pSprite->m_derivedStats.m_aDisabledButtons[nKind] == 0;
    FreeSprite(nId);
    return bAllowed;
}

BOOL COrvButtonArray::HasActiveFeatAbility(const CGameSprite* pSprite)
{
    if (pSprite == nullptr)
        SnAssert(__LINE__, __FILE__, "pSprite != NULL", nullptr);
    // HasFeat is asked first, so the use level is read only for a feat the creature has. A level
    // of 0 counts as not in use. The caller must hold pSprite; no hold is taken here.
    for (DWORD nFeat : {47u, 19u, 5u, 27u, 49u})
        if (pSprite->HasFeat(nFeat) && pSprite->GetFeatUseLevel(nFeat) >= 1)
            return TRUE;
    return FALSE;
}

BOOL COrvButtonArray::GetQuickButton(int nKind, int nSlot, CQuickButtonData& button)
{
    struct Limit {
        int nKind;
        int nCount;
        LPCSTR pszMessage;
    };
    // Each kind has its own slot limit. There is no kind 5, which is why the kind is looked up and
    // not used as an index.
    static const Limit aLimits[] = {
        {1, CGAMESPRITE_NUM_QUICK_WEAPONS, "buttonNum<CGAMESAVECHARACTER_NUM_QUICK_WEAPONS22"},
        {2, CGAMESAVECHARACTER_NUM_QUICK_SPELLS22, "buttonNum<CGAMESAVECHARACTER_NUM_QUICK_SPELLS22"},
        {3, CGAMESAVECHARACTER_NUM_QUICK_ITEMS22, "buttonNum<CGAMESAVECHARACTER_NUM_QUICK_ITEMS22"},
        {4, CGAMESAVECHARACTER_NUM_QUICK_ABILITIES22, "buttonNum<CGAMESAVECHARACTER_NUM_QUICK_ABILITIES22"},
        {6, CGAMESAVECHARACTER_NUM_QUICK_SONGS22, "buttonNum<CGAMESAVECHARACTER_NUM_QUICK_SONGS22"},
    };
    const Limit* pLimit = nullptr;
    for (const Limit& limit : aLimits)
        if (limit.nKind == nKind)
            pLimit = &limit;
    // Kind and slot are checked before the leader is shared, so a failed assertion leaves no hold
    // behind.
    if (pLimit == nullptr)
        SnAssert(__LINE__, __FILE__, "FALSE", nullptr);
    if (nSlot < 0 || nSlot >= pLimit->nCount)
        SnAssert(__LINE__, __FILE__, pLimit->pszMessage, nullptr);
    LONG nId = -1;
    CGameSprite* pSprite = ShareLeader(nId, TRUE);
    // The caller's button is left untouched here, so it must not be read after FALSE.
    if (pSprite == nullptr)
        return FALSE;
    switch (nKind) {
    case 1:
        pSprite->GetQuickWeaponButton(nSlot, button);
        break;
    case 2:
        // The slot is copied into the caller's button, which stays valid after the leader is let
        // go.
        button = pSprite->m_quickSpells[nSlot];
        break;
    case 3:
        // The quick item is brought up to date before the copy, or the caller could get the slot
        // as it was at an earlier update.
        pSprite->UpdateQuickItemButton(nSlot);
        button = pSprite->m_quickItems[nSlot];
        break;
    case 4:
        button = pSprite->m_quickAbilities[nSlot];
        break;
    // Only kind 6 gets here, as the table above has already turned away all but 1, 2, 3, 4 and 6.
    default:
        button = pSprite->m_quickSongs[nSlot];
        break;
    }
    FreeSprite(nId);
    return TRUE;
}
