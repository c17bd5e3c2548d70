// The holder of the resource manager in force: built by static initialisation without a manager,
// it installs the default one on first use, owns whichever is installed, and hands the manager's
// class and settings to peer holders as a stream.
#pragma once

#include "VzResourceManager.h"

#include <objidl.h>

class CVzResourceManager::CVzResourceManagerAutoPtr
{
public:
    CVzResourceManagerAutoPtr() = default;
    CVzResourceManagerAutoPtr(const CVzResourceManagerAutoPtr&) = delete;
    CVzResourceManagerAutoPtr& operator=(const CVzResourceManagerAutoPtr&) = delete;
    virtual ~CVzResourceManagerAutoPtr();

    CVzResourceManager* GetManager();
    CVzResourceManager* operator->() { return GetManager(); }
    // Deletes the installed manager and takes this one (null: a new default manager).
    void InstallResourceManager(CVzResourceManager* pManager);

    // A stream on the memory block (a new block freed with the stream for null) holding the installed
    // manager's class record and settings, rewound; null on any failure. The caller releases it.
    IStream* SerializeToStream(HGLOBAL hGlobal);
    // Installs the manager a stream describes; ignored for null and while a stream is being applied.
    void LoadFromStream(IStream* pStream);
    bool IsBusy() const { return (m_nFlags & kBusy) != 0; }

private:
    static constexpr BYTE kBusy = 0x01;
    static constexpr int kArchiveBufferSize = 4096;
    BYTE m_nFlags = 0;
    CVzResourceManager* m_pManager = NULL;
};

extern CVzResourceManager::CVzResourceManagerAutoPtr g_ResourceManager;
