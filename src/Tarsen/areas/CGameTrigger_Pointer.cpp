// What the player does with a trigger region: the pointer over it, a click (travel, text,
// removing a found trap), the effects aimed at it, its outline and its debug dump.
#include "Include/TarsenGlobals.h"
#include "Tarsen/areas/CGameTrigger.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/res/CResCreature.h"
#include "platform/Random.h"
#include "sarnic/res/CResHelper.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CGameAreaSpellCast.h"
#include "Tarsen/areas/CGameAreaSummon.h"
#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/areas/CGameText.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddTrigger.h"
#include "Tarsen/messages/CMessageFireProjectile.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

// A COLORREF keeps red in its low byte and blue in its third, so 0x00FA00 is green, 0x0000FF is
// red and 0xFF0000 is blue.
constexpr COLORREF OUTLINE_REMOVABLE = 0x00FA00;
constexpr COLORREF OUTLINE_HIGHLIGHTED = 0x0000FF;
constexpr COLORREF OUTLINE_SHOWN = 0xFF0000;
constexpr BYTE CURSOR_AFTER_REMOVING = 100;

// Pointer kinds of mode 2 that leave a region to the object default.
BOOL IsPlainPointerKind(BYTE nKind)
{
    return nKind == 12 || nKind == 18 || nKind == 20 || nKind == 40 || nKind == 255;
}

const char* TrueFalse(BOOL b)
{
    return b ? "TRUE" : "FALSE";
}

// Whether the creature may act now (a party member or familiar that is no one's puppet).
BOOL LeaderIsOurs(COrvGame& game)
{
    // A leader id of -1 fails before either lookup is made. After that, a party slot or familiar
    // status alone is enough.
    const LONG nLeader = game.GetGroup()->GetLeader();
    return nLeader != -1 && (game.GetPartySlot(nLeader) != -1 || game.IsFamiliar(nLeader));
}

// Whether the character the world screen has selected may act now; TRUE when no character
// is selected (a slot beyond the party) or it cannot be had.
BOOL SelectedMayAct(COrvGame& game)
{
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pWorld == nullptr)
        return TRUE;
    const LONG nSlot = pWorld->m_nSelectedCharacter;
    // The slot must be below both the game's character count and 6 before it indexes
    // m_aCharacterIds. Slot 6 therefore answers TRUE even if the count were larger.
    if (nSlot < 0 || nSlot >= (LONG)game.m_nCharacters || nSlot >= 6)
        return TRUE;
    const LONG nId = game.m_aCharacterIds[nSlot];
    CGameObject* pObject = nullptr;
    CGameObjectArray& objects = game.GetObjectArray();
    // A successful GetShareWaiting has to be matched by FreeShare with the same id and thread. The
    // early return needs no release, because no share was obtained.
    if (nId == -1 ||
        objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return TRUE;
    BOOL bMayAct = TRUE;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        if (const CGameSprite* pSprite = dynamic_cast<const CGameSprite*>(pObject))
            bMayAct = pSprite->m_bCanAct != 0;
    // The answer is already copied into bMayAct, so pObject is not touched once the share is given
    // back.
    objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    return bMayAct;
}

// The polygon drawn: the region's own, or its rectangle without one.
std::vector<POINT> TriggerDrawnOutline(const CGameTrigger& region)
{
    if (!region.m_aPolygon.empty())
        return region.m_aPolygon;
    const RECT& r = region.m_rBounding;
    // The rectangle's right and bottom edges are exclusive, so the far corners are pulled in by
    // one. A rectangle of 10, 20, 30, 40 (left, top, right, bottom) gives the corners (10,20),
    // (29,20), (29,39) and (10,39).
    return {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
}

} // namespace

BOOL CGameTrigger::IsOver(const POINT& pt)
{
    if (IsDeactivated())
        return FALSE;
    // A proximity region can be pointed at only while it holds an armed, detected trap, the
    // remove-traps pointer is chosen in mode 2 and the leader passes LeaderIsOurs. Failing one of
    // these, it reports a miss even with the point inside its polygon. Info and travel regions
    // skip these tests and go straight to the polygon.
    if (m_nRegionKind == KIND_PROXIMITY) {
        COrvGame* pGame = Game();
        if (pGame == nullptr || !IsArmedTrap() || m_nTrapDetected == 0 || pGame->m_nPointerMode != 2 ||
            pGame->m_nChosenCursor != POINTER_KIND_REMOVE_TRAPS || !LeaderIsOurs(*pGame))
            return FALSE;
    }
    return IsOverPolygon(pt);
}

