// How image operations report failure under their throw flag: set, the framework's user exception
// (or the caught exception, passed on unchanged); clear, false and the caught exception deleted.
#pragma once

#include "framework/include/afx.h"

// Always returns false (when it returns).
bool ImageFailure(bool throwOnFailure);
// Only from inside a catch handler of the caught exception.
bool ImageFailure(CException* caught, bool throwOnFailure);
