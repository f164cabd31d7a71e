#pragma once

// Qt's application object as the program makes it.
//
// Qt's application object sets the C library's locale from the environment, so a user whose
// locale writes "12,5" would have strtod, printf and their kin read and write numbers with a comma.
// The program's numbers in files, texts and requests always use a full stop: right after Qt's
// set-up, the number formats of the C library go back to "C". Texts, collation and the rest of the
// user's locale stay. (Typed numbers are read by ReadTypedNumber, which asks no locale anyway.)

#include <QApplication>

class TalvikApplication : public QApplication {
public:
    TalvikApplication(int& argc, char** argv);
};
