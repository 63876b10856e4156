#include "Tarsen/screens/store/CUIControlButtonStoreQuantityIcon.h"

#include "Tarsen/ui/CreateGameControl.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonStoreQuantityIcon);
