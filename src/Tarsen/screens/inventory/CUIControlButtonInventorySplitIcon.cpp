#include "Tarsen/screens/inventory/CUIControlButtonInventorySplitIcon.h"

#include "Tarsen/ui/CreateGameControl.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonInventorySplitIcon);