void CGameTrigger::SetCursor(LONG nToolTip)
{
    COrvGame* pGame = Game();
    COrvCursor* pCursor = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pCursor : nullptr;
    if (pGame == nullptr || pCursor == nullptr || IsDeactivated()) {
        CAreaRecordObject::SetCursor(nToolTip);
        return;
    }
    switch (pGame->m_nPointerMode) {
    case 0:
        // An empty group gets cursor 0 over every kind of region, proximity included, because this
        // test comes first. With members present, only info and travel regions show their own
        // m_nCursor.
        if (pGame->GetGroup()->GetCount() == 0)
            pCursor->SetCursor(0, FALSE);
        else if (m_nRegionKind == KIND_PROXIMITY)
            CAreaRecordObject::SetCursor(nToolTip);
        else
            pCursor->SetCursor((int)m_nCursor, FALSE);
        break;
    case 1:
    case 3: CAreaRecordObject::SetCursor(nToolTip); break;
    case 2:
        // This is the same condition OnActionButton uses to order a trap removal, so the two must
        // change together or the disarm cursor would promise a click that does something else.
        if (pGame->m_nChosenCursor == POINTER_KIND_REMOVE_TRAPS && IsArmedTrap() && m_nTrapDetected != 0) {
            pCursor->SetCursor(CURSOR_DISARM, FALSE);
            // Greying marks the case in which OnActionButton ignores the click because the
            // selected character may not act.
            if (!SelectedMayAct(*pGame))
                pCursor->SetGreyed(TRUE);
        } else if (pGame->m_nChosenCursor == POINTER_KIND_REMOVE_TRAPS || IsPlainPointerKind(pGame->m_nChosenCursor)) {
            // The remove-traps kind reaches this branch only when the region has no armed and
            // detected trap, since the branch above takes the other case.
            CAreaRecordObject::SetCursor(nToolTip);
        } else {
            SN_ASSERT(FALSE, "FALSE");
        }
        break;
    default: SN_ASSERT(FALSE, "FALSE");
    }
}

void CGameTrigger::ShowTextAtLaunchPoint()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || m_pArea == nullptr)
        return;
    CGameObjectArray& objects = pGame->GetObjectArray();
    // The region remembers at most one floating text, and 0 means none. The old one leaves the
    // area before a new one is made, so repeated clicks do not stack texts on top of each other.
    if (m_nFloatingTextId != 0) {
        CGameObject* pText = nullptr;
        const LONG nTextId = m_nFloatingTextId;
        if (objects.GetShareWaiting(nTextId, CGameObjectArray::THREAD_ASYNCH, &pText) == CGameObjectArray::SUCCESS) {
            pText->RemoveFromArea();
            objects.FreeShare(nTextId, CGameObjectArray::THREAD_ASYNCH, -1);
        }
        // The id is forgotten even when the old text could not be had, so a text that has already
        // gone does not hold up the new one.
        m_nFloatingTextId = 0;
    }
    // String reference 0 is a text like any other here: only -1 names none.
    const CString sText = FetchString((DWORD)m_nTextRef);
    // The old text has been removed by now, so an empty string clears what was shown and puts
    // nothing in its place.
    if (sText.IsEmpty())
        return;
    CGameText* pText = new CGameText(m_pArea, m_ptTrapLaunch, FLOATING_SPEED, FLOATING_FADE, sText, m_id);
    // An id of -1 means the new text got no place among the game's objects, so it is deleted here.
    // Otherwise the object lives on and the region keeps only its id, never the pointer.
    if (pText->GetId() == -1) {
        delete pText;
        return;
    }
    m_nFloatingTextId = pText->GetId();
}

