// The settings editor. Its form comes later; for now it reports where it would write.
#include "platform/Log.h"
#include "platform/WinTypes.h"

int WinMain(HINSTANCE /*hInstance*/, HINSTANCE /*hPrevInstance*/, LPSTR /*pszCmdLine*/, int /*nShowCmd*/)
{
    LogWrite("config: the settings editor is not built yet; settings live in .\\velkara2.ini\n");
    return 0;
}
