// The program Talvik.

#include "app/TalvikApp.h"
#include "app/TalvikApplication.h"

int main(int argc, char** argv)
{
    TalvikApplication application(argc, argv);
    // Declared after the Qt application, so it and its widgets are destroyed first.
    VrTalvikApp app;
    if (!app.InitInstance())
        return 1;
    const int result = TalvikApplication::exec();
    app.ExitInstance();
    return result;
}
