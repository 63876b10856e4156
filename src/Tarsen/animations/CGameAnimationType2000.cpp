// CGameAnimationType2000.cpp — the four figures of 0x2000 over the armed-monster design.
#include "Tarsen/animations/CGameAnimationType2000.h"

namespace {

constexpr RECT BOX = {-16, -12, 16, 12};
constexpr RECT LARGE_BOX = {-24, -18, 24, 18};

// figure, prefix, move scale, interval, weapon codes, box, space, fall, false colour, child, second attack,
// footsteps
const CGameAnimationType8000::Figure s_aFigures[] = {
    {0, "MSIR", 6, 5, {"", "BW"}, BOX, 3, "FAL_02B", TRUE, FALSE, FALSE, TRUE},
    {1, "UVOL", 6, 5, {"MS", ""}, BOX, 3, "FAL_02B", FALSE, TRUE, FALSE, TRUE},
    {2, "MOGM", 6, 7, {"S1", ""}, LARGE_BOX, 5, "FAL_03B", TRUE, FALSE, TRUE, TRUE},
    {3, "MDKN", 7, 7, {"", ""}, LARGE_BOX, 5, "FAL_03B", FALSE, FALSE, TRUE, FALSE},
};

} // namespace

CGameAnimationType2000::CGameAnimationType2000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection)
    : CGameAnimationType8000(nId, pColorRangeValues, nDirection, FindFigure(s_aFigures, 4, nId), TRUE)
{
}

CString& CGameAnimationType2000::GetRangeResRef(CString& sName, BYTE)
{
    sName.Empty();
    if (m_id == 0x2300)
        sName = "MDKN";
    return sName;
}
