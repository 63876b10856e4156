#include "Tarsen/ui/CUIControlButtonItemPicture.h"
