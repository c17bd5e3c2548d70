// Zem8.exe: the one application object; the framework's entry point runs it.
#include "app/shell/Zem8App.h"

CZem8App theApp;