void CGameTrigger::OnActionButton(const POINT& pt)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    CPartyGroup& group = *pGame->GetGroup();
    const BOOL bMembers = group.GetCount() > 0;
    if (bMembers) {
        const LONG nLeader = group.GetLeader();
        CGameObject* pLeader = nullptr;
        // The leader is held only while its AI type is read into the clicked trigger. If it cannot
        // be had, no trigger is queued, but the click is still carried out below.
        if (pGame->GetObjectArray().GetDenyWaiting(nLeader, CGameObjectArray::THREAD_ASYNCH, &pLeader) ==
            CGameObjectArray::SUCCESS) {
            QueueMessageOrDrop(new CMessageAddTrigger(CScriptTrigger(TRIGGER_CLICKED, pLeader->GetAIType(), 0), m_id,
                                                      m_id));
            pGame->GetObjectArray().FreeDeny(nLeader, CGameObjectArray::THREAD_ASYNCH, -1);
        }
    }
    // Modes above 3 stop here, before the last click is cleared. The clicked trigger has already
    // been queued by then.
    if (pGame->m_nPointerMode > 3) {
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    pGame->m_ptLastClick = {-1, -1};
    pGame->m_nLastClickId = -1;
    switch (pGame->m_nPointerMode) {
    case 0:
        // A proximity region passes the click to the base class with or without party members. For
        // the other kinds an empty group ends the click here, so the code below can count on at
        // least one member.
        if (!bMembers || m_nRegionKind == KIND_PROXIMITY) {
            if (m_nRegionKind == KIND_PROXIMITY)
                CAreaRecordObject::OnActionButton(pt);
            break;
        }
        if (m_nRegionKind == KIND_TRAVEL) {
            // A refusal leaves before any order is given, so neither the travel region nor the
            // text line is touched.
            if ((m_dwFlags & FLAG_PARTY_REQUIRED) != 0 && !pGame->MayLeaveAreaNow())
                break;
            // The region goes by its id too: the travel action finds it by its first number.
            CScriptAction travel(ACTION_TRAVEL, POINT{-1, -1}, m_id, 0);
            travel.m_object2 = GetAIType();
            // The travel order is given before the walk to the region's position, and the group
            // records the region's id only after both.
            group.OrderAll(travel, TRUE, nullptr);
            group.OrderAll(CScriptAction(ACTION_MOVE_TO_POINT, *GetPosPtr(), 0, 0), FALSE, nullptr);
            group.SetTravelRegion(m_id);
            CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
            // A travel region treats text references 0 and -1 alike as no text, whereas the info
            // branch below rules out only -1. Reference 0 is thus silent here but is looked up by
            // ShowTextAtLaunchPoint.
            if (m_nTextRef != -1 && m_nTextRef != 0 && pWorld != nullptr)
                pWorld->DisplayText(CString(), FetchString((DWORD)m_nTextRef), TRAVEL_LABEL_COLOUR,
                                    TRAVEL_TEXT_COLOUR, -1, FALSE);
        } else if (m_nTextRef != -1) {
            ShowTextAtLaunchPoint();
        }
        break;
    case 2: {
        const BYTE nKind = pGame->m_nChosenCursor;
        if (nKind == POINTER_KIND_REMOVE_TRAPS && IsArmedTrap() && m_nTrapDetected != 0) {
            // Leaving here keeps the pointer mode and the chosen kind, so the player can select
            // another character and click again without choosing the pointer anew.
            if (!SelectedMayAct(*pGame))
                break;
            CScriptAction remove(ACTION_REMOVE_TRAP, POINT{-1, -1}, 0, 0);
            remove.m_object2 = GetAIType();
            group.OrderAll(remove, TRUE, nullptr);
            // One order uses up the pointer: mode 0 makes the next click an ordinary one. The
            // buttons are refreshed last, after both the mode and the cursor have their new
            // values.
            pGame->m_nPointerMode = 0;
            pGame->m_nChosenCursor = CURSOR_AFTER_REMOVING;
            pGame->m_cButtonArray.RefreshState();
        } else if (nKind == POINTER_KIND_REMOVE_TRAPS || IsPlainPointerKind(nKind)) {
            CAreaRecordObject::OnActionButton(pt);
        } else {
            SN_ASSERT(FALSE, "FALSE");
        }
        break;
    }
    default: CAreaRecordObject::OnActionButton(pt); break;
    }
}

// Takes ownership of the effect: it is acted on at once and deleted at the end whatever its
// opcode, so the caller must not use the pointer afterwards. Nothing is kept in a list, and nList,
// bNoSave and bImmediateApply have no influence.
void CGameTrigger::AddEffect(CGameEffect* pEffect, BYTE nList, BOOL bNoSave, BOOL bImmediateApply)
{
    if (pEffect == nullptr)
        return;
    switch (pEffect->m_opcode) {
    case CGameDoor::OPCODE_DETECTTRAPS: {
        if (m_nTrapped == 0 || IsDeactivated())
            break;
        // Detection does not depend on the effect's own values. The trap is found if its
        // difficulty is below UNPICKABLE and FLAG_DETECTABLE is set, and a trap already found does
        // not send the trigger or its state again.
        if (m_nTrapDetected == 0 && m_nTrapDetectionDifficulty < CGameDoor::UNPICKABLE &&
            (m_dwFlags & FLAG_DETECTABLE) != 0) {
            QueueMessageOrDrop(new CMessageAddTrigger(CScriptTrigger(CGameDoor::TRIGGER_TRAP_DETECTED, GetAIType(), 0),
                                                      m_id, m_id));
            m_nTrapDetected = 1;
            SendTrapState();
        }
        // Checked apart from the detection above, so a trap found earlier has its highlight
        // renewed by each further detection effect.
        if (m_nTrapDetected != 0)
            SetHighlightCountdown(CGameDoor::DETECTED_HIGHLIGHT_TICKS);
        break;
    }
    case CGameDoor::OPCODE_CAST_SPELL: CastSpellAtObject(*this, *pEffect); break;
    case OPCODE_SUMMON: SummonFromEffect(*this, *pEffect); break;
    default: break;
    }
    delete pEffect;
}

