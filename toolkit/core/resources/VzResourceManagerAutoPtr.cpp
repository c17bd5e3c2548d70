/*
 * Holds the one resource manager in force, makes a plain one on demand, and copies it between
 * holders through an OLE stream. InstallResourceManager is where the held pointer changes, and the
 * old manager is deleted there. CreateSyncStream writes the class record and then the settings;
 * ApplySyncStream reads them in that order, creates an object of that class, installs it and tells
 * the peers. Both take the same sync lock.
 */
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

#include "framework/include/afxole.h"

CVzResourceManager::CVzResourceManagerAutoPtr g_ResourceManager;

CVzResourceManager::CVzResourceManagerAutoPtr::~CVzResourceManagerAutoPtr()
{
    delete m_pManager;
}

CVzResourceManager* CVzResourceManager::CVzResourceManagerAutoPtr::GetManager()
{
    if (m_pManager == NULL)
        InstallResourceManager(NULL);
    return m_pManager;
}

void CVzResourceManager::CVzResourceManagerAutoPtr::InstallResourceManager(CVzResourceManager* pManager)
{
    // Reinstalling the held manager must not delete it. Null goes on, so that it replaces the
    // current manager with a default one.
    if (pManager == m_pManager && pManager != NULL)
        return;
    delete m_pManager;
    m_pManager = pManager != NULL ? pManager : new CVzResourceManager;
}

IStream* CVzResourceManager::CVzResourceManagerAutoPtr::CreateSyncStream(HGLOBAL hGlobal)
{
    CSingleLock lock(&stat_GetSyncLock(), TRUE);
    IStream* pStream = NULL;
    if (FAILED(::CreateStreamOnHGlobal(hGlobal, hGlobal == NULL, &pStream)) || pStream == NULL)
        return NULL;
    try {
        CVzResourceManager* pManager = GetManager();
        COleStreamFile file;
        file.Attach(pStream);
        {
            // The inner scope ends the archive, with its data flushed, before the file is rewound.
            CArchive ar(&file, CArchive::store, kArchiveBufferSize);
            ar.WriteClass(pManager->GetRuntimeClass());
            pManager->SerializeSettings(ar);
            ar.Close();
        }
        file.SeekToBegin();
        file.Detach();
        return pStream;
    } catch (CException* e) {
        e->Delete();
    }
    pStream->Release();
    return NULL;
}

void CVzResourceManager::CVzResourceManagerAutoPtr::ApplySyncStream(IStream* pStream)
{
    CSingleLock lock(&stat_GetSyncLock(), TRUE);
    // A stream that comes back from a peer during the broadcast below is dropped here, which ends
    // the round.
    if (pStream == NULL || IsSynchronizing())
        return;
    m_bSynchronizing = true;
    CObject* pObject = NULL;
    try {
        COleStreamFile file;
        file.Attach(pStream);
        CArchive ar(&file, CArchive::load, kArchiveBufferSize);
        CRuntimeClass* pClass = ar.ReadClass();
        pObject = pClass != NULL ? pClass->CreateObject() : NULL;
        if (pObject != NULL && pObject->IsKindOf(RUNTIME_CLASS(CVzResourceManager))) {
            CVzResourceManager* pManager = static_cast<CVzResourceManager*>(pObject);
            pManager->SerializeSettings(ar);
            ar.Close();
            // Ownership is about to pass to the holder; left set, the pointer would be deleted at
            // the end of this method.
            pObject = NULL;
            InstallResourceManager(pManager);
            BroadcastToPeers(NULL);
        }
    } catch (CException* e) {
        e->Delete();
    }
    delete pObject;
    m_bSynchronizing = false;
}
