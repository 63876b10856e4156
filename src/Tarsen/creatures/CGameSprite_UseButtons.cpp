// Using action-bar buttons: a quick weapon is selected and attack targeting begins; any other
// button becomes the current button, and either the game waits for the player to pick its
// target or, when the ability targets its user, the matching action is queued at once on the
// creature itself. Target bytes come from item and spell files: a byte that the action bar
// cannot use is refused with a log line and changes nothing.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/rules/CSpell.h"
#include "Tarsen/scripts/CScriptAction.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/C2daTable.h"

namespace {

constexpr SHORT ACTION_CAST_SPELL = 31;
constexpr SHORT ACTION_USE_ITEM = 34;
constexpr SHORT ACTION_SPECIAL_3 = 191;
constexpr SHORT ACTION_SPECIAL_4 = 113;
// The point forms follow the order of the four object actions above: 31 pairs with 95, 34 with 97,
// 191 with 192 and 113 with 114. UseCurrentButtonOn queues the first kind and UseCurrentButtonAt
// the second, so a new kind of use needs an entry in both sets.
constexpr SHORT POINT_ACTION_CAST = 95;
constexpr SHORT POINT_ACTION_USE_ITEM = 97;
constexpr SHORT POINT_ACTION_SPECIAL_3 = 192;
constexpr SHORT POINT_ACTION_SPECIAL_4 = 114;
constexpr WORD POINTER_NONE = 0;
constexpr WORD POINTER_POINT = 1;
constexpr WORD POINTER_OBJECT = 2;
constexpr BYTE CURSOR_ATTACK = 12;
constexpr BYTE CURSOR_ABILITY = 20;
constexpr BYTE USEBUTTONS_CLASS_CLERIC = 3;
constexpr LONG STRREF_NO_CONVERSION = 11555;
constexpr LONG STRREF_CLERIC = 39736;
constexpr int FEEDBACK_SPONTANEOUS_CAST = 85;
// Byte offsets into one spell ability record: the icon's resource name starts at 4, the target
// type is the single byte at 12, and the minimum caster level is a 16-bit value at 16.
constexpr int USEBUTTONS_SPELL_ABILITY_ICON = 4;
constexpr int USEBUTTONS_SPELL_ABILITY_TARGET = 12;
constexpr int USEBUTTONS_SPELL_ABILITY_MIN_LEVEL = 16;
constexpr int OVERRIDE_WEAPON_SLOT = 42;

// Fills every target id with -1. Null is accepted because UseCurrentButton passes Game() straight
// in.
void ClearTargetIds(COrvGame* pGame)
{
    if (pGame != nullptr)
        std::fill(std::begin(pGame->m_aTargetIds), std::end(pGame->m_aTargetIds), -1);
}

// Unlike ClearTargetIds this does not test pGame, so callers must have checked it. The icon is
// emptied with each change of mode, so one left by an earlier use does not stay with the new
// cursor.
void SetPointer(COrvGame* pGame, WORD nMode, BYTE nCursor)
{
    pGame->m_nPointerMode = nMode;
    pGame->m_nChosenCursor = nCursor;
    pGame->m_iconResRef = CResRef();
}

// The use finishes at once: no pointer mode, and the action bar shows the selection again.
void FinishAtOnce(COrvGame* pGame)
{
    pGame->m_nPointerMode = POINTER_NONE;
    pGame->m_cButtonArray.SetPressedType(CORVBUTTONARRAY_BUTTON_NONE);
    pGame->m_cButtonArray.RefreshState();
}

// Returns the index of the last ability whose minimum level the caster reaches, or -1 when none
// qualifies. With minimum levels 1, 5 and 10 and caster level 7, indices 0 and 1 pass and 1 is
// returned. Levels are not compared with each other, so this is the highest ability only if the
// records are stored in ascending order.
int UseButtonsChooseAbility(CSpell& spell, int nCasterLevel)
{
    int nChosen = -1;
    for (int n = 0; n < spell.GetAbilityCount(); ++n) {
        const BYTE* pAbility = spell.GetAbility(n);
        if (pAbility != nullptr && (int)CByteReader::U16At(pAbility + USEBUTTONS_SPELL_ABILITY_MIN_LEVEL) <= nCasterLevel)
            nChosen = n;
    }
    return nChosen;
}

void RefuseTarget(const CQuickButtonData& button)
{
    CString sNote;
    // The cast to LPCSTR is needed because Format takes variable arguments; the temporary string
    // lives until the call ends.
    sNote.Format("action-bar button of %s with target type %d refused", (LPCSTR)button.m_abilityId.m_res.FormatResRef(),
                 button.m_abilityId.m_nTargetType);
    SnReport(__LINE__, __FILE__, sNote);
}

} // namespace

