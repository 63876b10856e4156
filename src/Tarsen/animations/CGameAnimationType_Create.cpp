// CGameAnimationType_Create.cpp — the factory: the family of an id's top four bits (and,
// for three families, of a test of the lower bits), built and stamped with the full id.
#include <new>

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/animations/CGameAnimationType0000.h"
#include "Tarsen/animations/CGameAnimationType1000A.h"
#include "Tarsen/animations/CGameAnimationType1000B.h"
#include "Tarsen/animations/CGameAnimationType2000.h"
#include "Tarsen/animations/CGameAnimationType3000.h"
#include "Tarsen/animations/CGameAnimationType4000.h"
#include "Tarsen/animations/CGameAnimationType5000A.h"
#include "Tarsen/animations/CGameAnimationType5000B.h"
#include "Tarsen/animations/CGameAnimationType7000A.h"
#include "Tarsen/animations/CGameAnimationType7000B.h"
#include "Tarsen/animations/CGameAnimationType8000.h"
#include "Tarsen/animations/CGameAnimationType9000.h"
#include "Tarsen/animations/CGameAnimationTypeA000.h"
#include "Tarsen/animations/CGameAnimationTypeB000.h"
#include "Tarsen/animations/CGameAnimationTypeC000.h"
#include "Tarsen/animations/CGameAnimationTypeD000.h"
#include "Tarsen/animations/CGameAnimationTypeE000.h"
#include "Tarsen/animations/CGameAnimationTypeF000.h"

// Picks the class by the top digit of the id and returns a new object that the caller owns. The
// result is null if the allocation fails, since the nothrow form of new is used. Unknown ids are
// not turned away here: 0x1300 still builds a CGameAnimationType1000A, although IsKnownId denies
// it.
CGameAnimationType* CGameAnimationType::Create(WORD nId, const BYTE* pColorRangeValues, WORD nDirection)
{
    // Keeps the direction within 0 to 15, so 0x13 becomes 3.
    const WORD d = nDirection & 0x0F;
    const BYTE* c = pColorRangeValues;
    CGameAnimationType* pAnimation = nullptr;
    switch (nId & 0xF000) {
    case 0x0000: pAnimation = new (std::nothrow) CGameAnimationType0000(nId, c, d); break;
    case 0x1000:
        // The second digit decides: 0x10xx and 0x11xx go to 1000B, the others to 1000A, for
        // example 0x1205.
        if ((nId & 0x0F00) == 0x000 || (nId & 0x0F00) == 0x100)
            pAnimation = new (std::nothrow) CGameAnimationType1000B(nId, c, d);
        else
            pAnimation = new (std::nothrow) CGameAnimationType1000A(nId, c, d);
        break;
    case 0x2000: pAnimation = new (std::nothrow) CGameAnimationType2000(nId, c, d); break;
    case 0x3000: pAnimation = new (std::nothrow) CGameAnimationType3000(nId, c, d); break;
    case 0x4000: pAnimation = new (std::nothrow) CGameAnimationType4000(nId, c, d); break;
    case 0x5000:
    case 0x6000:
        // 0x5000 and 0x6000 share one pair of classes, and IsType sees the full id to choose
        // between them.
        if (CGameAnimationType5000A::IsType(nId))
            pAnimation = new (std::nothrow) CGameAnimationType5000A(nId, c, d);
        else
            pAnimation = new (std::nothrow) CGameAnimationType5000B(nId, c, d);
        break;
    case 0x7000:
        if (CGameAnimationType7000A::IsType(nId))
            pAnimation = new (std::nothrow) CGameAnimationType7000A(nId, c, d);
        else
            pAnimation = new (std::nothrow) CGameAnimationType7000B(nId, c, d);
        break;
    case 0x8000: pAnimation = new (std::nothrow) CGameAnimationType8000(nId, c, d); break;
    case 0x9000: pAnimation = new (std::nothrow) CGameAnimationType9000(nId, c, d); break;
    case 0xA000: pAnimation = new (std::nothrow) CGameAnimationTypeA000(nId, c, d); break;
    case 0xB000: pAnimation = new (std::nothrow) CGameAnimationTypeB000(nId, c, d); break;
    case 0xC000: pAnimation = new (std::nothrow) CGameAnimationTypeC000(nId, c, d); break;
    case 0xD000: pAnimation = new (std::nothrow) CGameAnimationTypeD000(nId, c, d); break;
    case 0xE000: pAnimation = new (std::nothrow) CGameAnimationTypeE000(nId, c, d); break;
    // Reached only by 0xFxxx, because the other fifteen values of the top digit have cases above.
    default: pAnimation = new (std::nothrow) CGameAnimationTypeF000(nId, c, d); break;
    }
    // Every family ends up with the complete id, whatever its constructor stored. Later calls
    // depend on it: CGameAnimationTypeF000 reads its optional sequences from the last digit of
    // m_id.
    if (pAnimation != nullptr)
        pAnimation->m_id = nId;
    return pAnimation;
}

// Within 0x1000 only ids outside 0x10xx and 0x11xx are tested: 0x1208 is known, 0x1209 and 0x1300
// are not.
BOOL CGameAnimationType::IsKnownId(WORD nId)
{
    // The large two-piece monsters of 0x1200-0x1208 are the only members of their family;
    // every other family draws what its id names or leaves its art out.
    if ((nId & 0xF000) == 0x1000 && (nId & 0x0F00) != 0x000 && (nId & 0x0F00) != 0x100)
        return (nId & 0xFF00) == 0x1200 && (nId & 0x0F) <= 8;
    // TRUE doesn't promise a creature: 0xF600 passes here, yet CGameAnimationTypeF000 reports it
    // as a bad id when built.
    return TRUE;
}
