/*
 * Ignores both arguments and returns MFC's current resource handle for every lookup.
 */
#include "VzResourceLookup.h"

#include <afx.h>

HMODULE FindResourceModule(LPCWSTR, LPCWSTR)
{
    return AfxGetResourceHandle();
}