// The player's order: the queue is cleared and the action queued next.
static void QueueOrderAction(CGameSprite& sprite, const CScriptAction& action)
{
    // Clearing must come before AddAction, or the new order would be thrown away with the old
    // ones.
    sprite.ClearActions(FALSE);
    sprite.m_nOrderCountdown = CPARTYGROUP_ORDER_COUNTDOWN;
    sprite.m_nTravelRegionId = -1;
    sprite.m_interrupt = TRUE;
    sprite.AddAction(action);
}

// A spell's resource, 0 and its kit and class packed; an item's slot and ability. A spell's
// level rides in the third integer, where the casting handlers read it.
static CScriptAction OrderAction(SHORT nActionId, const CQuickButtonData& button, BOOL bWithSpell,
                                 const CAIObjectType* pTarget, const POINT& pt)
{
    const CQuickSlotRef& ref = button.m_abilityId;
    const CString sRes = bWithSpell ? ref.m_res.FormatResRef() : CString();
    const LONG nValue = bWithSpell ? 0 : ref.m_nItemSlot;
    // Kit and class share one integer, the class in the low part: kit 2 with class 3 gives 2 * 256
    // + 3 = 515.
    const LONG nPacked = bWithSpell ? ref.m_nKitIndex * 256 + ref.m_nClass : ref.m_nItemAbility;
    // A target selects the object form and pt is then ignored, which is why QueueOrderAt can pass
    // {-1, -1}. A null target selects the point form.
    CScriptAction action = pTarget != nullptr ? CScriptAction(nActionId, *pTarget, sRes, nValue, nPacked)
                                              : CScriptAction(nActionId, sRes, pt, nValue, nPacked);
    action.m_nParam3 = bWithSpell ? ref.m_nLevel : 0;
    return action;
}

static void QueueOrderAt(CGameSprite& sprite, SHORT nActionId, const CQuickButtonData& button, BOOL bWithSpell,
                         const CAIObjectType& target)
{
    QueueOrderAction(sprite, OrderAction(nActionId, button, bWithSpell, &target, POINT{-1, -1}));
}

// The order aimed at the creature itself.
static void QueueOrder(CGameSprite& sprite, SHORT nActionId, const CQuickButtonData& button, BOOL bWithSpell)
{
    QueueOrderAt(sprite, nActionId, button, bWithSpell, sprite.GetAIType());
}

// The action follows from the button's kind, not from its target type. FALSE is returned only for
// a kind with no case here; a target that has vanished still counts as handled and gives TRUE.
BOOL CGameSprite::UseCurrentButtonOn(const CAIObjectType& target)
{
    // The same action a use on the user queues, by what the button uses.
    switch (m_currentButton.m_abilityId.m_nKind) {
    case CQuickSlotRef::KIND_SPELL: QueueOrderAt(*this, ACTION_CAST_SPELL, m_currentButton, TRUE, target); break;
    case CQuickSlotRef::KIND_ITEM: QueueOrderAt(*this, ACTION_USE_ITEM, m_currentButton, FALSE, target); break;
    case CQuickSlotRef::KIND_SPECIAL_3:
        m_nSpecialAbilityAction = -1;
        QueueOrderAt(*this, ACTION_SPECIAL_3, m_currentButton, TRUE, target);
        break;
    case CQuickSlotRef::KIND_SPECIAL_4: QueueOrderAt(*this, ACTION_SPECIAL_4, m_currentButton, TRUE, target); break;
    case CQuickSlotRef::KIND_SPECIAL_5: {
        // Cast at once: no action is queued and the queue stays. A target gone meanwhile
        // takes nothing.
        COrvGame* pGame = Game();
        CGameObject* pObject = nullptr;
        // The early return is taken only when no share was obtained, so there is nothing to give
        // back. After success the share is held across the cast and must be freed with the same id
        // and thread, and pObject must not be used after that.
        if (pGame == nullptr || pGame->GetObjectArray().GetShareWaiting(target.m_nInstance, CGameObjectArray::THREAD_ASYNCH,
                                                                         &pObject) != CGameObjectArray::SUCCESS)
            return TRUE;
        CastSpellNow(m_currentButton.m_abilityId.m_res, pObject);
        pGame->GetObjectArray().FreeShare(target.m_nInstance, CGameObjectArray::THREAD_ASYNCH, -1);
        break;
    }
    default: RefuseTarget(m_currentButton); return FALSE;
    }
    return TRUE;
}

