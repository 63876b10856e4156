/*
 * Only registers the split pop-up's icon control for creation.
 */
#include "Tarsen/ui/CUIControlButtonInventorySplitIcon.h"

#include "Tarsen/ui/CreateGameControl.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonInventorySplitIcon);
