/*
 * Sets or adds to a script variable in the global table, an area's table or a creature's local
 * table, or else removes an object's name from the name tables. Unmarshal checks the form of a
 * frame, MayRunFrom records who sent it, and Run finds the table and changes it. That recorded
 * sender links the steps: when a variable doesn't exist yet, MayCreate charges it to the sender's
 * allowance. The counts are shared by all messages of this class and start afresh with a new game.
 */
#include "Tarsen/messages/CMessageSetVariable.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CGameVariableArray.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageRecords.h"
#include "Tarsen/objects/CGameObject.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"

#include <map>

namespace {

// New variables made for each peer in the game counted, by player id.
struct CreatedCounts {
    // Compared only to notice that the game has changed; it is never dereferenced.
    const COrvGame* pGame = nullptr;
    std::map<DWORD, int> counts;
};

CreatedCounts& Created()
{
    // A function-local static is built on first use, so it doesn't depend on the order in which
    // other globals are initialised.
    static CreatedCounts s_counts;
    return s_counts;
}

// Expects upper case, since the three fixed names are compared exactly.
BOOL IsKnownScope(const CString& sScope)
{
    if (sScope == "GLOBAL" || sScope == "LOCALS" || sScope == "MYAREA")
        return TRUE;
    // Any other scope is taken as an area's resource name of 1 to 8 characters. Whether such an
    // area exists is found out only in Run.
    return sScope.GetLength() >= 1 && sScope.GetLength() <= 8 &&
           CMessageRecords::IsResRefText((const BYTE*)sScope.GetString(), (DWORD)sScope.GetLength());
}

// Cuts a text to 32767 characters, the largest length a signed 16-bit number can hold.
CString FrameText(const CString& sText)
{
    return sText.GetLength() > 0x7FFF ? sText.Left(0x7FFF) : sText;
}

} // namespace

void CMessageSetVariable::Marshal(BYTE** ppData, DWORD* pSize)
{
    // The cut comes before the size is worked out, so the size and the written bytes describe the
    // same texts.
    const CString sName = FrameText(m_sName);
    const CString sScope = FrameText(m_sScope);
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + CMessageRecords::Text16Size(sName) +
             CMessageRecords::Text16Size(sScope) + 9;
    // The fixed 9 bytes are the value (4), mode (1) and flags (4), and each text adds a 2-byte
    // length. A 5-letter name in GLOBAL needs 8 + 7 + 8 + 9 = 32 bytes. A payload larger than the
    // buffer gives size 0 and writes nothing.
    if (*pSize > CMESSAGE_STATICBUFFERSIZE) {
        *pSize = 0;
        return;
    }
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    CMessageRecords::WriteText16(writer, sName);  // 11
    CMessageRecords::WriteText16(writer, sScope); // 13 + N
    writer.WriteS32(m_nValue);                    // 15 + N + S
    writer.WriteU8(m_nMode);
    writer.WriteS32(m_nFlags);
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetVariable::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    // A target that does not map is tolerated here because the GLOBAL scope never uses it; the
    // other paths in Run stop when they can't hold one.
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, FALSE))
        return FALSE;
    if (!CMessageRecords::ReadText16(reader, m_sName) || !CMessageRecords::ReadText16(reader, m_sScope))
        return Refuse("a text length that runs past the end of the frame");
    m_nValue = reader.ReadS32();
    m_nMode = reader.ReadU8();
    m_nFlags = reader.ReadS32();
    if (!EndUnmarshal(reader))
        return FALSE;
    // The contents are judged only once the whole frame has been read and closed, so a malformed
    // frame is refused as such first.
    if (m_sName.GetLength() < 1 || m_sName.GetLength() > MAX_NAME_LENGTH)
        return Refuse("a variable name of no characters or more than 32");
    // The upper-case copy serves the check alone; m_sScope keeps its received spelling, and Run
    // converts it again.
    CString sScope = m_sScope;
    sScope.MakeUpper();
    if (!IsKnownScope(sScope))
        return Refuse("a scope that names no variable table");
    // The two removal flags may come alone or together, and 0 means an ordinary variable change.
    if (m_nFlags != 0 && m_nFlags != FLAG_REMOVE_AREA_NAME && m_nFlags != FLAG_REMOVE_GAME_NAME &&
        m_nFlags != (FLAG_REMOVE_AREA_NAME | FLAG_REMOVE_GAME_NAME))
        return Refuse("flags other than 0, 2, 4 or 6");
    return TRUE;
}

BOOL CMessageSetVariable::MayRunFrom(DWORD nSenderId) const
{
    // Stored even if permission is then denied, and needed later: MayCreate counts new variables
    // against this id.
    m_nSenderId = nSenderId;
    // A conversation's actions set the quest's variables on the machine that holds it.
    return SenderMayShare(nSenderId, CMESSAGE_PERMISSION_DIALOG);
}