BOOL CGameSprite::UseCurrentButtonAt(const POINT& pt)
{
    const CQuickButtonData& button = m_currentButton;
    // The null target makes OrderAction build the point form with pt. The lambda captures by
    // reference, which holds because it is called only inside this method.
    auto queue = [&](SHORT nActionId, BOOL bWithSpell) {
        QueueOrderAction(*this, OrderAction(nActionId, button, bWithSpell, nullptr, pt));
    };
    switch (button.m_abilityId.m_nKind) {
    case CQuickSlotRef::KIND_SPELL: queue(POINT_ACTION_CAST, TRUE); break;
    case CQuickSlotRef::KIND_ITEM: queue(POINT_ACTION_USE_ITEM, FALSE); break;
    case CQuickSlotRef::KIND_SPECIAL_3:
        m_nSpecialAbilityAction = -1;
        queue(POINT_ACTION_SPECIAL_3, TRUE);
        break;
    case CQuickSlotRef::KIND_SPECIAL_4: queue(POINT_ACTION_SPECIAL_4, TRUE); break;
    // Cast at once: no action is queued and the queue stays.
    case CQuickSlotRef::KIND_SPECIAL_5: CastSpellNowAtPoint(button.m_abilityId.m_res, pt); break;
    default: RefuseTarget(button); return FALSE;
    }
    return TRUE;
}

// TRUE tells the caller to stop: the player has yet to pick a target, the type was turned down, or
// there is no game. FALSE means no pick is needed and the caller must act itself. A point type
// sets pointer mode 1 and returns TRUE; a self type sets mode 0 and returns FALSE.
BOOL CGameSprite::BeginTargeting()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return TRUE;
    switch (m_currentButton.m_abilityId.m_nTargetType) {
    case CQuickSlotRef::TARGET_OBJECT:
    case CQuickSlotRef::TARGET_OBJECT_ANY: SetPointer(pGame, POINTER_OBJECT, CURSOR_ABILITY); return TRUE;
    case CQuickSlotRef::TARGET_POINT: SetPointer(pGame, POINTER_POINT, CURSOR_ABILITY); return TRUE;
    case CQuickSlotRef::TARGET_SELF:
    case CQuickSlotRef::TARGET_NONE: FinishAtOnce(pGame); return FALSE;
    case CQuickSlotRef::TARGET_NOT_USABLE: RefuseTarget(m_currentButton); return TRUE;
    default: return TRUE;
    }
}

void CGameSprite::OnQuickWeaponButton(int nButton)
{
    if (nButton < 0 || nButton >= CGAMESAVECHARACTER_NUM_QUICK_WEAPONS22)
        SnAssert(__LINE__, __FILE__, "buttonNum<CGAMESAVECHARACTER_NUM_QUICK_WEAPONS22", nullptr);
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    // With an item in slot 42 the whole selection is skipped: the button number has no effect, the
    // target ids stay, and only the attack pointer is set.
    if (m_equipment.m_items[OVERRIDE_WEAPON_SLOT] == nullptr) {
        ClearTargetIds(pGame);
        const SHORT nSlot = m_quickWeapons[nButton].m_abilityId.m_nItemSlot;
        const SHORT nAbility = m_quickWeapons[nButton].m_abilityId.m_nItemAbility;
        // A quick weapon with -1 as slot or ability is empty. Leaving here also keeps -1 from
        // being cast to the byte 255 below.
        if (nSlot == -1 || nAbility == -1)
            return;
        m_aSelectedWeaponCopy[0] = (BYTE)nSlot;
        m_aSelectedWeaponCopy[1] = (BYTE)nAbility;
        SelectWeapon(nSlot, nAbility, 0, 1);
        m_interrupt = TRUE;
        // SelectWeapon may not have taken the weapon, so the outcome is read back from the
        // equipment. Without a match the attack pointer is not shown.
        if (m_equipment.m_selectedWeapon != nSlot)
            return;
    }
    SetPointer(pGame, POINTER_OBJECT, CURSOR_ATTACK);
}

