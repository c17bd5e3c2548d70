/*
 * Points the module state's current resource handle at hModule for the object's life and puts the
 * saved handle back once; the flag makes a second Restore harmless.
 */
#include "toolkit/core/resources/VzResourceManager.h"

CVzLocalResourceHelper::CVzLocalResourceHelper(HINSTANCE hModule)
    : m_nFlags(0), m_hSavedResourceHandle(AfxGetModuleState()->m_hCurrentResourceHandle)
{
    AfxGetModuleState()->m_hCurrentResourceHandle = hModule;
}

CVzLocalResourceHelper::~CVzLocalResourceHelper()
{
    Restore();
}

void CVzLocalResourceHelper::Restore()
{
    if (m_nFlags & kRestored)
        return;
    AfxGetModuleState()->m_hCurrentResourceHandle = m_hSavedResourceHandle;
    m_nFlags |= kRestored;
}
