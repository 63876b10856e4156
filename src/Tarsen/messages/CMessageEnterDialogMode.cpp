/*
 * Switches the world screen into dialogue mode when a peer starts a conversation. Run holds the
 * speaker just long enough to set the tokens or the text variant, learn who controls it and show
 * the panels, then sets the remaining screen and game modes. A speaker that cannot be had does not
 * stop this: the screen still enters the mode, as a watcher.
 */
#include "Tarsen/messages/CMessageEnterDialogMode.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {
constexpr BYTE GENDER_FEMALE = 2;
}

void CMessageEnterDialogMode::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 4;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteS32((LONG)m_nPartyGold); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageEnterDialogMode::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    // Lenient, unlike Marshal: a speaker that cannot be had here still lets the mode change run.
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, FALSE))
        return FALSE;
    m_nPartyGold = (DWORD)reader.ReadS32();
    return EndUnmarshal(reader);
}

void CMessageEnterDialogMode::Run()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pGame == nullptr || pWorld == nullptr)
        return;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    g_pTarsenSarnic->m_cTarsenMessage.SendHostPing();
    pWorld->SwitchTo(pWorld);
    // Cleared first because the code below only ever raises it; a value left from an earlier
    // conversation would otherwise choose the wrong interaction mode.
    pWorld->m_bOwnDialog = 0;

    LONG nDialogPlayer = 0;
    CGameSprite* pSpeakerSprite = nullptr;
    CGameObject* pSpeaker = HoldTarget();
    if (pSpeaker != nullptr) {
        if (pSpeaker->GetObjectType() == CGameObject::TYPE_SPRITE) {
            pSpeakerSprite = static_cast<CGameSprite*>(pSpeaker);
            pWorld->SetDialogTokens(pSpeakerSprite);
        } else {
            // Gender 2 picks the female texts, every other value the male ones.
            g_pTarsenSarnic->m_tlkTable.SetVariant(pSpeaker->m_typeAI.m_nGender == GENDER_FEMALE
                                                       ? CTLKTABLE_VARIANT_FEMALE
                                                       : CTLKTABLE_VARIANT_MALE);
        }
        // Without an open session the conversation is this machine's own, whatever player id the
        // speaker carries.
        if (!network.GetSessionOpen() || (DWORD)pSpeaker->m_remotePlayerId == network.m_nLocalPlayerId)
            pWorld->m_bOwnDialog = 1;
        nDialogPlayer = pSpeaker->m_remotePlayerId;
    }
    // Only the machine hosting an open session keeps this record; when the speaker could not be
    // had, the player noted is 0.
    if (network.GetSessionOpen() && network.GetSessionHosting()) {
        pGame->m_dialogReserved = 0;
        pGame->m_bDialogRunning = 1;
        pGame->m_dialogPlayer = nDialogPlayer;
    }
    pGame->m_worldTime.StopTime();
    pWorld->m_bPaused = 1;
    // pSpeakerSprite is null unless the speaker is a creature, and then it points at the held
    // object, so the panels are shown before the hold is given back.
    pWorld->ShowDialogPanels(m_nPartyGold, pSpeakerSprite);
    if (pSpeaker != nullptr)
        ReleaseTarget();
    pWorld->m_dwBottomPanelId = CScreenWorld::GetDialogPanelId();
    pWorld->RememberDialogView();
    pGame->m_commandMode = CORVGAME_COMMAND_NORMAL;
    pGame->m_nInteractionMode = pWorld->m_bOwnDialog ? CGAMEDIALOG_MODE : CGAMEDIALOG_WATCHED_MODE;
    pWorld->DisplayTextDefault(CString(), CString(), -1, FALSE);
    pWorld->m_bDialogMode = 1;
}

CString CMessageEnterDialogMode::Describe() const
{
    CString sFields;
    sFields.Format("gold %u", (unsigned)m_nPartyGold);
    return DescribeAs("CMessageEnterDialogMode", sFields);
}