// bNoAction is tested only after BeginTargeting has run, so the pointer mode is updated even when
// nothing may be queued. nActionId and bWithSpell matter only for a use on the creature itself;
// for a picked target the action comes later from the button's kind.
void CGameSprite::UseCurrentButton(BOOL bNoAction, SHORT nActionId, BOOL bWithSpell)
{
    if (BeginTargeting() || bNoAction)
        return;
    // BeginTargeting also returns FALSE for a type with no target. That one must not become an
    // order on the user, so it is refused here.
    if (m_currentButton.m_abilityId.m_nTargetType == CQuickSlotRef::TARGET_SELF) {
        ClearTargetIds(Game());
        QueueOrder(*this, nActionId, m_currentButton, bWithSpell);
    } else {
        RefuseTarget(m_currentButton);
    }
}

// The entry is copied from the list nType names: 2 for spells, 4 for abilities, 6 for songs. All
// three then go on as a spell cast, action 31.
void CGameSprite::UseQuickButton(int nButton, int nType, BOOL bNoAction)
{
    if (nButton < 0 || nButton >= CGAMESAVECHARACTER_NUM_QUICK_SPELLS22)
        SnAssert(__LINE__, __FILE__, "buttonNum<CGAMESAVECHARACTER_NUM_QUICK_SPELLS22", nullptr);
    switch (nType) {
    case 2: m_currentButton = m_quickSpells[nButton]; break;
    case 4: m_currentButton = m_quickAbilities[nButton]; break;
    case 6: m_currentButton = m_quickSongs[nButton]; break;
    default: SnAssert(__LINE__, __FILE__, "FALSE", nullptr);
    }
    UseCurrentButton(bNoAction, ACTION_CAST_SPELL, TRUE);
}

void CGameSprite::UseQuickItem(int nButton, BOOL bNoAction)
{
    if (nButton < 0 || nButton >= CGAMESAVECHARACTER_NUM_QUICK_ITEMS21)
        SnAssert(__LINE__, __FILE__, "buttonNum<CGAMESAVECHARACTER_NUM_QUICK_ITEMS21", nullptr);
    UseItemButton(m_quickItems[nButton], bNoAction);
}

void CGameSprite::UseItemButton(CQuickButtonData button, BOOL bNoAction)
{
    m_currentButton = button;
    UseCurrentButton(bNoAction, ACTION_USE_ITEM, FALSE);
}

void CGameSprite::UseSpellButton(CQuickButtonData button, BOOL bNoAction)
{
    m_currentButton = button;
    UseCurrentButton(bNoAction, ACTION_CAST_SPELL, TRUE);
}

// Does not go through UseCurrentButton because the action depends on the kind, and one kind queues
// none. The target type is not tested again, so a type with no target acts on the creature just as
// a self type does.
void CGameSprite::UseSpecialButton(CQuickButtonData button, BOOL bNoAction)
{
    m_currentButton = button;
    if (BeginTargeting() || bNoAction)
        return;
    COrvGame* pGame = Game();
    switch (m_currentButton.m_abilityId.m_nKind) {
    case CQuickSlotRef::KIND_SPECIAL_3:
        m_nSpecialAbilityAction = -1;
        ClearTargetIds(pGame);
        QueueOrder(*this, ACTION_SPECIAL_3, m_currentButton, TRUE);
        break;
    case CQuickSlotRef::KIND_SPECIAL_4:
        ClearTargetIds(pGame);
        QueueOrder(*this, ACTION_SPECIAL_4, m_currentButton, TRUE);
        break;
    case CQuickSlotRef::KIND_SPECIAL_5:
        // Applied at once: nothing is queued and the queue stays.
        if (pGame != nullptr)
            pGame->SetTargetIds(-1);
        ApplySpellToSelf(m_currentButton.m_abilityId.m_res);
        break;
    default: break;
    }
}

