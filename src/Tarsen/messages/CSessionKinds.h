// CSessionKinds.h — the one table of the session kinds: for each pair of letters the direction
// it travels, the whole size its handler takes (header included: the table holds the payload,
// the check adds the three header bytes), the permission a request needs on the host, whether
// it passes before admission, and its handler. The receive loop's dispatch, its size checks
// and its role checks all read this table, and the tests walk it.
#pragma once
#include "Tarsen/messages/CTarsenMessage.h"

constexpr int CSESSIONKIND_NO_PERMISSION = -1;
constexpr DWORD CSESSIONKIND_HEADER = 3;

struct CSessionKind {
    // Who may send it, as the receiver sees it.
    enum Direction : BYTE {
        ANY,       // any player of the session
        FROM_HOST, // only the host sends it: taken on a client, from the host's slot
        TO_HOST,   // a request: taken on the host only
        BOTH,      // a request on the host; on a client only from the host
    };
    enum SizeRule : BYTE { NONE, EXACT, MIN };
    using Handler = BOOL (CTarsenMessage::*)(int nSenderSlot, const BYTE* pMessage, DWORD nSize);

    char cType;
    char cSubType;
    Direction nDirection;
    SizeRule nSizeRule;
    WORD nPayload;     // bytes after the header: the exact size, or the least
    int nPermission;   // needed of a request's sender on the host, or CSESSIONKIND_NO_PERMISSION
    BYTE bAdmission;   // taken before the local player is admitted
    BYTE bPayloadOnly; // the handler takes the bytes after the header
    Handler pfnHandler;
};

