// A state on the display. The voice of the state's text starts once, before anything is
// printed: starting it again after every line only restarted it.
#include "Tarsen/scripts/CGameDialogEntry.h"

#include "Include/TarsenGlobals.h"
#include "platform/Log.h"
#include "sarnic/sound/CTlkString.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/scripts/CGameDialog.h"
#include "Tarsen/TarsenScreens.h"

namespace {

const char s_szNoReplies[] = "NO VALID REPLIES OR LINKS";

BOOL InSession()
{
    return g_pTarsenSarnic->cNetwork.GetSessionOpen();
}

// The display the state is shown in; none outside the game.
CScreenWorld* World()
{
    return ScreenOf<CScreenWorld>();
}

} // namespace

// A negative index gives null as well, so CGAMEDIALOG_REPLY_NONE (-1) and CGAMEDIALOG_REPLY_END
// (-2) can be passed in without a test. With three replies only 0 to 2 give an object.
CGameDialogReply* CGameDialogEntry::GetReply(LONG nIndex) const
{
    return nIndex >= 0 && nIndex < (LONG)m_aReplies.size() ? m_aReplies[(size_t)nIndex].get() : nullptr;
}

// Once the display has dropped a line its POSITION is stale, and ShowChosenReply or
// SetReplyColours would hand it back to the display. Clearing it here makes both skip the reply.
void CGameDialogEntry::ForgetLine(POSITION posLine)
{
    for (const auto& pReply : m_aReplies)
        if (pReply->m_posLine == posLine)
            pReply->m_posLine = nullptr;
}

// A reply with text is printed in either pass. One without text is printed in the second pass
// only, where it becomes the line the continue button answers.
void CGameDialogEntry::ListReply(CGameDialogReply& reply, LONG nIndex, LONG nNumber, COLORREF rgbLabel,
                                 BOOL bSecondPass)
{
    CScreenWorld* pWorld = World();
    CString sLabel;
    CString sText;
    if (reply.HasFlag(CGAMEDIALOGREPLY_FLAG_TEXT)) {
        sLabel.Format("    %d:", (int)nNumber);
        sText = FetchString(reply.m_nText);
        reply.m_bContinueLine = 0;
        reply.m_nShownNumber = (BYTE)nNumber;
    } else if (bSecondPass) {
        m_bEndLine = 1;
        reply.m_bContinueLine = 1;
        const BOOL bEnds = reply.HasFlag(CGAMEDIALOGREPLY_FLAG_END);
        sText = FetchString(bEnds ? CGAMEDIALOG_STRREF_END : CGAMEDIALOG_STRREF_CONTINUE);
        // The button gets the reply's file index. If several replies without text qualify, each
        // overwrites the one before, so the button answers the last.
        pWorld->m_nContinueReply = nIndex;
        pWorld->m_sContinueText = sText;
        if (bEnds && reply.m_response.ContainsAction(CGAMEDIALOG_ACTION_CUTSCENE))
            pWorld->m_bCutscenePending = 1;
    } else {
        // A first-listed reply without text counts, but only the second pass shows it.
        return;
    }
    const COLORREF rgbText = pWorld->m_bReplyHighlight ? CGAMEDIALOG_HIGHLIGHT_COLOR : CGAMEDIALOG_TEXT_COLOR;
    // The line's value is the file index, not the number printed: if replies 0 and 2 alone qualify
    // they read 1 and 2 but carry 0 and 2. For a reply listed in both passes the second line
    // replaces the first in m_posLine.
    reply.m_posLine = pWorld->DisplayText(sLabel, sText, rgbLabel, rgbText, nIndex, FALSE);
}