void CGameSprite::CastSpellByResRef(const CResRef& spell)
{
    COrvGame* pGame = Game();
    CSpell resource(spell);
    if (pGame == nullptr || !resource.Demand())
        return;
    // The caster level is raised to at least 1, so a level of 0 still reaches an ability whose
    // minimum is 1.
    const int nAbility = UseButtonsChooseAbility(resource, std::max(1, GetCasterLevel(spell, 0, 0)));
    // Every exit after a successful Demand has to release the resource, this one included.
    if (nAbility < 0) {
        resource.Release();
        return;
    }
    m_currentButton.m_abilityId.m_res = spell;
    m_currentButton.m_abilityId.m_nTargetType = resource.GetAbility(nAbility)[USEBUTTONS_SPELL_ABILITY_TARGET];
    // The result is ignored because the switch below decides from the same target type. For a type
    // that is not usable, this call writes the log line and the switch then does nothing.
    BeginTargeting();
    switch (m_currentButton.m_abilityId.m_nTargetType) {
    case CQuickSlotRef::TARGET_OBJECT:
    case CQuickSlotRef::TARGET_OBJECT_ANY: SetPointer(pGame, POINTER_OBJECT, CURSOR_ABILITY); break;
    case CQuickSlotRef::TARGET_POINT: SetPointer(pGame, POINTER_POINT, CURSOR_ABILITY); break;
    case CQuickSlotRef::TARGET_SELF:
        ClearTargetIds(pGame);
        FinishAtOnce(pGame);
        QueueOrder(*this, ACTION_CAST_SPELL, m_currentButton, TRUE);
        break;
    case CQuickSlotRef::TARGET_NONE: FinishAtOnce(pGame); break;
    default: break;
    }
    resource.Release();
}

// TRUE means a ready button was found and handed to UseSpellButton, not that the spell was cast:
// the player may still have to pick a target. Classes are tried in caster index order and the
// first match wins.
BOOL CGameSprite::ReadySpell(const CResRef& spell)
{
    if (!spell.IsValid())
        return FALSE;
    // A matching button counts only if it is enabled and has uses left, so a spent entry is passed
    // over and a later duplicate can still serve.
    auto ready = [&](const std::vector<CQuickButtonData>& aButtons) {
        for (const CQuickButtonData& button : aButtons)
            if (button.m_abilityId.m_res == spell && !button.m_bDisabled && button.m_nCount > 0) {
                UseSpellButton(button, FALSE);
                return TRUE;
            }
        return FALSE;
    };
    for (int nCaster = 0; nCaster < CSPELLLIST_NUM_CLASSES; ++nCaster) {
        const BYTE nClass = COrvGame::GetSpellCasterClass(nCaster);
        if (m_derivedStats.GetClassLevel(nClass) == 0)
            continue;
        // The domain list is searched only for class 3, and only after its ordinary list gave
        // nothing.
        if (ready(GetClassSpellButtons(nClass)) ||
            (nClass == USEBUTTONS_CLASS_CLERIC && ready(GetDomainSpellButtons(nClass, GetKit()))))
            return TRUE;
    }
    return FALSE;
}

