#include "CScreenStore.h"

CScreenStore::CScreenStore()
{
    SelectVideoMode(0);
}
