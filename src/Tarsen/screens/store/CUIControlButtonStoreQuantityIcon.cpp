#include "Tarsen/screens/store/CUIControlButtonStoreQuantityIcon.h"
