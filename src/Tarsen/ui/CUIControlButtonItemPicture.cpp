#include "Tarsen/ui/CUIControlButtonItemPicture.h"

#include "Tarsen/ui/CreateGameControl.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonItemPicture);
