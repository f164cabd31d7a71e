#pragma once

// The name of the module (library, plug-in or program core) whose code is being compiled. The
// build defines TALVIK_MODULE_NAME for every library target; code built outside one (a test
// program) belongs to the unnamed module "".
//
// Functions that look a resource up for their caller take the module as a defaulted last
// argument, TALVIK_THIS_MODULE: a default argument is expanded where the call is written, so a
// plug-in's call names the plug-in without saying so, and its own texts and dialog templates are
// found before those of any other module.

#ifdef TALVIK_MODULE_NAME
#define TALVIK_THIS_MODULE TALVIK_MODULE_NAME
#else
#define TALVIK_THIS_MODULE ""
#endif
