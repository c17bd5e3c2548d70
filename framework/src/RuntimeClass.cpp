// CRuntimeClass: dynamic creation, derivation checks and the module's list of serializable classes.
// The class record in archives (Store/Load) is in ArchiveClass.cpp.
#include "framework/include/afx.h"

#include <string.h>

// Creates objects from class records, tests derivation and finds classes by name. AfxClassInit,
// run by the AFX_CLASSINIT constructor, links a record into the module state's list under the
// exclusive lock, and FromName walks that list under the shared lock. The forms of CreateObject
// that take a name look the class up first and then call this one, which answers NULL for a class
// without a creation function or when a CException is thrown.
CObject* CRuntimeClass::CreateObject()
{
    if (m_pfnCreateObject == NULL)
        return NULL;
    // As the framework does, a creation that throws answers no object.
    try {
        return (*m_pfnCreateObject)();
    } catch (CException* e) {
        e->Delete();
        return NULL;
    }
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // The walk starts at this class, so a class counts as derived from itself.
    for (const CRuntimeClass* pClass = this; pClass != NULL; pClass = pClass->m_pBaseClass) {
        if (pClass == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (lpszClassName == NULL)
        return NULL;
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    AcquireSRWLockShared(&pState->m_classListLock);
    CRuntimeClass* pClass = pState->m_pClassList;
    while (pClass != NULL && strcmp(pClass->m_lpszClassName, lpszClassName) != 0)
        pClass = pClass->m_pNextClass;
    ReleaseSRWLockShared(&pState->m_classListLock);
    return pClass;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCWSTR lpszClassName)
{
    if (lpszClassName == NULL)
        return NULL;
    // Class names are stored as narrow text, so the wide name is converted for the lookup.
    return FromName(CStringA(lpszClassName).GetString());
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass != NULL ? pClass->CreateObject() : NULL;
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCWSTR lpszClassName)
{
    CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass != NULL ? pClass->CreateObject() : NULL;
}

void AFXAPI AfxClassInit(CRuntimeClass* pNewClass)
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    AcquireSRWLockExclusive(&pState->m_classListLock);
    // New records go to the front, so of two with the same name the later one is found.
    pNewClass->m_pNextClass = pState->m_pClassList;
    pState->m_pClassList = pNewClass;
    ReleaseSRWLockExclusive(&pState->m_classListLock);
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass)
{
    AfxClassInit(pNewClass);
}