// Trades a prepared cleric spell for the one the table gives at its level. A new button is built
// for the replacement, the prepared spell's use is spent, and the new button is used as if it had
// been pressed.
void CGameSprite::CastSpontaneously(const CQuickButtonData* pData)
{
    if (pData == nullptr)
        SnAssert(__LINE__, __FILE__, "pData != NULL", nullptr);
    if (pData->m_abilityId.m_nClass != USEBUTTONS_CLASS_CLERIC)
        SnAssert(__LINE__, __FILE__, "pData->m_abilityId.m_nClass == CAIOBJECT_CLASS_CLERIC", nullptr);
    if (pData->m_abilityId.m_nKitIndex != 0)
        SnAssert(__LINE__, __FILE__, "pData->m_abilityId.m_nKitIndex == 0", nullptr);
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    const CRuleTables& rules = pGame->m_cRuleTables;
    // The row is capped by what the class level allows: a spell prepared at level 5 with a maximum
    // of 4 starts the search at 4.
    int nLevel = std::min<int>(pData->m_abilityId.m_nLevel,
                               rules.GetMaxSpellLevel(USEBUTTONS_CLASS_CLERIC, m_derivedStats.GetClassLevel(USEBUTTONS_CLASS_CLERIC)));
    const BYTE nAlignment = GetAIType().m_nAlignment;
    // Alignments 19, 35 and 51 read column 1 of the table; any other value reads column 0.
    const int nColumn = nAlignment == 19 || nAlignment == 35 || nAlignment == 51 ? 1 : 0;
    const C2daTable& table = rules.GetTable(CRuleTables::TABLE_SPONCAST);
    // A row whose spell cannot be had gives way to the level below.
    CResRef replacement;
    // Rows count from 0, so level 3 reads row 2. If that spell cannot be demanded, row 1 is tried
    // and nLevel becomes 2, keeping level and replacement in step. When every row fails the loop
    // ends with nLevel at 0.
    for (; nLevel > 0; --nLevel) {
        replacement = CResRef(table.GetAt(nColumn, nLevel - 1));
        CSpell probe(replacement);
        if (probe.Demand()) {
            probe.Release();
            break;
        }
    }
    CSpell resource(replacement);
    // The level is tested first, so the last failed name is not demanded again after a search that
    // found nothing.
    if (nLevel <= 0 || !resource.Demand())
        return;
    const int nAbility = UseButtonsChooseAbility(resource, std::max(1, GetCasterLevel(replacement, USEBUTTONS_CLASS_CLERIC, 0)));
    // This pointer leads into the demanded resource and may be read only until the Release below.
    // When no ability qualifies it is null, and the button keeps its initial icon and target type.
    const BYTE* pAbility = nAbility >= 0 ? resource.GetAbility(nAbility) : nullptr;
    CQuickButtonData button;
    button.m_abilityId.m_nKind = CQuickSlotRef::KIND_SPECIAL_3;
    button.m_abilityId.m_nClass = USEBUTTONS_CLASS_CLERIC;
    button.m_abilityId.m_nLevel = (BYTE)nLevel;
    button.m_abilityId.m_nKitIndex = 0;
    button.m_abilityId.m_res = replacement;
    if (pAbility != nullptr) {
        button.m_icon = CResRef(pAbility + USEBUTTONS_SPELL_ABILITY_ICON);
        button.m_abilityId.m_nTargetType = pAbility[USEBUTTONS_SPELL_ABILITY_TARGET];
    }
    button.m_nCount = 1;
    button.m_bShowCount = 1;
    // This one replacement gets a fixed text and a disabled button. Any other takes its name from
    // the spell and is disabled only while casting of its type is blocked.
    if (replacement == "SPWI110") {
        button.m_bDisabled = 1;
        button.m_nName = STRREF_NO_CONVERSION;
        button.m_abilityId.m_nToolTip = STRREF_NO_CONVERSION;
    } else {
        const WORD nType = resource.GetSpellType();
        button.m_bDisabled = IsCastingBlocked(nType) ? 1 : 0;
        button.m_nName = (LONG)resource.GetNameRef();
        button.m_abilityId.m_nToolTip = button.m_nName;
        button.m_abilityId.m_nLabel = STRREF_CLERIC;
    }
    resource.Release();

    // Uses are counted under the level the spell was prepared at, not the level the replacement
    // was found at. Level 3 gives index 2. The subtraction is unsigned, so level 0 wraps to a huge
    // value and the check below catches it along with levels that are too high.
    const DWORD nPrepared = (DWORD)pData->m_abilityId.m_nLevel - 1;
    if (nPrepared >= CSPELLLIST_MAX_LEVELS)
        SnAssert(__LINE__, __FILE__, "nSpellLevel < CSPELLLIST_MAX_LEVELS", nullptr);
    DWORD nId = 0;
    // nId is meaningful only when Find succeeds, so uses are spent only then.
    if (pGame->m_spells.Find(pData->m_abilityId.m_res, &nId))
        m_spells[COrvGame::GetSpellCasterIndex(USEBUTTONS_CLASS_CLERIC)].ExpendUses(nId, nPrepared, 1, FALSE);
    UpdateQuickSpell(pData->m_abilityId, -1, FALSE, FALSE);
    DisplayRollFeedback(FEEDBACK_SPONTANEOUS_CAST, 0, 0, 0, (DWORD)button.m_nName, 0, 0);
    // The button becomes the current one with kind KIND_SPECIAL_3, so a target picked afterwards
    // leads to action 191 on an object or 192 at a point.
    UseSpellButton(button, FALSE);
}