void CGameDialogEntry::Display(CGameAIBase* pOwner, COLORREF rgbLabel, BYTE nFlag)
{
    (void)nFlag; // the byte of the message; the display takes its alignment from the session
    CScreenWorld* pWorld = World();
    if (pWorld == nullptr)
        return;
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    // ListReply only ever sets this flag, so it has to be cleared for each showing;
    // CGameDialog::Update enables the continue button by it.
    m_bEndLine = 0;
    for (const auto& pReply : m_aReplies)
        pReply->m_posLine = nullptr;

    CTlkString text;
    g_pTarsenSarnic->m_tlkTable.Fetch(m_nText, text);
    if (!text.m_cSound.GetResRef().IsEmpty()) {
        // The text, and the sound in it, is a local that is gone when Display returns, so the
        // sound is made fire-and-forget before it plays.
        if (!text.m_cSound.m_bFireForget)
            text.m_cSound.SetFireForget(TRUE);
        text.m_cSound.SetChannel(CGAMEDIALOG_VOICE_CHANNEL, (intptr_t)pOwner->GetArea());
        text.m_cSound.Play(FALSE);
    }
    // The view follows the speaker into its area and onto it.
    if (pGame != nullptr && pOwner->GetArea() != nullptr) {
        POINT pos{0, 0};
        pOwner->GetPos(pos);
        pWorld->BringSpeakerIntoView(pOwner->GetArea(), pos);
    }

    CString sSpeaker;
    if (!text.m_sText.IsEmpty()) {
        CString sName;
        // An owner that is not a sprite speaks without a name and in the label colour passed in.
        COLORREF rgbOwner = rgbLabel;
        if (pOwner->GetObjectType() == CGameObject::TYPE_SPRITE) {
            CGameSprite* pSprite = static_cast<CGameSprite*>(pOwner);
            sName = pSprite->GetName();
            rgbOwner = pSprite->GetNameColor();
        }
        // FALSE only in a session whose highlight flag is off; single player, or a session with
        // the flag on, gives TRUE. Only the blank line before the text uses it.
        const BOOL bTopAlign = !(InSession() && !pWorld->m_bReplyHighlight);
        pWorld->DisplayText(CString(), CString(), rgbOwner, CGAMEDIALOG_TEXT_COLOR, -1, bTopAlign);
        pWorld->DisplayText(sName, text.m_sText, rgbOwner, CGAMEDIALOG_TEXT_COLOR, -1, FALSE);
        pWorld->DisplayText(CString(), CString(), rgbOwner, CGAMEDIALOG_TEXT_COLOR, -1, FALSE);
        sSpeaker = sName;
    }

    // The count runs on through both passes. With reply 0 plain and reply 1 marked first, both
    // with text, pass 0 prints reply 1 as number 1, then pass 1 prints reply 0 as 2 and reply 1
    // again as 3.
    LONG nListed = 0;
    for (int nPass = 0; nPass < 2; ++nPass) {
        for (LONG i = 0; i < (LONG)m_aReplies.size(); ++i) {
            CGameDialogReply& reply = *m_aReplies[(size_t)i];
            if (nPass == 0 && !reply.HasFlag(CGAMEDIALOGREPLY_FLAG_FIRST))
                continue;
            if (!reply.Qualifies(pOwner)) {
                reply.m_nShownNumber = CGAMEDIALOGREPLY_NOT_SHOWN;
                continue;
            }
            ++nListed;
            ListReply(reply, i, nListed, rgbLabel, nPass == 1);
        }
    }
    // The fallback line and the button both answer CGAMEDIALOG_REPLY_END, which
    // CGameDialog::TakeReply accepts without a reply object and turns into the end of the
    // conversation.
    if (nListed == 0) {
        m_bEndLine = 1;
        if (!m_aReplies.empty())
            m_aReplies.back()->m_bContinueLine = 1;
        pWorld->m_nContinueReply = CGAMEDIALOG_REPLY_END;
        pWorld->DisplayText(CString(), s_szNoReplies, rgbLabel, CGAMEDIALOG_HIGHLIGHT_COLOR, CGAMEDIALOG_REPLY_END,
                            FALSE);
    }
    // Logged once the replies are listed too: from this line on a reply can be chosen.
    if (!text.m_sText.IsEmpty())
        LogPrintf("Dialogue: %s says \"%s\"\n", sSpeaker.GetString(), text.m_sText.GetString());
}

void CGameDialogEntry::ShowChosenReply(LONG nReply, COLORREF rgbLabel, const CString& sName)
{
    CScreenWorld* pWorld = World();
    if (pWorld == nullptr)
        return;
    DWORD bContinueLine = 0;
    DWORD nText = CGAMEDIALOG_NONE;
    for (LONG i = 0; i < (LONG)m_aReplies.size(); ++i) {
        CGameDialogReply& reply = *m_aReplies[(size_t)i];
        // Lines of replies marked first stay in the display, and so does their m_posLine. Such a
        // reply leaves nText unset here even when it is the one chosen.
        if (reply.HasFlag(CGAMEDIALOGREPLY_FLAG_FIRST) || reply.m_posLine == nullptr)
            continue;
        pWorld->RemoveMessageEntry(reply.m_posLine);
        reply.m_posLine = nullptr;
        if (i == nReply) {
            bContinueLine = reply.m_bContinueLine;
            nText = reply.m_nText;
        }
    }
    // A reply outside the state has no text to show.
    if (bContinueLine != 0 || GetReply(nReply) == nullptr)
        return;
    // Reached when the chosen reply was skipped above, being marked first or having no line; its
    // text is then taken from the reply itself.
    if (nText == CGAMEDIALOG_NONE)
        nText = GetReply(nReply)->m_nText;
    pWorld->DisplayText(sName, FetchString(nText), rgbLabel, CGAMEDIALOG_CHOSEN_COLOR, -1, FALSE);
    pWorld->DisplayTextDefault(CString(), CString(), -1, FALSE);
}

void CGameDialogEntry::SetReplyColours(COLORREF rgbText)
{
    CScreenWorld* pWorld = World();
    if (pWorld == nullptr)
        return;
    for (const auto& pReply : m_aReplies)
        if (pReply->m_posLine != nullptr)
            pWorld->SetDialogLineColor(pReply->m_posLine, rgbText);
}