// Picks one colour by precedence, and -1 means no outline. A hovered trap that can be removed is
// green even while its highlight countdown runs, and the countdown's red in turn wins over the
// blue of m_bShowRegions.
LONG CGameTrigger::GetOutlineColour()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return -1;
    if (IsArmedTrap() && m_nTrapDetected != 0 && m_pArea != nullptr && m_pArea->m_nHoveredObjectId == m_id &&
        pGame->m_nPointerMode == 2 && pGame->m_nChosenCursor == POINTER_KIND_REMOVE_TRAPS)
        return OUTLINE_REMOVABLE;
    if (m_nRegionKind == KIND_PROXIMITY && m_nCountdown > 0)
        return OUTLINE_HIGHLIGHTED;
    if (pGame->m_bShowRegions)
        return OUTLINE_SHOWN;
    return -1;
}

void CGameTrigger::Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface)
{
    const LONG nColour = GetOutlineColour();
    if (pArea == nullptr || nColour == -1)
        return;
    // The fill is drawn first so that the outline lies on top of it. Without a video mode the fill
    // is skipped, but the outline is still drawn.
    if (pVidMode != nullptr && CGameContainer::HighlightFillsShown())
        RenderHighlight(&pArea->m_cViewport, pVidMode, nSurface, (COLORREF)nColour);
    const std::vector<POINT> aOutline = TriggerDrawnOutline(*this);
    pArea->m_cViewport.DrawPolygon(aOutline.data(), (int)aOutline.size(), m_rBounding, (COLORREF)nColour);
}

void CGameTrigger::RenderHighlight(COrvanith* pViewport, CVidMode* pMode, DWORD nSurface, COLORREF rgb)
{
    SN_ASSERT(pViewport != nullptr && pMode != nullptr, "pOrvanith != NULL && pVidMode != NULL");
    (void)nSurface; // the fills go to the back surface the area draws into
    CGameContainer::FillPolygonPieces(*pViewport, pMode, m_aHighlightPieces, TriggerDrawnOutline(*this), rgb);
}

void CGameTrigger::DebugDump(const CString& sMessage, BOOL bEchoToScreen)
{
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (!bEchoToScreen || pWorld == nullptr)
        return;
    auto line = [&](const CString& sText) { pWorld->DisplayTextDefault(CString(), sText, -1, FALSE); };
    const char* aszKinds[] = {"Proximity", "Info", "Travel"};
    CString sText;
    // The bound keeps the index inside the three names. A kind of 3 or more is labelled Proximity,
    // yet the switch below prints no details for it.
    sText.Format("DEBUG DUMP: CGameTrigger - %s", m_nRegionKind < 3 ? aszKinds[m_nRegionKind] : "Proximity");
    line(sText);
    line(sMessage);
    sText.Format("Current Area: %.*s", 8, m_pArea != nullptr ? m_pArea->m_resRef.FormatResRef().GetString() : "");
    line(sText);
    sText.Format("Current Position: x=%d y=%d", (int)m_pos.x, (int)m_pos.y);
    line(sText);
    switch (m_nRegionKind) {
    case KIND_PROXIMITY:
        sText.Format("Key Type: %.*s", 8, m_keyItem.FormatResRef().GetString());
        line(sText);
        line(CString("Trapped: ") + TrueFalse(m_nTrapped != 0));
        line(CString("Trap Detected: ") + TrueFalse(m_nTrapDetected != 0));
        line(CString("Reset Trap: ") + TrueFalse((m_dwFlags & FLAG_RESET_TRAP) != 0));
        sText.Format("Trap Detection Difficulty: %d%%", (int)m_nTrapDetectionDifficulty);
        line(sText);
        sText.Format("Trap Removal Difficulty: %d%%", (int)m_nTrapRemovalDifficulty);
        line(sText);
        sText.Format("Trap Script: %.*s", 8, m_script.FormatResRef().GetString());
        line(sText);
        sText.Format("Trap Launching Point: x=%d y=%d", (int)m_ptTrapLaunch.x, (int)m_ptTrapLaunch.y);
        line(sText);
        break;
    case KIND_INFO:
        sText.Format("STRREF: %d", (int)m_nTextRef);
        line(sText);
        line("Description: " + FetchString((DWORD)m_nTextRef));
        break;
    case KIND_TRAVEL:
        sText.Format("Target Area: %.*s", 8, m_destinationArea.FormatResRef().GetString());
        line(sText);
        // The precision stops reading after 32 characters, so a name that fills the field without
        // a terminating zero is still printed correctly. The resource names above are cut at 8 in
        // the same way.
        sText.Format("Entry Point Name: %.*s", 32, m_szEntrance);
        line(sText);
        line(CString("Party Required: ") + TrueFalse((m_dwFlags & FLAG_PARTY_REQUIRED) != 0));
        break;
    default: break;
    }
}
