#include "Tarsen/screens/CScreenCharacter.h"

CScreenCharacter::CScreenCharacter()
{
    SelectVideoMode(0);
}
