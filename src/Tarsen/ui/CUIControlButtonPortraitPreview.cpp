/*
 * Builds the creation-style portrait, then clears its button mask, leaving it for display only.
 */
#include "Tarsen/ui/CUIControlButtonPortraitPreview.h"


CUIControlButtonPortraitPreview::CUIControlButtonPortraitPreview(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonCharGenPortrait(pPanel, pControlInfo)
{
    m_nMouseButtons = 0;
}