// "Ir" is absent: its replies are taken by the waiting sender, and one that comes late has no
// handler and is dropped as a frame of no kind.
inline constexpr CSessionKind CSESSIONKINDS[] = {
    {'A', 'a', CSessionKind::FROM_HOST, CSessionKind::MIN, 17, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnAreaNoteKind}, // AreaNote
    {'A', 'n', CSessionKind::TO_HOST, CSessionKind::MIN, 17, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnAreaNoteRequestKind}, // AreaNoteRequest
    {'B', 'S', CSessionKind::ANY, CSessionKind::EXACT, 18, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnProgressBarStatus}, // ProgressBarStatus
    {'D', 'C', CSessionKind::TO_HOST, CSessionKind::EXACT, 1, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnDialogClosed}, // DialogClosed
    {'D', 'K', CSessionKind::FROM_HOST, CSessionKind::EXACT, 0, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnDialogKill}, // DialogKill
    {'D', 'R', CSessionKind::TO_HOST, CSessionKind::EXACT, 1, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnDialogRequest}, // DialogRequest
    {'D', 'r', CSessionKind::FROM_HOST, CSessionKind::EXACT, 1, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnDialogReply}, // DialogReply
    {'I', 'R', CSessionKind::ANY, CSessionKind::MIN, 14, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnInventoryRequest}, // InventoryRequest
    {'J', 'a', CSessionKind::FROM_HOST, CSessionKind::MIN, 2, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnChapterAnnounce}, // ChapterAnnounce
    {'J', 'r', CSessionKind::TO_HOST, CSessionKind::MIN, 2, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnChapterRequest}, // ChapterRequest
    {'K', 'H', CSessionKind::FROM_HOST, CSessionKind::EXACT, 0, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnKickOrder}, // KickOrder
    {'K', 'R', CSessionKind::TO_HOST, CSessionKind::MIN, 1, 6, 0, 0, &CTarsenMessage::OnKickRequest}, // KickRequest
    {'K', 'S', CSessionKind::FROM_HOST, CSessionKind::EXACT, 4, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnKickAnnounce}, // KickAnnounce
    {'M', '6', CSessionKind::TO_HOST, CSessionKind::EXACT, 8, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnSettingsResendRequest}, // SettingsResendRequest
    {'M', '9', CSessionKind::BOTH, CSessionKind::EXACT, 1, 6, 0, 0, &CTarsenMessage::OnRestrictStoresRequest}, // RestrictStoresRequest
    {'M', 'D', CSessionKind::TO_HOST, CSessionKind::NONE, 0, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnSettingsDemand}, // SettingsDemand
    {'M', 'L', CSessionKind::TO_HOST, CSessionKind::EXACT, 1, 6, 0, 0, &CTarsenMessage::OnArbitrationLockRequest}, // ArbitrationLockRequest
    {'M', 'N', CSessionKind::FROM_HOST, CSessionKind::EXACT, 4, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnNightmareMode}, // NightmareMode
    {'M', 'S', CSessionKind::FROM_HOST, CSessionKind::EXACT, 207, CSESSIONKIND_NO_PERMISSION, 1, 0, &CTarsenMessage::OnSettings}, // Settings
    {'M', 'a', CSessionKind::FROM_HOST, CSessionKind::EXACT, 1, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnArbitrationLockAllowInput}, // ArbitrationLockAllowInput
    {'M', 'c', CSessionKind::BOTH, CSessionKind::EXACT, 10, 6, 0, 0, &CTarsenMessage::OnCharacterControlRequest}, // CharacterControlRequest
    {'M', 'i', CSessionKind::BOTH, CSessionKind::EXACT, 1, 6, 0, 0, &CTarsenMessage::OnImportingRequest}, // ImportingRequest
    {'M', 'j', CSessionKind::BOTH, CSessionKind::EXACT, 1, 6, 0, 0, &CTarsenMessage::OnListenToJoinRequest}, // ListenToJoinRequest
    {'M', 'l', CSessionKind::FROM_HOST, CSessionKind::EXACT, 2, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnArbitrationLockStatus}, // ArbitrationLockStatus
    {'M', 'n', CSessionKind::TO_HOST, CSessionKind::EXACT, 0, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnNightmareModeRequest}, // NightmareModeRequest
    {'M', 'p', CSessionKind::BOTH, CSessionKind::EXACT, 9, 6, 0, 0, &CTarsenMessage::OnPermissionRequest}, // PermissionRequest
    {'M', 'r', CSessionKind::BOTH, CSessionKind::EXACT, 5, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnCharacterReadyRequest}, // CharacterReadyRequest
    {'M', 's', CSessionKind::TO_HOST, CSessionKind::EXACT, 3, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnCharacterStatusSignal}, // CharacterStatusSignal
    {'M', 'y', CSessionKind::TO_HOST, CSessionKind::EXACT, 5, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnPlayerReadyRequest}, // PlayerReadyRequest
    {'N', 'A', CSessionKind::FROM_HOST, CSessionKind::MIN, 1, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnMovieAnnouncement}, // MovieAnnounce
    {'N', 'E', CSessionKind::FROM_HOST, CSessionKind::NONE, 0, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnKindNE}, // KindNE
    {'N', 'R', CSessionKind::TO_HOST, CSessionKind::MIN, 1, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnMovieRequest}, // MovieRequest
    {'O', 'A', CSessionKind::ANY, CSessionKind::MIN, 13, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnObjectAdd}, // ObjectAdd
    {'O', 'C', CSessionKind::FROM_HOST, CSessionKind::NONE, 0, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnObjectControl}, // ObjectControl
    {'O', 'D', CSessionKind::FROM_HOST, CSessionKind::EXACT, 8, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnObjectDelete}, // ObjectDelete
    {'O', 'c', CSessionKind::TO_HOST, CSessionKind::EXACT, 16, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnObjectControlRequest}, // ObjectControlRequest
    {'O', 'd', CSessionKind::TO_HOST, CSessionKind::EXACT, 8, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnObjectDeleteRequest}, // ObjectDeleteRequest
    {'O', 's', CSessionKind::FROM_HOST, CSessionKind::EXACT, 8, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnObjectControlQuery}, // ObjectControlQuery
    {'P', 'D', CSessionKind::ANY, CSessionKind::EXACT, 2, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnCharacterDemand}, // CharacterDemand
    {'P', 'F', CSessionKind::ANY, CSessionKind::EXACT, 8, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnEffectListDemand}, // EffectListDemand
    {'P', 'U', CSessionKind::ANY, CSessionKind::EXACT, 2, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnPortraitUpdateRequest}, // PortraitUpdateRequest
    {'P', 'd', CSessionKind::ANY, CSessionKind::MIN, 3, CSESSIONKIND_NO_PERMISSION, 1, 0, &CTarsenMessage::OnCharacterData}, // CharacterData
    {'P', 'f', CSessionKind::ANY, CSessionKind::MIN, 8, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnEffectListData}, // EffectListData
    {'P', 'u', CSessionKind::ANY, CSessionKind::MIN, 3, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnPortraitUpdate}, // PortraitUpdate
    {'Q', 'A', CSessionKind::FROM_HOST, CSessionKind::EXACT, 6, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnPauseAnnouncement}, // PauseAnnounce
    {'Q', 'R', CSessionKind::TO_HOST, CSessionKind::EXACT, 2, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnPauseRequest}, // PauseRequest
    {'R', 'C', CSessionKind::TO_HOST, CSessionKind::MIN, 9, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnResourceUpload}, // ResourceUpload
    {'R', 'D', CSessionKind::TO_HOST, CSessionKind::MIN, 4, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnResourceDemandKind}, // ResourceDemand
    {'R', 'R', CSessionKind::FROM_HOST, CSessionKind::MIN, 9, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnResourceReplyKind}, // ResourceReply
    {'R', 'S', CSessionKind::ANY, CSessionKind::MIN, 8, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnResourcePush}, // ResourcePush
    {'S', 'R', CSessionKind::FROM_HOST, CSessionKind::EXACT, 2, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnSyncRequest}, // SyncRequest
    {'S', 'S', CSessionKind::ANY, CSessionKind::EXACT, 2, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnSyncSignal}, // SyncSignal
    {'T', 'c', CSessionKind::TO_HOST, CSessionKind::EXACT, 4, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnWorldTimeChangeRequest}, // WorldTimeChangeRequest
    {'T', 't', CSessionKind::FROM_HOST, CSessionKind::EXACT, 5, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnWorldTime}, // WorldTime
    {'V', 's', CSessionKind::FROM_HOST, CSessionKind::MIN, 7, CSESSIONKIND_NO_PERMISSION, 1, 1, &CTarsenMessage::OnVersionString}, // VersionString
    {'W', 'w', CSessionKind::FROM_HOST, CSessionKind::EXACT, 2, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnWeather}, // Weather
    {'X', 'A', CSessionKind::FROM_HOST, CSessionKind::MIN, 20, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnAreaTransition}, // AreaTransition
    {'X', 'P', CSessionKind::TO_HOST, CSessionKind::MIN, 12, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnAreaTransitionScriptRequest}, // AreaTransitionScriptRequest
    {'X', 'R', CSessionKind::TO_HOST, CSessionKind::MIN, 20, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnAreaTransitionRequest}, // AreaTransitionRequest
    {'X', 'r', CSessionKind::FROM_HOST, CSessionKind::EXACT, 1, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnAreaTransitionReply}, // AreaTransitionReply
    {'Y', 'y', CSessionKind::TO_HOST, CSessionKind::EXACT, 0, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnHostPing}, // HostPing
    {'b', 'C', CSessionKind::FROM_HOST, CSessionKind::MIN, 5, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnCharacterTextChangeKind}, // CharacterTextChange
    {'b', 'c', CSessionKind::TO_HOST, CSessionKind::MIN, 5, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnCharacterTextChangeRequestKind}, // CharacterTextChangeRequest
    {'j', 'A', CSessionKind::FROM_HOST, CSessionKind::EXACT, 12, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnJournalAdd}, // JournalAdd
    {'j', 'C', CSessionKind::FROM_HOST, CSessionKind::MIN, 13, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnJournalChange}, // JournalChange
    {'j', 'E', CSessionKind::TO_HOST, CSessionKind::EXACT, 12, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnJournalAddRequest}, // JournalAddRequest
    {'j', 'U', CSessionKind::FROM_HOST, CSessionKind::MIN, 17, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnJournalUpdate}, // JournalUpdate
    {'j', 'c', CSessionKind::TO_HOST, CSessionKind::MIN, 13, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnJournalChangeRequest}, // JournalChangeRequest
    {'j', 'u', CSessionKind::TO_HOST, CSessionKind::MIN, 17, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnJournalUpdateRequest}, // JournalUpdateRequest
    {'k', 'd', CSessionKind::FROM_HOST, CSessionKind::MIN, 2, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnAreaUnload}, // AreaUnload
    {'k', 'r', CSessionKind::TO_HOST, CSessionKind::MIN, 2, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnAreaUnloadReply}, // AreaUnloadReply
    {'k', 's', CSessionKind::FROM_HOST, CSessionKind::MIN, 1, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnAreaUnloadQuery}, // AreaUnloadQuery
    {'m', 'Q', CSessionKind::ANY, CSessionKind::MIN, 13, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnTravelQuery}, // TravelQuery
    {'m', 'R', CSessionKind::ANY, CSessionKind::MIN, 1, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnWorldMapUpdate}, // WorldMapUpdate
    {'m', 'a', CSessionKind::FROM_HOST, CSessionKind::MIN, 13, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnTravelAnnounce}, // TravelAnnounce
    {'m', 'c', CSessionKind::TO_HOST, CSessionKind::EXACT, 0, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnTravelCancel}, // TravelCancel
    {'m', 'r', CSessionKind::TO_HOST, CSessionKind::EXACT, 4, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnTravelRequest}, // TravelRequest
    {'m', 's', CSessionKind::FROM_HOST, CSessionKind::EXACT, 9, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnTravelStatus}, // TravelStatus
    {'p', 'A', CSessionKind::FROM_HOST, CSessionKind::MIN, 49, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnPartyChange}, // PartyChange
    {'p', 'P', CSessionKind::FROM_HOST, CSessionKind::EXACT, 1, CSESSIONKIND_NO_PERMISSION, 0, 0, &CTarsenMessage::OnKindpP}, // KindpP
    {'p', 'R', CSessionKind::TO_HOST, CSessionKind::MIN, 49, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnPartyChangeRequest}, // PartyChangeRequest
    {'q', 'r', CSessionKind::TO_HOST, CSessionKind::NONE, 0, 6, 0, 1, &CTarsenMessage::OnKindQr}, // KindQr
    {'q', 's', CSessionKind::FROM_HOST, CSessionKind::EXACT, 1, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnKindQs}, // KindQs
    {'r', 'A', CSessionKind::FROM_HOST, CSessionKind::EXACT, 6, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnRestAnnounce}, // RestAnnounce
    {'r', 'R', CSessionKind::TO_HOST, CSessionKind::EXACT, 6, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnRestRequest}, // RestRequest
    {'s', 'P', CSessionKind::FROM_HOST, CSessionKind::EXACT, 0, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnScriptSyncProceed}, // ScriptSyncProceed
    {'s', 'R', CSessionKind::TO_HOST, CSessionKind::EXACT, 0, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnScriptSyncRequest}, // ScriptSyncRequest
    {'x', 'A', CSessionKind::FROM_HOST, CSessionKind::MIN, 17, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnAreaMove}, // AreaMove
    {'x', 'R', CSessionKind::TO_HOST, CSessionKind::MIN, 17, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnAreaMoveRequest}, // AreaMoveRequest
    {'x', 'r', CSessionKind::FROM_HOST, CSessionKind::EXACT, 1, CSESSIONKIND_NO_PERMISSION, 0, 1, &CTarsenMessage::OnAreaMoveReply}, // AreaMoveReply
};

// The kind of the two letters; null for letters of no kind.
constexpr const CSessionKind* FindSessionKind(BYTE nType, BYTE nSubType)
{
    for (const CSessionKind& kind : CSESSIONKINDS)
        if ((BYTE)kind.cType == nType && (BYTE)kind.cSubType == nSubType)
            return &kind;
    return nullptr;
}
