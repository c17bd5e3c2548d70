// Finding the module that holds a toolkit resource.
#pragma once

#include <windows.h>

// The module holding a resource of this type and name in the preferred language. The resource
// manager does not exist yet; until it does this is the framework's current resource module.
HMODULE FindResourceModule(LPCWSTR type, LPCWSTR name);