// Forgetting the game as well makes the next counted creation bind the counts to whichever game is
// current.
void CMessageSetVariable::ResetCreatedCounts()
{
    Created().counts.clear();
    Created().pGame = nullptr;
}

// Call this only when about to add a variable, because a TRUE answer for a peer uses up one of its
// places.
BOOL CMessageSetVariable::MayCreate() const
{
    // Variables made by this machine's own messages are neither counted nor limited.
    if (m_nSenderId == CMESSAGESETVARIABLE_LOCAL)
        return TRUE;
    CreatedCounts& created = Created();
    const COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    // Counts from another game are dropped here, so the allowance applies per game even if nobody
    // called ResetCreatedCounts.
    if (created.pGame != pGame) {
        created.counts.clear();
        created.pGame = pGame;
    }
    // Indexing inserts a count of 0 for a player not seen before, and the reference lets the
    // increment below update the map itself.
    int& nCount = created.counts[m_nSenderId];
    // At the limit the variable is reported and not made, and the count stays put. Existing
    // variables can still be changed, as Run asks only for missing ones.
    if (nCount >= MAX_CREATED_PER_PLAYER) {
        CString sLine;
        sLine.Format("player %u has made %d new variables: \"%s\" is not made", (unsigned)m_nSenderId,
                     MAX_CREATED_PER_PLAYER, m_sName.GetString());
        SnReport(__LINE__, __FILE__, sLine);
        return FALSE;
    }
    ++nCount;
    return TRUE;
}

void CMessageSetVariable::Run()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr || m_sName.IsEmpty())
        return;
    // Removal is a separate job that returns before any variable is touched. With flags 6 the name
    // leaves both the area's table and the game's, under one hold; an area that isn't found skips
    // only its own part.
    if ((m_nFlags & (FLAG_REMOVE_AREA_NAME | FLAG_REMOVE_GAME_NAME)) != 0) {
        if (HoldTarget() == nullptr)
            return;
        if ((m_nFlags & FLAG_REMOVE_AREA_NAME) != 0)
            if (CGameArea* pArea = pGame->GetArea(CResRef(m_sScope)))
                pArea->GetObjectNameTable()->Remove(m_sName, TRUE, m_targetId);
        if ((m_nFlags & FLAG_REMOVE_GAME_NAME) != 0)
            pGame->GetObjectNameTable()->Remove(m_sName, TRUE, m_targetId);
        ReleaseTarget();
        return;
    }
    CString sScope = m_sScope;
    // Repeated here because a message that never went through Unmarshal may carry any spelling of
    // the scope.
    sScope.MakeUpper();
    CGameObject* pTarget = nullptr;
    CGameVariableArray* pTable = nullptr;
    if (sScope == "GLOBAL") {
        // The global table needs no target, so pTarget stays null and the release at the end is
        // skipped.
        pTable = pGame->GetVariables();
    } else {
        // Every other scope needs its target: without it nothing but the global table changes.
        pTarget = HoldTarget();
        if (pTarget == nullptr)
            return;
        if (sScope == "LOCALS") {
            // Only creatures are given a local table here; for other objects pTable stays null and
            // nothing changes.
            if (pTarget->GetObjectType() == CGameObject::TYPE_SPRITE)
                pTable = static_cast<CGameSprite*>(pTarget)->GetLocalVariables();
        } else if (sScope == "MYAREA") {
            if (pTarget->GetArea() != nullptr)
                pTable = pTarget->GetArea()->GetVariables();
        } else if (CGameArea* pArea = pGame->GetArea(CResRef(sScope))) {
            pTable = pArea->GetVariables();
        }
    }
    if (pTable != nullptr) {
        if (CVariable* pVariable = pTable->Find(m_sName)) {
            // The sum is made unsigned so that overflow wraps instead of being undefined:
            // 2147483647 plus 1 becomes -2147483648. Any mode other than MODE_ADD replaces the
            // value.
            pVariable->m_intValue = m_nMode == MODE_ADD ? (LONG)((DWORD)pVariable->m_intValue + (DWORD)m_nValue)
                                                        : m_nValue;
        } else if (MayCreate()) {
            // A new variable starts at the carried value in either mode, so adding 5 to a missing
            // one gives 5.
            CVariable variable;
            variable.SetName(m_sName);
            variable.m_intValue = m_nValue;
            pTable->Add(&variable);
        }
    }
    // Reached even when no table was found, so a hold taken above is always given back.
    if (pTarget != nullptr)
        ReleaseTarget();
}

CString CMessageSetVariable::Describe() const
{
    CString sFields;
    sFields.Format("scope %s name %s value %d mode %d flags %d", m_sScope.GetString(), m_sName.GetString(),
                   (int)m_nValue, (int)m_nMode, (int)m_nFlags);
    return DescribeAs("CMessageSetVariable", sFields);
}
