#include "Tarsen/screens/CScreenStore.h"

CScreenStore::CScreenStore()
{
    SelectVideoMode(0);
}
