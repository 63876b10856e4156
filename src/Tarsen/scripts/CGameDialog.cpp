// The dialogue tree. The file comes from users' data: every table, every state's range of
// transitions, every trigger and action index and every text slice is checked against the
// image before anything is built, and a file that fails any check leaves the dialogue empty
// with one log line, never an assertion. One compiler serves a whole parse; each transition
// is compiled once however many states list it. The file-order array owns the states; the
// trigger-ordered array only points at them.
#include "Tarsen/scripts/CGameDialog.h"

#include <algorithm>
#include <string_view>

#include "Include/TarsenGlobals.h"
#include "platform/Log.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/res/CResHelper.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageDialogOwner.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/res/CResDialog.h"
#include "Tarsen/scripts/CScriptCompiler.h"

namespace {

// A file may list one transition from several states; beyond this many replies in all it
// is not a dialogue but an attempt to exhaust memory.
constexpr uint64_t CGAMEDIALOG_MAX_REPLIES = 100000;

// Stands in for the text when a condition's trigger is the none index.
const char s_szFalse[] = "False()\n";

const char s_szConditionError[] = "Error found while parsing dialog conditions:";
const char s_szResponseError[] = "Error found while parsing dialog responses:";

// A text slice of the file: an offset and a length.
struct CDialogText {
    DWORD nOffset = 0;
    DWORD nLength = 0;
};

// nFirst and nCount cut a slice out of the transition table: 10 and 3 list transitions 10, 11 and
// 12.
struct CDialogState {
    DWORD nText = 0;
    DWORD nFirst = 0;
    DWORD nCount = 0;
    DWORD nTrigger = CGAMEDIALOG_NONE;
};

// nText, nJournal, nTrigger and nAction count only when their flag is set in dwFlags; without it
// they are read from the file but ignored.
struct CDialogTransition {
    DWORD dwFlags = 0;
    DWORD nText = 0;
    DWORD nJournal = 0;
    DWORD nTrigger = CGAMEDIALOG_NONE;
    DWORD nAction = CGAMEDIALOG_NONE;
    CResRef nextDialog;
    DWORD nNextState = 0;
};

// The order within each pair changes: states and transitions store the count before the offset,
// the other three tables the offset first.
struct CDialogHeader {
    DWORD nStates = 0;
    DWORD nStatesAt = 0;
    DWORD nTransitions = 0;
    DWORD nTransitionsAt = 0;
    DWORD nStateTriggersAt = 0;
    DWORD nStateTriggers = 0;
    DWORD nTransitionTriggersAt = 0;
    DWORD nTransitionTriggers = 0;
    DWORD nActionsAt = 0;
    DWORD nActions = 0;
};

BOOL IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

std::string_view TrimStart(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view Trim(std::string_view text)
{
    text = TrimStart(text);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// One statement per line, split after each ")": the form the compiler reads. FALSE when text
// remains without a ")", with the start of that rest in sReason.
BOOL BuildScriptText(std::string_view text, const char* pszError, CString& sResult, CString& sReason)
{
    // Emptied first and filled only at the end, so a failure leaves no half-built text. Blank
    // input gives an empty result and TRUE, which callers must expect. Example: "A() B()" becomes
    // "A()", a line break, "B()", a line break.
    sResult.Empty();
    std::string sBuilt;
    text = Trim(text);
    while (!text.empty()) {
        const size_t nClose = text.find(')');
        if (nClose == std::string_view::npos) {
            // One log line: the text the file left open, its breaks as blanks.
            std::string sRest(text.substr(0, std::min<size_t>(text.size(), 80)));
            std::replace_if(sRest.begin(), sRest.end(), [](char ch) { return ch == '\n' || ch == '\r'; }, ' ');
            sReason.Format("%s no \")\" after \"%s\"", pszError, sRest.c_str());
            return FALSE;
        }
        sBuilt.append(text.data(), nClose + 1);
        sBuilt += '\n';
        text = TrimStart(text.substr(nClose + 1));
    }
    sResult = CString(sBuilt.data(), (int)sBuilt.size());
    return TRUE;
}

// The reads are not tested one by one; the caller asks Failed() once after all 48 bytes, 8 skipped
// and ten values of 4.
void ReadHeader(CByteReader& reader, CDialogHeader& header)
{
    reader.Skip(8);                                 // 0x00 "DLG V1.0", checked by the resource
    header.nStates = reader.ReadU32();              // 0x08
    header.nStatesAt = reader.ReadU32();            // 0x0C
    header.nTransitions = reader.ReadU32();         // 0x10
    header.nTransitionsAt = reader.ReadU32();       // 0x14
    header.nStateTriggersAt = reader.ReadU32();     // 0x18
    header.nStateTriggers = reader.ReadU32();       // 0x1C
    header.nTransitionTriggersAt = reader.ReadU32(); // 0x20
    header.nTransitionTriggers = reader.ReadU32();  // 0x24
    header.nActionsAt = reader.ReadU32();           // 0x28
    header.nActions = reader.ReadU32();             // 0x2C
}

// Records are read back to back, so each reader must consume exactly the record size given to
// ReadTable: 16 bytes here, 32 for a transition and 8 for a text entry.
void ReadState(CByteReader& reader, CDialogState& state)
{
    state.nText = reader.ReadU32();
    state.nFirst = reader.ReadU32();
    state.nCount = reader.ReadU32();
    state.nTrigger = reader.ReadU32();
}

void ReadTransition(CByteReader& reader, CDialogTransition& transition)
{
    transition.dwFlags = reader.ReadU32();
    transition.nText = reader.ReadU32();
    transition.nJournal = reader.ReadU32();
    transition.nTrigger = reader.ReadU32();
    transition.nAction = reader.ReadU32();
    BYTE aName[8];
    reader.ReadBytes(aName, sizeof(aName));
    transition.nextDialog = CResRef(aName);
    transition.nNextState = reader.ReadU32();
}

void DialogReadText(CByteReader& reader, CDialogText& text)
{
    text.nOffset = reader.ReadU32();
    text.nLength = reader.ReadU32();
}

// Reads nCount records of a table that the caller has checked lies inside the image.
template <class T, class F>
std::vector<T> ReadTable(const BYTE* pData, DWORD nSize, DWORD nOffset, DWORD nCount, DWORD nRecordBytes, F fnRead)
{
    // nOffset must not exceed nSize, or the subtraction would wrap. The table size is multiplied
    // in 64 bits, and the reader is given no byte beyond the table.
    CByteReader reader(pData + nOffset, (DWORD)std::min<uint64_t>(nSize - nOffset, (uint64_t)nCount * nRecordBytes));
    std::vector<T> aRecords(nCount);
    for (T& record : aRecords)
        fnRead(reader, record);
    return aRecords;
}

// Borrows the bytes and copies nothing: the image must outlive it and each view that Text returns.
class CDialogImage {
public:
    CDialogImage(const BYTE* pData, DWORD nSize) : m_pData(pData), m_nSize(nSize) {}

    // Comparing the offset first keeps the subtraction from wrapping, and no sum is formed that
    // could overflow. With 100 bytes, offset 90 holds 10 bytes but not 11; offset 100 holds 0, and
    // offset 101 fails even for 0.
    BOOL Holds(uint64_t nOffset, uint64_t nBytes) const { return nOffset <= m_nSize && nBytes <= m_nSize - nOffset; }
    BOOL HoldsTexts(const std::vector<CDialogText>& aTexts) const
    {
        return std::all_of(aTexts.begin(), aTexts.end(),
                           [this](const CDialogText& text) { return Holds(text.nOffset, text.nLength); });
    }
    std::string_view Text(const CDialogText& text) const
    {
        return std::string_view((const char*)m_pData + text.nOffset, text.nLength);
    }

private:
    const BYTE* m_pData;
    DWORD m_nSize;
};

// The compiled form of a condition text: the compiler's triggers copied out.
void CompileCondition(CScriptCompiler& compiler, const CString& sText, CScriptCondition& condition)
{
    // Copied because the same compiler goes on to the next text. A null result leaves the
    // condition as it was.
    compiler.CompileCondition(sText);
    if (compiler.m_pCondition != nullptr)
        condition.Copy(*compiler.m_pCondition);
}

} // namespace

CGameDialog::CGameDialog() = default;

CGameDialog::~CGameDialog() = default;

// nState is a position in file order, the same as the entry's m_nFileIndex. The pointer is
// borrowed and dies with the next Reset or Parse that clears the states.
CGameDialogEntry* CGameDialog::GetState(LONG nState) const
{
    return nState >= 0 && nState < (LONG)m_aStates.size() ? m_aStates[(size_t)nState].get() : nullptr;
}

void CGameDialog::Reset()
{
    m_nInitiatorId = -1;
    m_nOwnerId = -1;
    m_nCurrentState = 0;
    m_bInState = 0;
    m_nChosenReply = CGAMEDIALOG_REPLY_NONE;
    m_nCountdown = CGAMEDIALOG_COUNTDOWN;
    m_nTickCount = 0;
    m_resRef = CResRef();
    // The raw pointers go before the entries they point at.
    m_aStatesByTrigger.clear();
    m_aStates.clear();
}

void CGameDialog::Load(const CResRef& dialog, LONG nInitiatorId, LONG nOwnerId)
{
    if (dialog.IsEmpty()) {
        Reset();
        return;
    }
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    // The tree is already built, so only the participants change and no file is read. A dialogue
    // whose parse failed has no states and takes the long way again.
    if (dialog == m_resRef && !m_aStates.empty()) {
        m_nInitiatorId = nInitiatorId;
        if (pGame != nullptr)
            pGame->SetCharacterTokens(nInitiatorId);
        if (IsHosting())
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
                new CMessageDialogOwner(nInitiatorId, nOwnerId, nInitiatorId), FALSE);
        m_nOwnerId = nOwnerId;
        return;
    }
    CResHelper<CResDialog, TARSEN_RESTYPE_DLG> file;
    file.SetResRef(dialog, FALSE, TRUE);
    const BYTE* pData = static_cast<const BYTE*>(file.Demand());
    if (pData == nullptr) {
        Reset();
        return;
    }
    const DWORD nSize = file.GetRes()->GetValidSize();
    if (nSize == 0) {
        Reset();
    } else {
        // Set before Parse, which keeps this name through its own Reset and puts it in the log
        // line. A failure clears it.
        m_resRef = dialog;
        if (!Parse(pData, nSize, nInitiatorId, nOwnerId))
            m_resRef = CResRef();
    }
    // Released only now, since Parse reads the resource's bytes directly.
    file.Release();
}

// Replaces the whole tree, and on failure leaves it empty but keeps the participants' ids. Size 0
// is the exception: TRUE is returned and the present tree stays.
BOOL CGameDialog::Parse(const BYTE* pData, DWORD nSize, LONG nInitiatorId, LONG nOwnerId)
{
    if (nSize == 0)
        return TRUE;
    const CResRef dialog = m_resRef;
    Reset();
    m_resRef = dialog;
    m_nInitiatorId = nInitiatorId;
    m_nOwnerId = nOwnerId;
    CString sReason;
    BOOL bOk = FALSE;
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    CGameObject* pInitiator = nullptr;
    if (pGame == nullptr || pGame->GetObjectArray().GetShareWaiting(nInitiatorId, CGameObjectArray::THREAD_ASYNCH,
                                                                    &pInitiator) != CGameObjectArray::SUCCESS) {
        sReason = "the initiator cannot be reached";
    } else {
        if (pInitiator->GetObjectType() == CGameObject::TYPE_SPRITE) {
            CGameSprite* pSprite = static_cast<CGameSprite*>(pInitiator);
            m_rgbInitiatorColor = pSprite->GetNameColor();
            m_sInitiatorName = pSprite->GetName();
        }
        // The hold covers only the copying of name and colour and ends before the build, so the
        // object is not kept shared while scripts compile.
        pGame->GetObjectArray().FreeShare(nInitiatorId, CGameObjectArray::THREAD_ASYNCH, -1);
        bOk = BuildTree(pData, nSize, sReason);
    }
    if (!bOk) {
        LogPrintf("Dialogue %s (DLG): %s; the dialogue is left empty\n", dialog.FormatResRef().GetString(),
                  sReason.GetString());
        m_aStatesByTrigger.clear();
        m_aStates.clear();
    }
    return bOk;
}

// Works in passes: check the tables, check the records against them, then compile. m_aStates must
// be empty on entry, because its size gives each state its file index. Each FALSE return has put a
// reason in sReason for Parse to log.
BOOL CGameDialog::BuildTree(const BYTE* pData, DWORD nSize, CString& sReason)
{
    CDialogHeader header;
    CByteReader reader(pData, nSize);
    ReadHeader(reader, header);
    if (reader.Failed()) {
        sReason = "the header is cut short";
        return FALSE;
    }
    const CDialogImage image(pData, nSize);
    // Checked before any ReadTable call, which relies on it. Counts are widened before the
    // multiplication, since a wrapped 32-bit product could look small enough to fit.
    if (!image.Holds(header.nStatesAt, (uint64_t)header.nStates * CGAMEDIALOG_STATE_BYTES) ||
        !image.Holds(header.nTransitionsAt, (uint64_t)header.nTransitions * CGAMEDIALOG_TRANSITION_BYTES) ||
        !image.Holds(header.nStateTriggersAt, (uint64_t)header.nStateTriggers * CGAMEDIALOG_TEXT_ENTRY_BYTES) ||
        !image.Holds(header.nTransitionTriggersAt,
                     (uint64_t)header.nTransitionTriggers * CGAMEDIALOG_TEXT_ENTRY_BYTES) ||
        !image.Holds(header.nActionsAt, (uint64_t)header.nActions * CGAMEDIALOG_TEXT_ENTRY_BYTES)) {
        sReason = "a table runs past the end of the file";
        return FALSE;
    }
    const std::vector<CDialogState> aStates =
        ReadTable<CDialogState>(pData, nSize, header.nStatesAt, header.nStates, CGAMEDIALOG_STATE_BYTES, ReadState);
    const std::vector<CDialogTransition> aTransitions = ReadTable<CDialogTransition>(
        pData, nSize, header.nTransitionsAt, header.nTransitions, CGAMEDIALOG_TRANSITION_BYTES, ReadTransition);
    const std::vector<CDialogText> aStateTriggers = ReadTable<CDialogText>(
        pData, nSize, header.nStateTriggersAt, header.nStateTriggers, CGAMEDIALOG_TEXT_ENTRY_BYTES, DialogReadText);
    const std::vector<CDialogText> aTransitionTriggers =
        ReadTable<CDialogText>(pData, nSize, header.nTransitionTriggersAt, header.nTransitionTriggers,
                               CGAMEDIALOG_TEXT_ENTRY_BYTES, DialogReadText);
    const std::vector<CDialogText> aActions = ReadTable<CDialogText>(pData, nSize, header.nActionsAt, header.nActions,
                                                                     CGAMEDIALOG_TEXT_ENTRY_BYTES, DialogReadText);
    // Covers all texts, used or not, so the compile step can call Text, which makes no check of
    // its own.
    if (!image.HoldsTexts(aStateTriggers) || !image.HoldsTexts(aTransitionTriggers) || !image.HoldsTexts(aActions)) {
        sReason = "a text runs past the end of the file";
        return FALSE;
    }
    // Counts the replies that copying would create, not the transitions stored. 1000 states that
    // each list the same 200 transitions make 200000 replies, over the limit of 100000, from a
    // table of just 200.
    uint64_t nReplies = 0;
    for (size_t i = 0; i < aStates.size(); ++i) {
        const CDialogState& state = aStates[i];
        // The sum is taken in 64 bits, so a large nFirst cannot wrap round to a small value. A
        // state with no replies passes even with nFirst equal to the table's count.
        if ((uint64_t)state.nFirst + state.nCount > header.nTransitions) {
            sReason.Format("state %u lists transitions past the table", (unsigned)i);
            return FALSE;
        }
        if (state.nTrigger != CGAMEDIALOG_NONE && state.nTrigger >= header.nStateTriggers) {
            sReason.Format("state %u: Blank Starting condition in Dialog file", (unsigned)i);
            return FALSE;
        }
        nReplies += state.nCount;
    }
    if (nReplies > CGAMEDIALOG_MAX_REPLIES) {
        sReason = "the states list too many replies";
        return FALSE;
    }
    for (size_t i = 0; i < aTransitions.size(); ++i) {
        const CDialogTransition& transition = aTransitions[i];
        // An index is tested only where its flag is set and it is not the none index.
        // compileTransition uses the same conditions before it indexes the tables, so the two must
        // change together.
        if (((transition.dwFlags & CGAMEDIALOGREPLY_FLAG_CONDITION) != 0 && transition.nTrigger != CGAMEDIALOG_NONE &&
             transition.nTrigger >= header.nTransitionTriggers) ||
            ((transition.dwFlags & CGAMEDIALOGREPLY_FLAG_ACTIONS) != 0 && transition.nAction != CGAMEDIALOG_NONE &&
             transition.nAction >= header.nActions)) {
            sReason.Format("transition %u names a trigger or action past its table", (unsigned)i);
            return FALSE;
        }
    }

    CScriptCompiler compiler;
    // Each transition compiled once, on its first use; the states take copies.
    std::vector<std::unique_ptr<CGameDialogReply>> aCompiled(aTransitions.size());
    CString sText;
    // Returns the compiled transition from its slot, which is filled only after success. nullptr
    // means sReason is set and the whole build stops. aCompiled keeps ownership, so callers copy.
    auto compileTransition = [&](DWORD nIndex) -> CGameDialogReply* {
        std::unique_ptr<CGameDialogReply>& pReply = aCompiled[nIndex];
        if (pReply != nullptr)
            return pReply.get();
        const CDialogTransition& transition = aTransitions[nIndex];
        auto reply = std::make_unique<CGameDialogReply>();
        reply->m_dwFlags = transition.dwFlags;
        if (reply->HasFlag(CGAMEDIALOGREPLY_FLAG_TEXT))
            reply->m_nText = transition.nText;
        if (reply->HasFlag(CGAMEDIALOGREPLY_FLAG_JOURNAL))
            reply->m_nJournal = transition.nJournal;
        if (reply->HasFlag(CGAMEDIALOGREPLY_FLAG_CONDITION)) {
            if (transition.nTrigger == CGAMEDIALOG_NONE)
                sText = s_szFalse;
            else if (!BuildScriptText(image.Text(aTransitionTriggers[transition.nTrigger]), s_szConditionError,
                                      sText, sReason))
                return nullptr;
            CompileCondition(compiler, sText, reply->m_condition);
        }
        if (reply->HasFlag(CGAMEDIALOGREPLY_FLAG_ACTIONS)) {
            // An action flag without an action still compiles, from a text with no statement, so
            // m_response is set either way.
            if (transition.nAction == CGAMEDIALOG_NONE)
                sText = "\n";
            else if (!BuildScriptText(image.Text(aActions[transition.nAction]), s_szResponseError, sText, sReason))
                return nullptr;
            compiler.CompileResponse(sText);
            reply->m_response = *compiler.m_pResponse;
        }
        reply->m_nextDialog = transition.nextDialog;
        // This index is checked against no table here; GetState answers an index out of range with
        // nullptr.
        reply->m_nNextState = (LONG)transition.nNextState;
        pReply = std::move(reply);
        return pReply.get();
    };

    m_aStates.reserve(aStates.size());
    for (const CDialogState& state : aStates) {
        auto entry = std::make_unique<CGameDialogEntry>();
        entry->m_nText = state.nText;
        for (DWORD n = 0; n < state.nCount; ++n) {
            const CGameDialogReply* pCompiled = compileTransition(state.nFirst + n);
            if (pCompiled == nullptr)
                return FALSE;
            // Each state owns its replies, so a transition shared by two states becomes two
            // objects.
            entry->m_aReplies.push_back(std::make_unique<CGameDialogReply>(*pCompiled));
        }
        if (state.nTrigger == CGAMEDIALOG_NONE) {
            sText = s_szFalse;
        } else {
            if (!BuildScriptText(image.Text(aStateTriggers[state.nTrigger]), s_szConditionError, sText, sReason))
                return FALSE;
            // A trigger text of blanks alone comes back empty and is treated like a missing
            // trigger.
            if (sText.IsEmpty())
                sText = "False()";
        }
        CompileCondition(compiler, sText, entry->m_condition);
        entry->m_nFileIndex = (LONG)m_aStates.size();
        entry->m_nConditionIndex = state.nTrigger;
        // Before the first of a greater index: equal indexes keep file order, none comes last.
        const auto it = std::upper_bound(
            m_aStatesByTrigger.begin(), m_aStatesByTrigger.end(), entry->m_nConditionIndex,
            [](DWORD nIndex, const CGameDialogEntry* pOther) { return nIndex < pOther->m_nConditionIndex; });
        // Example: states 0 to 3 with triggers 5, none, 2, 5 end in the order 2, 0, 3, 1. The raw
        // pointer is taken before the move below empties entry, and it stays valid because the
        // move hands over ownership without relocating the object.
        m_aStatesByTrigger.insert(it, entry.get());
        m_aStates.push_back(std::move(entry));
    }
    return TRUE;
}
