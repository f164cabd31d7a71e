/*
 * Lets Qt set the locale first, then overrides LC_NUMERIC alone and names the application.
 */
#include "app/TalvikApplication.h"

#include <clocale>

TalvikApplication::TalvikApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    std::setlocale(LC_NUMERIC, "C");
    setApplicationName(QStringLiteral("Talvik"));
}
