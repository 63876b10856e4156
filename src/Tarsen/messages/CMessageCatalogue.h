// CMessageCatalogue.h — every game-message subtype in one table: its class, its delivery
// kind, the receive and send rules that single it out, and what its Run does. There are
// 121 classes, one for each subtype 0..121 but 119. The receive factory and the dispatcher's
// subtype sets are checked against it; a class that has no receivable form yet carries
// CMESSAGECATALOGUE_NOT_BUILT until it does.
//
// The class names are the catalogue's; a few classes that were built before it answer the
// same subtype under an older name (77 is CMessageSetStaticFlag, 62 CMessageSetTriggerFlags, 73 CMessageFadeScreen).
#pragma once
#include "Tarsen/messages/CMessage.h"

constexpr int CMESSAGECATALOGUE_CLASSES = 121;
constexpr BYTE CMESSAGECATALOGUE_NO_CLASS = 119; // the one subtype without a class

// Notes of a row.
constexpr DWORD CMESSAGECATALOGUE_REDIRECTED = 0x1;              // re-sent to the host when its recipient leaves
constexpr DWORD CMESSAGECATALOGUE_RUNS_WHILE_DEFERRING = 0x2;    // run at once on receipt, even during an area load
constexpr DWORD CMESSAGECATALOGUE_DROPPED_WHILE_DEFERRING = 0x4; // not even read during an area load
constexpr DWORD CMESSAGECATALOGUE_NO_SENDER = 0x8;               // only the receive loop builds it
constexpr DWORD CMESSAGECATALOGUE_NOT_BUILT = 0x10;              // the factory has no class for it yet

struct CMessageCatalogueEntry {
    BYTE m_nSubType;
    LPCSTR m_pszClass;
    WORD m_nCommType; // CMESSAGE_TO_CONTROLLER .. CMESSAGE_PEERS_ONLY
    DWORD m_dwNotes;  // CMESSAGECATALOGUE_* bits
    LPCSTR m_pszRuns; // what its Run does, in one line
};

class CMessageCatalogue {
public:
    // The row of a subtype; null for 119 and for every subtype above 121.
    static const CMessageCatalogueEntry* Find(BYTE nSubType);
    // The rows, in subtype order.
    static const CMessageCatalogueEntry* Begin();
    static const CMessageCatalogueEntry* End();
    // How many classes have the delivery kind.
    static int CountOfKind(WORD nCommType);
    // Whether the subtype's row carries the note (FALSE for a subtype without a row).
    static BOOL Has(BYTE nSubType, DWORD dwNote);
};
